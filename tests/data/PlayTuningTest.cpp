/*
 * Checks how PlayTuning is read from JSON text or a file: which values are taken, which are
 * refused, and what the log says about it. A refused field falls back to a usable value while the
 * rest of the table is still read, so a bad file never stops a load in these cases. Another test
 * walks the table of number fields that PlayTuning exposes and compares it with the shipped
 * play.json in both directions. Since the log buffer is shared, a loop over bad inputs has to
 * empty it before each parse.
 */
#include "data/PlayTuning.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "QuietLog.h"
#include "TempFolder.h"
#include "engine/Log.h"

namespace {

class PlayTuningTest : public QuietLogTest {};

TEST_F(PlayTuningTest, FieldsInTheFileOverrideOnlyThemselves) {
    // Short arrays are allowed: they fill from the front and the remaining slots become 0 or
    // false, so [8] gives {8, 0, 0, 0}. The easing is given by name and turned into the enum
    // value.
    const PlayTuning t = PlayTuning::Parse(R"({
        "feverDecrease": 1.5, "santaDuration": 12, "easyAnimType": "OutBack",
        "cooltime_Sun": 7.9, "getItemPer": [1, 2, 3, 4], "duration": [8], "getItem": [true]
    })",
                                           "play.json");
    const PlayTuning defaults;
    EXPECT_FLOAT_EQ(t.feverDecrease, 1.5f);
    EXPECT_EQ(t.santaDuration, 12);
    EXPECT_EQ(t.easyAnimType, eng::Ease::OutBack);
    EXPECT_FLOAT_EQ(t.cooltime_Sun, 7.9f);
    EXPECT_EQ(t.getItemPer, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(t.duration, (std::array<int, 4>{8, 0, 0, 0}));
    EXPECT_EQ(t.getItem, (std::array<bool, 4>{true, false, false, false}));
    EXPECT_FLOAT_EQ(t.rubSensivity, defaults.rubSensivity);
    EXPECT_FLOAT_EQ(t.touchEffDelay, defaults.touchEffDelay);
    EXPECT_EQ(t.maxDamageWitchValue, defaults.maxDamageWitchValue);
    EXPECT_TRUE(eng::Log::Recent().empty());
}

TEST_F(PlayTuningTest, BadValuesAreLoggedAndReplacedBySafeOnes) {
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"rubSensivity": 0})", "rubSensivity divides"},
        {R"({"feverDecrease": 50})", "feverDecrease must lie in 0..50"},
        {R"({"santaDuration": 2.5})", "\"santaDuration\" should be a whole number"},
        {R"({"questionDelay": "soon"})", "\"questionDelay\" should be a number"},
        {R"({"easyAnimType": "Wobbly"})", "unknown easing \"Wobbly\""},
        {R"({"getItemPer": [10, -1, 5, 5]})", "getItemPer weight is negative"},
        {R"({"cooltime_Torch": -1})", "cooltime_Torch must lie in 0.."},
        {R"({"cooltime_Sun": "long"})", "\"cooltime_Sun\" should be a number"},
        {R"({"santaDurtion": 99})", "unknown tuning field \"santaDurtion\""},
        {R"([1, 2])", "should hold one object"},
        {R"({"feverDecrease": )", "not valid JSON"},
    };
    const PlayTuning defaults;
    for (const Case& c : cases) {
        // The buffer is emptied for each row, so the expected line must come from this parse and
        // not from an earlier row.
        eng::Log::ClearRecent();
        const PlayTuning t = PlayTuning::Parse(c.json, "play.json");
        EXPECT_TRUE(eng::Log::Contains(c.logged)) << c.json;
        // All these checks run for every row, which shows that one bad field leaves the others
        // alone. A refused number goes back to its default and is not rounded or clamped:
        // santaDuration 2.5 does not become 2 or 3. For the rows that break the whole document the
        // same checks mean that plain defaults come back.
        EXPECT_GT(t.rubSensivity, 0.0f) << c.json;
        EXPECT_LT(t.feverDecrease, 50.0f) << c.json;
        EXPECT_EQ(t.santaDuration, defaults.santaDuration) << c.json;
        EXPECT_FLOAT_EQ(t.questionDelay, defaults.questionDelay) << c.json;
        EXPECT_EQ(t.easyAnimType, defaults.easyAnimType) << c.json;
        // For the weights the rule is just that none stays negative; the replacement value itself
        // is not fixed here.
        for (int w : t.getItemPer) EXPECT_GE(w, 0) << c.json;
        EXPECT_FLOAT_EQ(t.cooltime_Torch, defaults.cooltime_Torch) << c.json;
        EXPECT_FLOAT_EQ(t.cooltime_Sun, defaults.cooltime_Sun) << c.json;
    }
}

TEST_F(PlayTuningTest, ARangeWrittenBackwardsIsSwapped) {
    // Both numbers are kept and trade places: 20 and 10 become a minimum of 10 and a maximum of
    // 20. The rule holds for a pair of floats as well as for a pair of whole numbers.
    const PlayTuning t = PlayTuning::Parse(R"({"minCreateDelay": 20, "maxCreateDelay": 10,
                                              "minLightValue": 9, "maxLightValue": 3})",
                                           "play.json");
    EXPECT_FLOAT_EQ(t.minCreateDelay, 10.0f);
    EXPECT_FLOAT_EQ(t.maxCreateDelay, 20.0f);
    EXPECT_EQ(t.minLightValue, 3);
    EXPECT_EQ(t.maxLightValue, 9);
    EXPECT_TRUE(eng::Log::Contains("were swapped"));
}

TEST_F(PlayTuningTest, AMissingFileGivesTheDefaults) {
    TempFolder folder;
    // A missing file is reported but is no failure for the caller, who gets a full set of
    // defaults.
    const PlayTuning t = PlayTuning::Load(folder / "play.json");
    EXPECT_FLOAT_EQ(t.rubSensivity, 100.0f);
    EXPECT_FLOAT_EQ(t.touchEffDelay, 0.033f);
    EXPECT_TRUE(eng::Log::Contains("data table not found"));
}

TEST_F(PlayTuningTest, EveryShippedKeyIsKnownAndEveryDefaultLiesInItsRange) {
    std::ifstream in(std::filesystem::path(ICERUB_SOURCE_DIR) / "assets" / "data" / "play.json");
    // The shipped file is parsed directly here and not through PlayTuning, so it adds nothing to
    // the log that is checked further down.
    const auto shipped = nlohmann::json::parse(in);
    for (const auto& [key, value] : shipped.items()) EXPECT_TRUE(PlayTuning::IsKnownKey(key)) << key;
    // The loop above finds shipped keys the code does not know; this one finds number fields the
    // shipped file forgot. A new field therefore needs an entry in both places.
    for (const PlayTuning::Number& n : PlayTuning::Numbers()) {
        EXPECT_TRUE(shipped.contains(n.key)) << n.key << " is read but the shipped file does not set it";
        // The low end belongs to the range and the high end does not. A fallback equal to high
        // would be refused if someone wrote it into the file.
        EXPECT_LE(n.low, n.fallback) << n.key;
        EXPECT_LT(n.fallback, n.high) << n.key;
    }
    // The defaults are what an empty file gives, without a word in the log.
    const PlayTuning empty = PlayTuning::Parse("{}", "play.json");
    EXPECT_TRUE(eng::Log::Recent().empty());
    EXPECT_FLOAT_EQ(empty.feverDecrease, 0.45f);
    EXPECT_FLOAT_EQ(empty.penguinDamage, 300.0f);
    EXPECT_EQ(empty.getItemPer, (std::array<int, 4>{50, 25, 15, 10}));
}

TEST_F(PlayTuningTest, AValueOutsideItsRangeKeepsTheDefault) {
    // One value is below its range and one above. Neither is moved to the nearest limit: -1 does
    // not become 0, and 99999 does not become 3600.
    const PlayTuning t = PlayTuning::Parse(R"({"sunAttackDelay": -1, "santaDuration": 99999})", "play.json");
    const PlayTuning defaults;
    EXPECT_FLOAT_EQ(t.sunAttackDelay, defaults.sunAttackDelay);
    EXPECT_EQ(t.santaDuration, defaults.santaDuration);
    EXPECT_TRUE(eng::Log::Contains("sunAttackDelay must lie in 0..3600; default kept"));
    EXPECT_TRUE(eng::Log::Contains("santaDuration must lie in 0..3600"));
}

}  // namespace
