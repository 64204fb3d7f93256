// The game killed with SIGKILL at random moments, of a scripted run and of the autoplay bot's: after
// every kill the store passes SQLite's integrity check and holds a state the run had committed,
// never older than the last one it acknowledged; the flags file is one legal line; and the next
// start goes on from there. Kills are bounded in count (ICERUB_CRASH_KILLS, default 40) and in wall
// time (ICERUB_CRASH_SECONDS, default 120), for each of the two runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "QuietLog.h"
#include "TempFolder.h"
#include "dev/ScriptRunner.h"
#include "engine/Prefs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int DEFAULT_SECONDS = 120;
constexpr int DEFAULT_KILLS = 40;
// Even a slow sanitizer build on two cores fits this many in the time budget.
constexpr int FEWEST_KILLS = 5;
// The bot's game: long enough for several clears, gifts and a glove, short enough to kill often.
constexpr const char* BOT_SEED = "5";
constexpr const char* BOT_UNTIL = "8";
constexpr int TRAILING_FRAMES = 120;

// A player's session in one-frame steps, each followed by a snapshot, so that every frame's
// committed state is printed: blocks brought low and rubbed away (level and gold), items added.
std::string PlayScript() {
    std::string s = "seed 11\n";
    const auto step = [&s](const std::string& line) { s += line + "\nsnapshot\n"; };
    for (int round = 0; round < 16; ++round) {
        // A tutorial hint opens at some level starts: agree to it, and close whatever else is open.
        step("key Enter");
        step("key Escape");
        step("key D");
        step("touch 0 began 100 1100");
        for (int x = 190; x <= 1000; x += 90) step("touch 0 moved " + std::to_string(x) + " 1100");
        step("touch 0 ended 1000 1100");
        step("key A");
        for (int i = 0; i < 120; ++i) step("frames 1");
    }
    return s;
}

// Starts the game with stdout to a file; returns its process id.
pid_t Start(const std::vector<std::string>& args, const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::vector<std::string> GameArgs(const fs::path& data, const fs::path& script) {
    return {ICERUB_EXECUTABLE, "--headless",  "--scene",  "Play",
            "--data-dir",      data.string(), "--script", script.string()};
}

// The "stored" part of every whole snapshot line the run printed.
std::vector<nlohmann::json> StoredStates(const fs::path& output) {
    std::ifstream in(output);
    std::vector<nlohmann::json> states;
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // a line cut by the kill has no newline
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("stored")) states.push_back(j["stored"]);
    }
    return states;
}

std::string IntegrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return result;
}

// What the killed run left on disk, read as the game reads it, from a copy so the next start
// finds the folder untouched.
nlohmann::json StateOnDisk(const fs::path& data, const fs::path& scratch) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    // A folder the game never made (the fresh start compared against) reads as an empty store.
    if (fs::exists(data)) {
        for (const auto& entry : fs::directory_iterator(data)) {
            if (entry.path().filename().string().rfind("prefs.sqlite3", 0) == 0) fs::copy(entry.path(), scratch);
        }
    }
    eng::Prefs prefs(scratch / "prefs.sqlite3");
    auto state = nlohmann::json::parse(ScriptRunner::StoredProgress(prefs));
    state.erase("pending");
    return state;
}

bool LegalFlagsFile(const fs::path& file) {
    if (!fs::exists(file)) return true;  // not written yet: the game creates it
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    static const std::regex line("^([01]=){8}[01]\n?$");
    return std::regex_match(text.str(), line);
}

int FromEnvironment(const char* name, int fallback) {
    const char* env = std::getenv(name);
    return env ? std::max(1, std::atoi(env)) : fallback;
}

bool HasAssets() { return fs::exists(fs::path(ICERUB_EXECUTABLE).parent_path() / "assets" / "manifest.txt"); }

std::vector<nlohmann::json> WithoutPending(std::vector<nlohmann::json> states) {
    for (auto& s : states) s.erase("pending");
    return states;
}

// Whether the state on disk is the one committed at frame i, or one the game passed through during
// the next frame: coins landing together in one frame each save the gold they bring, so the gold
// may stand between two frames' totals while nothing else changed.
bool CommittedAt(const std::vector<nlohmann::json>& reference, std::size_t i, const nlohmann::json& onDisk) {
    if (reference[i] == onDisk) return true;
    if (i + 1 >= reference.size()) return false;
    const auto withoutGold = [](nlohmann::json state) {
        state.erase("gold");
        return state;
    };
    if (withoutGold(reference[i]) != withoutGold(onDisk) || withoutGold(reference[i + 1]) != withoutGold(onDisk)) {
        return false;
    }
    const long long before = reference[i]["gold"].get<long long>();
    const long long after = reference[i + 1]["gold"].get<long long>();
    const long long gold = onDisk["gold"].get<long long>();
    return std::min(before, after) <= gold && gold <= std::max(before, after);
}

// One kind of run to kill: how to start it, every state its uninterrupted run committed in order,
// and, from what a killed copy printed, the first of those states its store may hold (none when it
// acknowledged nothing, so the store may also still be fresh).
struct KilledRun {
    std::function<std::vector<std::string>(const fs::path& data)> args;
    std::vector<nlohmann::json> reference;
    std::function<std::optional<std::size_t>(const fs::path& output)> acknowledged;
    Clock::duration runTime{};
};

// Kills the run at random moments of its length until the count or the time runs out, checking the
// store, the flags file and the next start after each kill.
void KillAtRandomMoments(const KilledRun& run, const fs::path& temp, unsigned defaultSeed) {
    const fs::path restart = temp / "restart.txt";
    std::ofstream(restart) << "frames 2\nsnapshot\n";
    const char* seedText = std::getenv("ICERUB_CRASH_SEED");
    std::mt19937 rng(seedText ? static_cast<unsigned>(std::atoi(seedText)) : defaultSeed);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(run.runTime).count());
    const auto began = Clock::now();
    int kills = 0;
    int checked = 0;  // kills that found a store to check
    const int most = FromEnvironment("ICERUB_CRASH_KILLS", DEFAULT_KILLS);
    const auto budget = std::chrono::seconds(FromEnvironment("ICERUB_CRASH_SECONDS", DEFAULT_SECONDS));
    for (; kills < most && Clock::now() - began < budget; ++kills) {
        const fs::path data = temp / ("kill-" + std::to_string(kills));
        const fs::path output = temp / "killed.out";
        const pid_t pid = Start(run.args(data), output);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(rng)));
        kill(pid, SIGKILL);
        Wait(pid);
        SCOPED_TRACE("kill " + std::to_string(kills));
        if (!fs::exists(data / "prefs.sqlite3")) continue;  // killed before the store was made

        ++checked;
        ASSERT_EQ(IntegrityOf(data / "prefs.sqlite3"), "ok");
        ASSERT_TRUE(LegalFlagsFile(data / "Data.txt"));
        const nlohmann::json onDisk = StateOnDisk(data, temp / "copy");
        const std::optional<std::size_t> acknowledged = run.acknowledged(output);
        bool found = false;
        for (std::size_t i = acknowledged.value_or(0); i < run.reference.size() && !found; ++i) {
            found = CommittedAt(run.reference, i, onDisk);
        }
        // Before anything was acknowledged the store may still be empty or hold only the first start's keys.
        if (!acknowledged && !found) found = onDisk == StateOnDisk(temp / "nothing", temp / "fresh");
        ASSERT_TRUE(found) << "state on disk " << onDisk.dump() << " was never committed after "
                           << (acknowledged ? run.reference[*acknowledged].dump() : std::string("the start"));

        const pid_t next = Start(GameArgs(data, restart), temp / "restart.out");
        ASSERT_EQ(Wait(next), 0) << "the next start failed";
        const std::vector<nlohmann::json> after = StoredStates(temp / "restart.out");
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0]["level"], onDisk["level"]);
        EXPECT_EQ(after[0]["gold"], onDisk["gold"]);
        EXPECT_EQ(after[0]["items"], onDisk["items"]);
    }
    EXPECT_GE(kills, FEWEST_KILLS) << "too few kills fit the time budget to mean anything";
    EXPECT_GE(checked, kills / 2) << "most kills came before the store existed";
    testing::Test::RecordProperty("kills", kills);
    testing::Test::RecordProperty("checked", checked);
}

// Runs the game to its end and returns how long that took.
Clock::duration TimedRun(const std::vector<std::string>& args, const fs::path& output) {
    const auto began = Clock::now();
    const pid_t pid = Start(args, output);
    EXPECT_GT(pid, 0);
    const int status = pid > 0 ? Wait(pid) : -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args.back();
    return Clock::now() - began;
}

TEST(CrashSafety, EveryKillLeavesACommittedStateThatTheNextStartContinues) {
    const QuietLog quiet;
    if (!HasAssets()) GTEST_SKIP() << "generated assets are missing: build the game first";
    TempFolder temp;
    const fs::path script = temp.Path() / "play.txt";
    std::ofstream(script) << PlayScript();

    KilledRun run;
    run.args = [&](const fs::path& data) { return GameArgs(data, script); };
    run.runTime = TimedRun(run.args(temp.Path() / "reference"), temp.Path() / "reference.out");
    run.reference = WithoutPending(StoredStates(temp.Path() / "reference.out"));
    ASSERT_FALSE(run.reference.empty());
    ASSERT_GE(run.reference.back()["level"].get<int>(), 10) << "the session must clear levels to test anything";
    // The script prints a state every frame, the killed copy the same ones: the last it printed
    // with nothing pending was acknowledged as durable.
    run.acknowledged = [](const fs::path& output) -> std::optional<std::size_t> {
        const std::vector<nlohmann::json> printed = StoredStates(output);
        std::optional<std::size_t> last;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            if (!printed[i]["pending"].get<bool>()) last = i;
        }
        return printed.empty() ? std::nullopt : std::optional<std::size_t>(last.value_or(0));
    };
    KillAtRandomMoments(run, temp.Path(), 1u);
}

// The bot's recorded input with a snapshot after every frame, and a little more play after its
// last touch, so that replaying it prints each state the bot's run committed.
std::string EveryFrameSnapshotted(const fs::path& recording) {
    std::ifstream in(recording);
    std::string script;
    std::string line;
    long long frame = 0;
    while (std::getline(in, line)) {
        long long at = 0;
        if (std::sscanf(line.c_str(), "at %lld", &at) != 1) {
            script += line + "\n";
            continue;
        }
        while (frame < at) script += "at " + std::to_string(++frame) + "\nsnapshot\n";
    }
    for (int i = 0; i < TRAILING_FRAMES; ++i) script += "frames 1\nsnapshot\n";
    return script;
}

// The last level a killed bot printed as cleared. The game stores a clear once the next block
// has slid in, a little after the bot saw the number change, so the line proves the clear before it.
int LevelsAnnounced(const fs::path& output) {
    std::ifstream in(output);
    std::string line;
    int level = 0;
    while (std::getline(in, line)) {
        if (in.eof()) break;
        int n = 0;
        if (std::sscanf(line.c_str(), "level %d:", &n) == 1) level = n;
    }
    return level;
}

TEST(CrashSafety, TheBotKilledAnywhereLeavesACommittedStateThatTheNextStartContinues) {
    const QuietLog quiet;
    if (!HasAssets()) GTEST_SKIP() << "generated assets are missing: build the game first";
    TempFolder temp;
    const auto botArgs = [](const fs::path& data) {
        return std::vector<std::string>{ICERUB_EXECUTABLE, "--headless", "--autoplay", "--seed",     BOT_SEED,
                                        "--until",         BOT_UNTIL,    "--data-dir", data.string()};
    };
    KilledRun run;
    run.args = botArgs;
    std::vector<std::string> recorded = botArgs(temp.Path() / "bot");
    recorded.insert(recorded.end(), {"--record", (temp.Path() / "bot.txt").string()});
    run.runTime = TimedRun(recorded, temp.Path() / "bot.out");
    ASSERT_EQ(LevelsAnnounced(temp.Path() / "bot.out"), std::atoi(BOT_UNTIL));

    // The replay is the bot's game frame for frame, so its states are the ones the bot committed.
    const fs::path replay = temp.Path() / "replay.txt";
    std::ofstream(replay) << EveryFrameSnapshotted(temp.Path() / "bot.txt");
    TimedRun({ICERUB_EXECUTABLE, "--headless", "--data-dir", (temp.Path() / "replayed").string(), "--script",
              replay.string()},
             temp.Path() / "replay.out");
    run.reference = WithoutPending(StoredStates(temp.Path() / "replay.out"));
    ASSERT_FALSE(run.reference.empty());
    ASSERT_EQ(run.reference.back()["level"].get<int>(), std::atoi(BOT_UNTIL)) << "the replay lost the bot's game";
    run.acknowledged = [&run](const fs::path& output) -> std::optional<std::size_t> {
        const int level = LevelsAnnounced(output) - 1;
        if (level <= 0) return std::nullopt;
        for (std::size_t i = 0; i < run.reference.size(); ++i) {
            if (run.reference[i]["level"].get<int>() >= level) return i;
        }
        return run.reference.size();
    };
    KillAtRandomMoments(run, temp.Path(), 2u);
}

}  // namespace
