// The headless script runner: commands, errors with line numbers, and a level rubbed to its end.
#include <nlohmann/json.hpp>

#include <sstream>

#include "GameFixture.h"
#include "app/ScriptRunner.h"

namespace {

class ScriptRunnerTest : public GameFixture {
protected:
    bool Run(const std::string& script) {
        std::istringstream in(script);
        ScriptRunner runner(platform, *world, out);
        const bool ok = runner.Run(in);
        error = runner.Error();
        return ok;
    }
    nlohmann::json LastSnapshot() {
        std::istringstream lines(out.str());
        std::string line, last;
        while (std::getline(lines, line)) last = line;
        return nlohmann::json::parse(last);
    }
    std::ostringstream out;
    std::string error;
};

TEST_F(ScriptRunnerTest, RubbingTheFirstBlockClearsTheLevel) {
    SeeAllTutorials();
    Start();
    // Long strokes across the block until it melts; each stroke is 40 frames of 25 px.
    std::string script = "snapshot\n";
    for (int i = 0; i < 60; ++i) script += i % 2 ? "drag 1000 1100 0 1100 40\n" : "drag 0 1100 1000 1100 40\n";
    script += "frames 120\nsnapshot\n";
    ASSERT_TRUE(Run(script)) << error;
    const auto snap = LastSnapshot();
    EXPECT_EQ(snap["scene"], "Play");
    EXPECT_EQ(snap["level"], 1) << out.str();
    EXPECT_EQ(world->GetPrefs().GetInt("LEVEL", -1), 1);
    EXPECT_FALSE(snap["isAction"].get<bool>());
    for (const char* key : {"frame", "resHp", "gold", "nowHand", "isFever", "rubTimer", "isGameClear", "popup",
                            "items", "santaCount", "penguinCount", "sunCount", "creatures", "txLevel", "txScore", "txGold"}) {
        EXPECT_TRUE(snap.contains(key)) << key;
    }
}

TEST_F(ScriptRunnerTest, BadLinesStopWithTheirNumber) {
    Start();
    struct Case {
        const char* script;
        const char* fragment;
    };
    const Case cases[] = {
        {"frames 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"# comment\n\ndrag 1 2 3\n", "line 3: usage: drag"},
        {"touch 1 hover 3 4\n", "line 1: touch phase"},
        {"click nothingHere\n", "line 1: no active button named 'nothingHere'"},
        {"key F99\n", "line 1: unknown key"},
        {"frames 10abc\n", "line 1: bad value '10abc'; usage: frames N"},
        {"frames 2\ntap 10 20.5.1\n", "line 2: bad value '20.5.1'"},
        {"drag 1 2 3 4 nan\n", "bad value 'nan'"},
        {"frames 1 2\n", "line 1: bad value '2'; usage: frames N"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Run(c.script)) << c.script;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST_F(ScriptRunnerTest, ACommentMayFollowTheArguments) {
    Start();
    const auto before = world->Time().frameCount;
    ASSERT_TRUE(Run("frames 3 # settle\nsnapshot\n")) << error;
    EXPECT_EQ(LastSnapshot()["frame"], before + 3);
}

}  // namespace
