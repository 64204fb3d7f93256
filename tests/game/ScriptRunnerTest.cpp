// The headless script runner: commands, errors with line numbers, and a level rubbed to its end.
#include <nlohmann/json.hpp>

#include <set>
#include <sstream>
#include <string>

#include "GameFixture.h"
#include "dev/ScriptRunner.h"
#include "engine/Camera.h"
#include "popups/PopupManager.h"
#include "rules/ScConst.h"
#include "shop/ShopManager.h"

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
    // Where an object sits in screenshot pixels (origin top left), for a tap command.
    std::string TapAt(const eng::Object& o) {
        const eng::Vec3 p = world->MainCamera()->WorldToScreenPoint(o.Transform().Position());
        return "tap " + std::to_string(p.x) + " " + std::to_string(1920.0f - p.y) + "\n";
    }
    std::ostringstream out;
    std::string error;
};

TEST_F(ScriptRunnerTest, RubbingTheFirstBlockClearsTheLevel) {
    SeeAllTutorials();
    Start();
    // Twelve long strokes melt the first block (6 300) but not the second (8 000); each is 40
    // frames of 25 px.
    std::string script = "snapshot\n";
    for (int i = 0; i < 12; ++i) script += i % 2 ? "drag 1000 1100 0 1100 40\n" : "drag 0 1100 1000 1100 40\n";
    script += "frames 120\nsnapshot\n";
    ASSERT_TRUE(Run(script)) << error;
    const auto snap = LastSnapshot();
    EXPECT_EQ(snap["scene"], "Play");
    EXPECT_EQ(snap["level"], 1) << out.str();
    EXPECT_EQ(world->GetPrefs().GetInt("LEVEL", -1), 1);
    EXPECT_FALSE(snap["isAction"].get<bool>());
    for (const char* key :
         {"frame", "resHp", "gold", "nowHand", "isFever", "rubTimer", "isGameClear", "popup", "items", "santaCount",
          "penguinCount", "sunCount", "creatures", "txLevel", "txScore", "txGold", "coinsInFlight", "feverTimeLeft"}) {
        EXPECT_TRUE(snap.contains(key)) << key;
    }
}

// A player's afternoon: slow strokes fill the gauge into fever, then a tap catches a bird whose
// coins fly to the gold display.
TEST_F(ScriptRunnerTest, RubbingIntoFeverAndTappingABirdPaysItsGold) {
    SeeAllTutorials();
    Start();
    // Under a pixel a frame: every frame rubs, none melts the block, so the level stays. The gauge
    // fills in about 13.4 s of such rubbing and the fever lasts 5 s, so 15 s ends inside it.
    ASSERT_TRUE(Run("frames 5\ndrag 100 1150 800 1150 900\nsnapshot\n")) << error;
    auto snap = LastSnapshot();
    ASSERT_TRUE(snap["isFever"].get<bool>()) << out.str();
    EXPECT_GT(snap["feverTimeLeft"].get<float>(), 0.0f);
    EXPECT_EQ(snap["level"], 0);

    ASSERT_TRUE(Run("key Z\nframes 40\nsnapshot\n")) << error;
    snap = LastSnapshot();
    const nlohmann::json bird = snap["creatures"].back();
    ASSERT_EQ(bird["kind"], "Bird");
    EXPECT_TRUE(bird["touchable"].get<bool>());
    const int goldBefore = snap["gold"];
    // Canvas units from the centre to screenshot pixels from the top left.
    const float x = (bird["x"].get<float>() / 2160.0f + 0.5f) * 1080.0f;
    const float y = (0.5f - bird["y"].get<float>() / 3840.0f) * 1920.0f;
    ASSERT_TRUE(Run("tap " + std::to_string(x) + " " + std::to_string(y) + "\nsnapshot\n")) << error;
    snap = LastSnapshot();
    EXPECT_FALSE(snap["creatures"].back()["touchable"].get<bool>());
    EXPECT_GT(snap["coinsInFlight"].get<int>(), 0);

    ASSERT_TRUE(Run("frames 90\nsnapshot\n")) << error;
    snap = LastSnapshot();
    EXPECT_EQ(snap["coinsInFlight"], 0);
    EXPECT_GT(snap["gold"].get<int>(), goldBefore);
    EXPECT_EQ(world->GetPrefs().GetInt("GOLD", -1), snap["gold"].get<int>()) << "the gold is stored";
}

// A returning player a bird's pay short of the second glove: catches a bird, buys the glove in the
// shop, puts it on, and the same stroke then melts more ice.
TEST_F(ScriptRunnerTest, EarningBuyingAndWearingAGloveMakesEveryRubStronger) {
    SeeAllTutorials();
    Start([](eng::World& w) { w.GetPrefs().SetInt("GOLD", 2499); });
    const std::string stroke = "drag 200 1150 900 1150 20\nframes 5\nsnapshot\n";
    ASSERT_TRUE(Run("frames 5\nsnapshot\n" + stroke)) << error;
    const auto hpBefore = [&] {
        std::istringstream lines(out.str());
        std::string first;
        std::getline(lines, first);
        return nlohmann::json::parse(first)["resHp"].get<int>();
    }();
    const int plainDamage = hpBefore - LastSnapshot()["resHp"].get<int>();
    ASSERT_GT(plainDamage, 0);

    ASSERT_TRUE(Run("key Z\nframes 40\nsnapshot\n")) << error;
    const nlohmann::json bird = LastSnapshot()["creatures"].back();
    const float x = (bird["x"].get<float>() / 2160.0f + 0.5f) * 1080.0f;
    const float y = (0.5f - bird["y"].get<float>() / 3840.0f) * 1920.0f;
    ASSERT_TRUE(
        Run("tap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 90\nclick btnShop\nframes 2\nsnapshot\n"))
        << error;
    auto snap = LastSnapshot();
    ASSERT_GE(snap["gold"].get<int>(), 2500) << out.str();
    EXPECT_EQ(snap["shop"]["open"], true);
    EXPECT_EQ(snap["shop"]["tab"], 0);

    ShopManager& shop = *ShopManager::gShopManager;
    const eng::Object& entry = *shop.shopLayout[0]->Find("1")->Find("btnBuy");
    const eng::Object& confirm = *PopupManager::gPopupManager->GetPopup(ScConst::BUY_POPUP)->Find("btnBuy");
    ASSERT_TRUE(Run(TapAt(entry) + "frames 2\n" + TapAt(confirm) + "frames 2\nsnapshot\n")) << error;
    snap = LastSnapshot();
    EXPECT_EQ(snap["gloves"][1], 1) << "bought, not yet worn";
    EXPECT_EQ(snap["nowHand"], 0);
    ASSERT_TRUE(Run(TapAt(entry) + "frames 2\nclick btnBack\nframes 2\nsnapshot\n")) << error;
    snap = LastSnapshot();
    EXPECT_EQ(snap["gloves"][0], 1);
    EXPECT_EQ(snap["gloves"][1], 2);
    EXPECT_EQ(snap["nowHand"], 1);
    EXPECT_EQ(snap["shop"]["open"], false);
    EXPECT_EQ(snap["shop"]["tab"], nullptr);

    const int hp = snap["resHp"].get<int>();
    ASSERT_TRUE(Run(stroke)) << error;
    EXPECT_GT(hp - LastSnapshot()["resHp"].get<int>(), plainDamage) << out.str();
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

// A web page plays a script a slice of frames at a time: a long wait is split between slices,
// the lines after it wait for it, and a bad line still stops with its number.
TEST_F(ScriptRunnerTest, SlicesPlayTheScriptAsOneRunDoes) {
    Start();
    const auto before = world->Time().frameCount;
    std::istringstream in("frames 25\nsnapshot\ntap 500 900\nframes 7 # settle\nsnapshot\njump\n");
    ScriptRunner runner(platform, *world, out);
    ASSERT_TRUE(runner.Advance(in, 10));
    EXPECT_EQ(world->Time().frameCount, before + 10);
    EXPECT_EQ(out.str(), "");  // the snapshot waits for the frames before it
    int slices = 1;
    while (runner.Advance(in, 10)) ++slices;
    EXPECT_EQ(slices, 3);  // 25 + 2 + 7 frames in slices of ten; the fourth meets the bad line
    EXPECT_NE(runner.Error().find("line 6: unknown command 'jump'"), std::string::npos) << runner.Error();
    std::istringstream lines(out.str());
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(nlohmann::json::parse(first)["frame"], before + 25);
    EXPECT_EQ(nlohmann::json::parse(second)["frame"], before + 34);
}

TEST_F(ScriptRunnerTest, ACommentMayFollowTheArguments) {
    Start();
    const auto before = world->Time().frameCount;
    ASSERT_TRUE(Run("frames 3 # settle\nsnapshot\n")) << error;
    EXPECT_EQ(LastSnapshot()["frame"], before + 3);
}

// Key A gives one of each item; each button is pressed once: the torch burns, the three helpers
// arrive and melt the block, and every button cools down.
TEST_F(ScriptRunnerTest, EachItemUsedOnceBurnsSummonsAndCoolsDown) {
    SeeAllTutorials();
    // The fourth block: the first ones are small enough for the helpers to melt in seconds.
    Start([](eng::World& w) { w.GetPrefs().SetInt("LEVEL", 3); });
    std::string script = "frames 5\nsnapshot\nkey A\nframes 2\n";
    for (int n = 0; n < 4; ++n) script += "click btnItem_" + std::to_string(n) + "\n";
    script += "frames 150\nsnapshot\n";
    ASSERT_TRUE(Run(script)) << error;
    std::istringstream lines(out.str());
    std::string first;
    std::getline(lines, first);
    const auto before = nlohmann::json::parse(first);
    const auto snap = LastSnapshot();
    EXPECT_TRUE(snap["usingTorch"].get<bool>());
    EXPECT_EQ(snap["items"], nlohmann::json({0, 0, 0, 0}));
    for (int n = 0; n < 4; ++n) {
        EXPECT_GT(snap["itemCooldown"][n].get<float>(), 0.0f) << n;
        EXPECT_FALSE(snap["itemEnabled"][n].get<bool>()) << n;
    }
    std::set<std::string> kinds;
    for (const auto& a : snap["attackers"]) kinds.insert(a["kind"].get<std::string>());
    EXPECT_EQ(kinds, (std::set<std::string>{"Santa", "Penguin", "Sun"})) << snap.dump();
    EXPECT_LT(snap["resHp"].get<int>(), before["resHp"].get<int>());
    EXPECT_EQ(snap["level"], 3) << "the helpers alone do not melt a block so soon";
}

}  // namespace
