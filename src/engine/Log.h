#pragma once
// The diagnostic log: info and error lines go to stderr and into an in-memory ring that tests read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
public:
    enum class Level { Info, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // The newest lines, oldest first; the ring keeps at most RING_SIZE.
    static std::vector<Line> Recent();
    static bool Contains(std::string_view fragment);
    static void ClearRecent();
    // Tests and the headless runner keep stderr quiet; the ring still fills.
    static void SetEcho(bool echoToStderr);

    static constexpr std::size_t RING_SIZE = 512;
};

}  // namespace eng
