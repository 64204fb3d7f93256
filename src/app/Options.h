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
    std::string record;  // where to write the player's input as a replayable script
    std::string dataDir;
    std::string assetsDir;
    std::string language;  // "en", "ko" or empty for the system's
    std::string screenshot;
    std::string scene;  // empty: the start-up scene
    int windowWidth = 0;
    int windowHeight = 0;
    std::string renderer = "auto";       // "auto", "software" or "accelerated"
    std::optional<int> textureBudgetMb;  // decoded pictures kept, in MB of pixels; unset: the default
    std::string benchPlay = "idle";      // what --bench does while it measures: "idle", "rub", "levels"
    std::string ads = "house";           // none, house or fail
    std::string leaderboard = "local";   // local or the URL of a leaderboard server
    bool autoplay = false;               // with --headless: the bot plays instead of a script
    std::string profile = "default";     // with --autoplay: how the bot plays, default or casual
    int untilLevel = 0;                  // with --autoplay: stop once this level is cleared; 0: the whole game
    std::string report;                  // with --autoplay: the per-level table as CSV
    std::string chart;                   // with --autoplay: seconds and gold per level as SVG
};
