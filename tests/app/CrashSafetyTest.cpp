// The game killed with SIGKILL at random moments of a scripted run: after every kill the store
// passes SQLite's integrity check and holds a state the run had committed, never older than the
// last one it acknowledged; the flags file is one legal line; and the next start goes on from
// there. Kills are bounded in count (ICERUB_CRASH_KILLS, default 40) and in wall time
// (ICERUB_CRASH_SECONDS, default 120).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "QuietLog.h"
#include "TempFolder.h"
#include "app/ScriptRunner.h"
#include "engine/Prefs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int DEFAULT_SECONDS = 120;
constexpr int DEFAULT_KILLS = 40;
// Even a slow sanitizer build on two cores fits this many in the time budget.
constexpr int FEWEST_KILLS = 5;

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

TEST(CrashSafety, EveryKillLeavesACommittedStateThatTheNextStartContinues) {
    const QuietLog quiet;
    if (!fs::exists(fs::path(ICERUB_EXECUTABLE).parent_path() / "assets" / "manifest.txt")) {
        GTEST_SKIP() << "generated assets are missing: build the game first";
    }
    TempFolder temp;
    const fs::path script = temp.Path() / "play.txt";
    std::ofstream(script) << PlayScript();
    const fs::path restart = temp.Path() / "restart.txt";
    std::ofstream(restart) << "frames 2\nsnapshot\n";

    const auto began = Clock::now();
    const fs::path refData = temp.Path() / "reference";
    const pid_t ref = Start(GameArgs(refData, script), temp.Path() / "reference.out");
    ASSERT_GT(ref, 0);
    const int refStatus = Wait(ref);
    ASSERT_TRUE(WIFEXITED(refStatus) && WEXITSTATUS(refStatus) == 0);
    const auto runTime = Clock::now() - began;
    std::vector<nlohmann::json> reference = StoredStates(temp.Path() / "reference.out");
    ASSERT_FALSE(reference.empty());
    for (auto& s : reference) s.erase("pending");
    ASSERT_GE(reference.back()["level"].get<int>(), 10) << "the session must clear levels to test anything";

    const char* seedText = std::getenv("ICERUB_CRASH_SEED");
    std::mt19937 rng(seedText ? static_cast<unsigned>(std::atoi(seedText)) : 1u);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
    int kills = 0;
    int checked = 0;  // kills that found a store to check
    const int most = FromEnvironment("ICERUB_CRASH_KILLS", DEFAULT_KILLS);
    const auto budget = std::chrono::seconds(FromEnvironment("ICERUB_CRASH_SECONDS", DEFAULT_SECONDS));
    for (; kills < most && Clock::now() - began < budget; ++kills) {
        const fs::path data = temp.Path() / ("kill-" + std::to_string(kills));
        const fs::path output = temp.Path() / "killed.out";
        const pid_t pid = Start(GameArgs(data, script), output);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(rng)));
        kill(pid, SIGKILL);
        Wait(pid);
        SCOPED_TRACE("kill " + std::to_string(kills));
        if (!fs::exists(data / "prefs.sqlite3")) continue;  // killed before the store was made

        ++checked;
        ASSERT_EQ(IntegrityOf(data / "prefs.sqlite3"), "ok");
        ASSERT_TRUE(LegalFlagsFile(data / "Data.txt"));
        const nlohmann::json onDisk = StateOnDisk(data, temp.Path() / "copy");
        // The last state the run printed with nothing pending was acknowledged as durable.
        const std::vector<nlohmann::json> printed = StoredStates(output);
        std::size_t acknowledged = 0;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            if (!printed[i]["pending"].get<bool>()) acknowledged = i;
        }
        bool found = false;
        for (std::size_t i = printed.empty() ? 0 : acknowledged; i < reference.size() && !found; ++i) {
            found = reference[i] == onDisk;
        }
        // Before the first snapshot the store may still be empty or hold only the first start's keys.
        if (printed.empty() && !found) {
            const nlohmann::json fresh = StateOnDisk(temp.Path() / "nothing", temp.Path() / "fresh");
            found = onDisk == fresh || onDisk == reference.front();
        }
        ASSERT_TRUE(found) << "state on disk " << onDisk.dump() << " was never committed after "
                           << (printed.empty() ? std::string("the start") : printed[acknowledged].dump());

        const pid_t next = Start(GameArgs(data, restart), temp.Path() / "restart.out");
        ASSERT_EQ(Wait(next), 0) << "the next start failed";
        const std::vector<nlohmann::json> after = StoredStates(temp.Path() / "restart.out");
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0]["level"], onDisk["level"]);
        EXPECT_EQ(after[0]["gold"], onDisk["gold"]);
        EXPECT_EQ(after[0]["items"], onDisk["items"]);
    }
    EXPECT_GE(kills, FEWEST_KILLS) << "too few kills fit the time budget to mean anything";
    EXPECT_GE(checked, kills / 2) << "most kills came before the store existed";
    RecordProperty("kills", kills);
    RecordProperty("checked", checked);
}

}  // namespace
