/*
 * Checks what the asset manager hands out after reading a folder of pictures and JSON tables. The
 * fixture writes the folder in SetUp, a test may then change files, and Loaded reads them, so
 * changes have to come before that call. The tests cover stage counts, lookups outside the valid
 * range, tables that are short or wrong, and the log lines that report them. The last test adds
 * the manager to a world instead, where it publishes a global pointer and fills its entries from
 * registered templates.
 */
#include "data/AssetManager.h"

#include <gtest/gtest.h>

#include "QuietLog.h"
#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace {

// A packaged folder with a few stage pictures, two glove pictures and one background, and data
// tables just big enough to show each rule.
class AssetManagerTest : public QuietLogTest {
protected:
    // The gaps are deliberate. Level 7 has stages 0 to 5 and 9, so six lead without a break and
    // seven are present. Level 3 has all fifteen. Level 8 lacks stage 0, so none lead although one
    // is present.
    void SetUp() override {
        for (int stage : {0, 1, 2, 3, 4, 5, 9}) assets.Write("Prefabs/7/" + std::to_string(stage) + ".png");
        for (int stage = 0; stage < 15; ++stage) assets.Write("Prefabs/3/" + std::to_string(stage) + ".png");
        assets.Write("Prefabs/8/1.png");  // stage 0 missing
        assets.Write("Item/ImgTorch.png");
        assets.Write("Item/ImgGold.png");
        assets.Write("Glove/Hand/0.png");
        assets.Write("Glove/Hand/1.png");
        assets.Write("Background/2/0.png");
        assets.Write("Sound/Sfx/Gold.wav");
        // The third hit point count fits an unsigned 32-bit number but not an int, which exercises
        // the clamp to 2147483647. Both lists are far shorter than the game needs, which exercises
        // the padding.
        assets.Write("data/levels.json", R"({"hp": [100, 200, 4000000000], "birdGold": [[40, 60], [80, 120]]})");
        assets.Write("data/gloves.json", R"({"gloves": [
            {"hand": "Glove/Hand/0", "name": "txGloveName_0", "desc": "txGloveDesc_0", "power": 10, "price": 0},
            {"hand": "Glove/Hand/1", "name": "txGloveName_1", "power": 14, "price": 1500}]})");
        assets.Write("data/items.json", R"({"items": [{"name": "txItemName_0", "price": 900}]})");
        assets.Write("data/scenery.json", R"({"bands": [{}, {}, {"sky": [0.1, 0.2, 0.3, 1],
            "backgrounds": ["Background/2/0"], "clouds": ["Background/2/0", "Background/2/0"]}]})");
        assets.Write("data/sounds.json",
                     R"({"rubClips": [], "clips": {"CLIP_GOLD": "Sound/Sfx/Gold"}, "feverClips": []})");
    }

    // Kept apart from SetUp so that a test can overwrite or remove files first. The resources are
    // pointed at the folder before Load, which receives them to find the pictures that the tables
    // name.
    const AssetManager& Loaded() {
        resources = eng::Resources(assets.Path());
        manager.Load(resources, assets / "data");
        return manager;
    }

    TempFolder assets;
    eng::Resources resources;
    AssetManager manager;
};

TEST_F(AssetManagerTest, StageCountsFollowLeadingAndAllPresentStages) {
    const AssetManager& a = Loaded();
    struct Case {
        int level;
        int leading;
        int present;
    };
    // Level 0 has no pictures, while -1 and 90 lie outside the table; all three must count as zero
    // instead of reading out of bounds.
    for (const Case& c :
         {Case{7, 6, 7}, Case{3, 15, 15}, Case{8, 0, 1}, Case{0, 0, 0}, Case{-1, 0, 0}, Case{90, 0, 0}}) {
        EXPECT_EQ(a.GetSpCount(c.level), c.leading) << "level " << c.level;
        EXPECT_EQ(a.GetSpIceCount(c.level), c.present) << "level " << c.level;
    }
    EXPECT_EQ(a.GetSpIce(7, 6), nullptr);
    // The second argument is the stage number, not a position among the pictures found: stage 9 is
    // reachable although 6 to 8 are missing.
    ASSERT_NE(a.GetSpIce(7, 9), nullptr);
    EXPECT_EQ(a.GetSpIce(7, 9)->path, "Prefabs/7/9");
    EXPECT_EQ(a.GetSpIce(7, 15), nullptr);
}

TEST_F(AssetManagerTest, BandLookupsYieldNoneOutsideTheSixBands) {
    const AssetManager& a = Loaded();
    ASSERT_NE(a.GetSpBackground(2, 0), nullptr);
    EXPECT_EQ(a.GetSpBackground(2, 1), nullptr);  // the file names only one panel
    EXPECT_EQ(a.GetSpBackground(6, 0), nullptr);
    EXPECT_EQ(a.GetSpBackground(-1, 0), nullptr);
    ASSERT_NE(a.GetSpCloud(2), nullptr);
    EXPECT_EQ(a.GetSpCloud(2)->size(), 2u);
    EXPECT_EQ(a.GetSpCloud(-1), nullptr);
    EXPECT_EQ(a.GetSpCloud(6), nullptr);
    EXPECT_EQ(a.GetSkyColor(2), (eng::Color{0.1f, 0.2f, 0.3f, 1}));
    // A colour has no null to return, so a band out of range answers white, where the picture
    // lookups answer null.
    EXPECT_EQ(a.GetSkyColor(6), eng::Color::White());
}

TEST_F(AssetManagerTest, TablesFollowTheFilesAndShortOnesAreLoggedAndPadded) {
    const AssetManager& a = Loaded();
    EXPECT_EQ(a.GetHp(1), 200);
    EXPECT_EQ(a.GetHp(2), 2147483647) << "an unsigned hit point count is handed out as the largest int";
    EXPECT_EQ(a.GetHp(89), 2147483647) << "levels past the table repeat its last row";
    EXPECT_EQ(a.GetHp(90), 0);
    // Row 1 is the last one in the file, so level 1 reads it directly and level 50 gets it as
    // padding.
    EXPECT_EQ(a.GetBirdGold(1), (eng::Vec2{80, 120}));
    EXPECT_EQ(a.GetBirdGold(50), (eng::Vec2{80, 120}));
    EXPECT_TRUE(eng::Log::Contains("\"hp\" has 3 entries, the game needs 90"));
    EXPECT_TRUE(eng::Log::Contains("\"gloves\" has 2 entries, the game needs 10"));

    // Gloves are not padded, unlike hit points: the file's two rows give a count of 2, and index 2
    // has no picture. The second row leaves out "desc", which reads as empty text.
    EXPECT_EQ(a.GloveCount(), 2);
    EXPECT_EQ(a.GetGlovePower(1), 14);
    EXPECT_EQ(a.GetGloveGold(1), 1500);
    EXPECT_EQ(a.GetGloveName(1), "txGloveName_1");
    EXPECT_EQ(a.GetGloveDesc(1), "");
    ASSERT_NE(a.GetSpGlove(1), nullptr);
    EXPECT_EQ(a.GetSpGlove(1)->path, "Glove/Hand/1");
    EXPECT_EQ(a.GetSpGlove(2), nullptr);
    EXPECT_EQ(a.GetGloveName(-1), "");

    // Items always number five, though the file describes one; the others keep an empty name and a
    // price of 0. Pictures do not depend on those rows: items 0 and 4 have one because ImgTorch
    // and ImgGold are in the folder.
    EXPECT_EQ(a.ItemCount(), 5);
    EXPECT_EQ(a.GetItemGold(0), 900);
    EXPECT_EQ(a.GetItemName(3), "");
    EXPECT_EQ(a.GetItemGold(4), 0) << "gold is a reward, not a shop item";
    EXPECT_NE(a.GetSpItem(0), nullptr);
    EXPECT_EQ(a.GetSpItem(1), nullptr);
    EXPECT_NE(a.GetSpItem(4), nullptr);

    ASSERT_NE(a.GetClips(ScConst::CLIP_GOLD), nullptr);
    EXPECT_EQ(a.GetClips(ScConst::CLIP_GOLD)->path, "Sound/Sfx/Gold");
    EXPECT_EQ(a.GetClips(ScConst::CLIP_ADS), nullptr);
    EXPECT_TRUE(eng::Log::Contains("no sound for CLIP_ADS"));
    EXPECT_EQ(a.GetRubClips(0), nullptr);
    EXPECT_TRUE(a.GetFeverClips().empty());
}

TEST_F(AssetManagerTest, BrokenOrMistypedFilesKeepDefaultsAndSayWhy) {
    // These writes replace files from SetUp, so they must precede Loaded. The -5 ends the hit
    // point list after 100, which then pads the rest, and the valid 300 behind it is not used.
    assets.Write("data/levels.json", R"({"hp": [100, -5, 300]})");
    assets.Write("data/gloves.json", R"({"gloves": [{"power": "strong", "price": -10, "hand": "Glove/Hand/9"}]})");
    assets.Write("data/items.json", "{not json");
    std::filesystem::remove(assets / "data/sounds.json");
    const AssetManager& a = Loaded();

    EXPECT_EQ(a.GetHp(0), 100);
    EXPECT_EQ(a.GetHp(1), 100) << "the table stops at the first bad entry";
    EXPECT_TRUE(eng::Log::Contains("levels.json: \"hp\" should be"));
    // A wrong value costs its own field: the text "strong" leaves power at its default of 1, and
    // the price of -10 becomes 0.
    EXPECT_EQ(a.GetGlovePower(0), 1);
    EXPECT_EQ(a.GetGloveGold(0), 0);
    EXPECT_TRUE(eng::Log::Contains("gloves.json: \"power\" should be a whole number"));
    EXPECT_TRUE(eng::Log::Contains("gloves.json: \"price\" is negative"));
    EXPECT_TRUE(eng::Log::Contains("no picture \"Glove/Hand/9\""));
    EXPECT_TRUE(eng::Log::Contains("not valid JSON"));
    EXPECT_TRUE(eng::Log::Contains("sounds.json (defaults used)"));
    EXPECT_EQ(a.GetItemName(0), "");
    EXPECT_EQ(a.GetClips(ScConst::CLIP_GOLD), nullptr);
}

TEST(AssetManagerWorld, PublishesItselfAndFillsTemplatesByName) {
    const QuietLog quiet;
    TempFolder assets;
    eng::WorldOptions options;
    options.assetDir = assets.Path();
    eng::World world(options);
    eng::Resources& res = world.GetResources();
    // The list leaves out the templates for item 1 and the clear screen on purpose, so that the
    // checks below can see an empty entry.
    for (const char* name : {"Penguin", "Bird", "Snowman", "EffTouch_Normal2", "EffTouch_Bird", "Gold"}) {
        res.RegisterTemplate(name, [](eng::Object& parent) -> eng::Object& { return parent.CreateChild("copy"); });
    }
    eng::Object& holder = world.CreateObject("GameManager");
    // The templates have to be registered by now, because the entries are checked straight after
    // this call with no Step between.
    AssetManager& a = holder.AddComponent<AssetManager>();

    EXPECT_EQ(AssetManager::gAssetManager, &a);
    EXPECT_EQ(a.GetItem(0), nullptr) << "the torch summons nobody";
    EXPECT_EQ(a.GetItem(2), res.GetTemplate("Penguin"));
    EXPECT_EQ(a.GetItem(1), nullptr) << "an unregistered template leaves its entry empty";
    EXPECT_EQ(a.GetCreature(0), res.GetTemplate("Bird"));
    EXPECT_EQ(a.GetCreature(6), res.GetTemplate("Snowman"));
    EXPECT_EQ(a.GetEffTouch(2), res.GetTemplate("EffTouch_Normal2"));
    EXPECT_EQ(a.GetEFfTouchBird(), res.GetTemplate("EffTouch_Bird"));
    EXPECT_EQ(a.GetGold(), res.GetTemplate("Gold"));
    EXPECT_EQ(a.GetPrefClearUi(), nullptr);
    EXPECT_EQ(a.ItemCount(), 5);
    EXPECT_EQ(a.GloveCount(), 0) << "no gloves table in this folder";

    // The global pointer is checked after a Step has followed Destroy. It must be null by then, or
    // later code would reach a component that is gone.
    holder.Destroy();
    world.Step(0.016f);
    EXPECT_EQ(AssetManager::gAssetManager, nullptr);
}

}  // namespace
