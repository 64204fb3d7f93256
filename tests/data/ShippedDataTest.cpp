// The tables and texts the game ships: their shapes, the balance's basic promises, and that every
// picture and sound they name exists in the generated asset folder.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "QuietLog.h"
#include "data/AssetManager.h"
#include "data/LifeTuning.h"
#include "data/PlayTuning.h"
#include "engine/Log.h"

namespace {

// Read straight from the source tree, so an edited table is tested without being copied anywhere;
// the art folder comes from the build instead and may still be empty.
const std::filesystem::path DATA = std::filesystem::path(ICERUB_SOURCE_DIR) / "assets" / "data";
const std::filesystem::path GENERATED = ICERUB_TEST_ASSET_DIR;

// Parsing runs with exceptions off, so a missing or malformed file comes back as a discarded
// value. That value is no object, which the language test checks before it reads further.
nlohmann::json ReadJson(const std::string& name) {
    std::ifstream in(DATA / name);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// Every problem the loader reports about a table's own shape (as opposed to missing art).
bool ShapeProblemLogged() {
    // Reads whatever the log holds at this moment, so it belongs right after the Load it judges.
    for (const auto& line : eng::Log::Recent()) {
        if (line.level != eng::Log::Level::Error) continue;
        // The caller loads with no resources at all, so complaints about missing art are expected
        // there and say nothing about the tables.
        if (line.text.find("no picture") != std::string::npos || line.text.find("no sound") != std::string::npos)
            continue;
        if (line.text.find("templates not registered") != std::string::npos) continue;
        // The text is attached here because the bool result alone would not tell which table is
        // wrong. Only the first problem is reported.
        ADD_FAILURE() << line.text;
        return true;
    }
    return false;
}

class ShippedDataTest : public QuietLogTest {};

TEST_F(ShippedDataTest, TablesHaveTheShapesTheGameReads) {
    // With empty resources the result depends on the tables alone, and the test can run before any
    // art has been generated.
    const eng::Resources none;
    AssetManager a;
    a.Load(none, DATA);
    EXPECT_FALSE(ShapeProblemLogged());
    EXPECT_EQ(a.GloveCount(), ScConst::MAX_GLOVE_COUNT);

    const auto levels = ReadJson("levels.json");
    // These two stop the test on a wrong size, because the loop below walks levels 1 to 89 and
    // would otherwise compare entries that are not there.
    ASSERT_EQ(levels["hp"].size(), 90u);
    ASSERT_EQ(levels["birdGold"].size(), 90u);
    for (int level = 1; level < 90; ++level) {
        EXPECT_GT(a.GetHp(level), a.GetHp(level - 1)) << "each block is harder than the last, level " << level;
        const eng::Vec2 gold = a.GetBirdGold(level);
        // Both ends are halved and cut to whole numbers before they are compared. A range of 2 to
        // 3 becomes 1 to 1 and fails, while 2 to 4 becomes 1 to 2 and passes.
        EXPECT_LT(static_cast<int>(gold.x * 0.5f), static_cast<int>(gold.y * 0.5f))
            << "an empty gold range, level " << level;
    }
    EXPECT_EQ(a.GetGloveGold(0), 0) << "the first glove is given, not sold";
    // Prices must rise strictly from the zero of the first glove, so every later glove costs
    // something.
    for (int g = 1; g < a.GloveCount(); ++g) {
        EXPECT_GT(a.GetGlovePower(g), a.GetGlovePower(g - 1)) << "glove " << g;
        EXPECT_GT(a.GetGloveGold(g), a.GetGloveGold(g - 1)) << "glove " << g;
        EXPECT_LE(a.GetGloveGold(g), 999999) << "a price above the gold cap can never be paid";
    }
    for (int n = 0; n < 4; ++n) EXPECT_GT(a.GetItemGold(n), 0) << "item " << n;

    const auto sounds = ReadJson("sounds.json");
    EXPECT_GE(sounds["rubClips"].size(), 5u);
    EXPECT_GE(sounds["feverClips"].size(), 1u);
    // An exact count, unlike the lower bounds above: clip ids run from 0 to CLIP_COUNT - 1.
    EXPECT_EQ(sounds["clips"].size(), static_cast<std::size_t>(ScConst::CLIP_COUNT));
    const auto scenery = ReadJson("scenery.json");
    ASSERT_EQ(scenery["bands"].size(), 6u);
    for (const auto& band : scenery["bands"]) {
        // Exactly two, matching the background indices 0 and 1 that the picture test asks for in
        // each band.
        EXPECT_EQ(band["backgrounds"].size(), 2u);
        EXPECT_GE(band["clouds"].size(), 1u);
    }
}

TEST_F(ShippedDataTest, EveryPictureAndSoundTheTablesNameExists) {
    if (!std::filesystem::is_directory(GENERATED / "Prefabs")) GTEST_SKIP() << "the art has not been generated yet";
    const eng::Resources resources(GENERATED);
    AssetManager a;
    a.Load(resources, DATA);
    for (const auto& line : eng::Log::Recent()) {
        // Stricter than the shape check: any line of any level fails here, including the ones
        // about missing pictures and sounds. Only the template message is let through.
        if (line.text.find("templates not registered") == std::string::npos) ADD_FAILURE() << line.text;
    }
    // The getters are asked as well as the log, so a picture that came out null without a message
    // is still caught.
    for (int g = 0; g < a.GloveCount(); ++g) {
        EXPECT_NE(a.GetSpGlove(g), nullptr) << g;
        EXPECT_NE(a.GetSpGloveShop(g), nullptr) << g;
        EXPECT_NE(a.GetSpGloveShopPopup(g), nullptr) << g;
    }
    for (int n = 0; n < 4; ++n) {
        EXPECT_NE(a.GetSpItemShop(n), nullptr) << n;
        EXPECT_NE(a.GetSpItemShopPopup(n), nullptr) << n;
    }
    for (int n = 0; n < a.ItemCount(); ++n) EXPECT_NE(a.GetSpItem(n), nullptr) << n;
    for (int band = 0; band < ScConst::BAND_COUNT; ++band) {
        EXPECT_NE(a.GetSpBackground(band, 0), nullptr) << band;
        EXPECT_NE(a.GetSpBackground(band, 1), nullptr) << band;
    }
    for (int id = 0; id < ScConst::CLIP_COUNT; ++id)
        EXPECT_NE(a.GetClips(static_cast<ScConst::Clip>(id)), nullptr) << id;
    for (int n = 0; n < ScConst::RUB_CLIP_CHOICES; ++n) EXPECT_NE(a.GetRubClips(n), nullptr) << n;
    // One stage is the minimum for each level; more are allowed.
    for (int level = 0; level < ScConst::MAX_LEVEL; ++level) {
        EXPECT_GE(a.GetSpCount(level), 1) << "level " << level << " has no first stage";
    }
}

TEST_F(ShippedDataTest, PlayTuningFileIsCleanAndTheGaugeCanFill) {
    const PlayTuning t = PlayTuning::Load(DATA / "play.json");
    for (const auto& line : eng::Log::Recent()) ADD_FAILURE() << line.text;
    // One rub a frame adds one frame time less a fiftieth of the drain; the drain takes the full
    // rate. Steady one-finger rubbing has to win.
    EXPECT_GT(1.0f - t.feverDecrease / 50.0f - t.feverDecrease, 0.0f);
    EXPECT_FLOAT_EQ(t.rubSensivity, 100.0f);
    EXPECT_FLOAT_EQ(t.touchEffDelay, 0.033f);
}

TEST_F(ShippedDataTest, LifeTuningFileIsCleanAndACoinOutlastsItsFlight) {
    const LifeTuning life = LifeTuning::Load(DATA / "life.json");
    for (const auto& line : eng::Log::Recent()) ADD_FAILURE() << line.text;
    // A coin sent back to its pool mid-flight would be lent out again while its first flight runs.
    const PlayTuning play = PlayTuning::Load(DATA / "play.json");
    // The two times live in different files, so an edit to either one can break this. Equal times
    // fail too.
    EXPECT_GT(life.EffectDelay(LifeTuning::COIN), play.maxAnimDuration);
    // The light glove deals its tick damage for as long as its strike shows: about 30 ticks.
    EXPECT_LE(life.EffectDelay(LifeTuning::TOUCH_LIGHT), 1.0f);
}

TEST_F(ShippedDataTest, BothLanguagesCarryTheSameKeysAndEveryKeyTheTablesUse) {
    // These three are listed by hand; the rest is collected from the tables. A key that only the
    // code uses must be added here to be checked.
    std::set<std::string> needed{"txLevel", "txNotEnoughGold", "txNotGet"};
    const auto gloves = ReadJson("gloves.json");
    const auto items = ReadJson("items.json");
    for (const auto& glove : gloves["gloves"]) {
        needed.insert(glove["name"].get<std::string>());
        needed.insert(glove["desc"].get<std::string>());
    }
    for (const auto& item : items["items"]) {
        needed.insert(item["name"].get<std::string>());
        needed.insert(item["desc"].get<std::string>());
    }
    // Index 0 is English and 1 is Korean, in step with the file names below.
    std::set<std::string> keysOf[2];
    const char* files[2] = {"localizedText_en.json", "localizedText_ko.json"};
    for (int language = 0; language < 2; ++language) {
        const auto doc = ReadJson(files[language]);
        // is_object comes first so that a file that failed to parse stops here, before its items
        // are looked up.
        ASSERT_TRUE(doc.is_object() && doc["items"].is_array()) << files[language];
        for (const auto& item : doc["items"]) {
            const std::string key = item["key"].get<std::string>();
            // A set drops repeats silently, so the result of insert is what reveals a key listed
            // twice.
            EXPECT_TRUE(keysOf[language].insert(key).second) << files[language] << " repeats " << key;
            EXPECT_FALSE(item["value"].get<std::string>().empty()) << files[language] << " " << key;
        }
        for (const std::string& key : needed)
            EXPECT_TRUE(keysOf[language].count(key)) << files[language] << " lacks " << key;
    }
    // The loop above covers only the needed keys; this also catches an extra key that just one
    // language has.
    EXPECT_EQ(keysOf[0], keysOf[1]);
}

}  // namespace
