#pragma once
// The diagnostic log: error lines always go to stderr and into an in-memory ring that tests read;
// info lines only when the run is verbose, so a normal start says nothing unless something is wrong.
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
    // Tests keep stderr quiet; the ring still fills.
    static void SetEcho(bool echoToStderr);
    // Info lines are kept (ring and stderr) only while verbose; off by default.
    static void SetVerbose(bool keepInfo);
    static bool Verbose();

    static constexpr std::size_t RING_SIZE = 512;
};

}  // namespace eng
