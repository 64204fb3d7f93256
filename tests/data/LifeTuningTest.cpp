/*
 * Feeds small JSON snippets to the LifeTuning parser and checks the values that come out together
 * with the lines the log gathers. A valid partial file has to change just the fields it names and
 * log nothing. A value the game cannot run with has to leave one log line and a usable
 * replacement. Both tests read the shared eng::Log buffer, so what it holds when Parse is called
 * matters.
 */
#include "QuietLog.h"
#include "data/LifeTuning.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

class LifeTuningTest : public QuietLogTest {};

TEST_F(LifeTuningTest, FieldsInTheFileOverrideOnlyThemselves) {
    // The keys in the file are not always the enum names: "Gold" fills the COIN slot, and "Cloud"
    // is entry 2 of strips. TOUCH_LIGHT is left out on purpose, to show that a sibling inside the
    // same "effectDelay" object keeps its default.
    const LifeTuning t = LifeTuning::Parse(R"({
        "effectDelay": {"Gold": 4.5},
        "creatures": {"Bear": {"BackDelay": 6, "posNum": 1}, "Bird": {"minPosY": 10, "maxPosY": 20}},
        "strips": {"Cloud": {"Speed": 0}},
        "torchDelay": 0.07
    })",
                                           "life.json");
    const LifeTuning defaults;
    EXPECT_FLOAT_EQ(t.EffectDelay(LifeTuning::COIN), 4.5f);
    EXPECT_FLOAT_EQ(t.EffectDelay(LifeTuning::TOUCH_LIGHT), defaults.EffectDelay(LifeTuning::TOUCH_LIGHT));
    EXPECT_FLOAT_EQ(t.CreatureOf(ScConst::BEAR).BackDelay, 6.0f);
    EXPECT_EQ(t.CreatureOf(ScConst::BEAR).posNum, 1);
    EXPECT_FLOAT_EQ(t.CreatureOf(ScConst::BIRD).maxPosY, 20.0f);
    EXPECT_FLOAT_EQ(t.strips[2].Speed, 0.0f) << "a still cloud is allowed";
    EXPECT_FLOAT_EQ(t.torchDelay, 0.07f);
    EXPECT_TRUE(eng::Log::Recent().empty());
}

// Each bad value is named in exactly one line and replaced by one the game can run with.
TEST_F(LifeTuningTest, ValuesThatCannotWorkAreRepairedWithOneLine) {
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"effectDelay": {"EffTouch_Fever": 0}})", "effectDelay.EffTouch_Fever must be above 0"},
        {R"({"effectDelay": {"Gold": -2}})", "effectDelay.Gold must be above 0"},
        {R"({"creatures": {"Chicken": {"MoveSpeed": 0}}})", "Chicken.MoveSpeed must be above 0"},
        {R"({"creatures": {"Bird": {"SpChangeDelay": -1}}})", "Bird.SpChangeDelay must be above 0"},
        {R"({"creatures": {"Bear": {"BackDelay": 1}}})", "Bear.BackDelay is below"},
        {R"({"creatures": {"Snowman": {"minPosY": 900, "maxPosY": 100}}})",
         "Snowman.minPosY/maxPosY: the min value is above the max"},
        {R"({"strips": {"Wave": {"Speed": -1}}})", "Wave.Speed must not be negative"},
        {R"({"sparkle": {"minDelay": 3, "maxDelay": 1}})", "sparkle.minDelay/maxDelay"},
        {R"({"sparkle": {"startDelay": -5}})", "sparkle.startDelay must not be negative"},
        {R"({"torchDelay": 0})", "torchDelay must be above 0"},
        {R"([1])", "should hold one object"},
    };
    for (const Case& c : cases) {
        // Without this, lines from the previous case would stay in the buffer and break the count
        // of exactly one line below.
        eng::Log::ClearRecent();
        const LifeTuning t = LifeTuning::Parse(c.json, "life.json");
        EXPECT_TRUE(eng::Log::Contains(c.logged)) << c.json;
        EXPECT_EQ(eng::Log::Recent().size(), 1u) << c.json;
        // The checks from here on run for each case, not just for the field that case breaks, so a
        // repair that damages a neighbour also fails. The row with BackDelay 1, for example, must
        // come back with at least 2, and the Snowman row with 900 over 100 must come back in
        // order.
        for (float d : t.effectDelay) EXPECT_GT(d, 0.0f) << c.json;
        for (const auto& k : t.creatures) {
            EXPECT_GT(k.MoveSpeed, 0.0f) << c.json;
            EXPECT_GT(k.SpChangeDelay, 0.0f) << c.json;
            EXPECT_GE(k.BackDelay, 2.0f) << c.json;
            EXPECT_LE(k.minPosY, k.maxPosY) << c.json;
        }
        for (const auto& s : t.strips) EXPECT_GE(s.Speed, 0.0f) << c.json;
        EXPECT_LE(t.sparkle.minDelay, t.sparkle.maxDelay) << c.json;
        EXPECT_GE(t.sparkle.startDelay, 0.0f) << c.json;
        EXPECT_GT(t.torchDelay, 0.0f) << c.json;
    }
}

}  // namespace
