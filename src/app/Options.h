#pragma once
// What the command line asked for.
#include <cstdint>
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool bench = false;
    bool verbose = false;
    std::optional<long long> frames;
    std::optional<std::uint64_t> seed;
    std::string script;
    std::string dataDir;
    std::string assetsDir;
    std::string language;  // "en", "ko" or empty for the system's
    std::string screenshot;
    int windowWidth = 0;
    int windowHeight = 0;
    std::string ads = "house";          // none, house or fail
    std::string leaderboard = "local";  // local or the URL of a leaderboard server
};
