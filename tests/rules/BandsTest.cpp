// How the levels are cut into scenery bands and rub-effect sets.
#include <gtest/gtest.h>

#include "rules/Bands.h"

namespace {

// Checks the four band functions against one table of levels, picked on both sides of the cuts so
// that an off-by-one shows. Level 14 is still band 0 and 15 starts band 1, so a band is 15 levels
// wide. An effect set spans two bands and changes at levels 30 and 60.
TEST(Bands, EachLevelsBandAdCreatureAndEffectSet) {
    const struct {
        int level, band;
        bool starts;
        int adCreature, effectSet;
    } cases[] = {
        {0, 0, true, ScConst::BEAR, 0},      {14, 0, false, ScConst::BEAR, 0},    {15, 1, true, ScConst::CHICKEN, 0},
        {29, 1, false, ScConst::CHICKEN, 0}, {30, 2, true, ScConst::CITRUS, 1},   {59, 3, false, ScConst::CLOUD, 1},
        {60, 4, true, ScConst::ICECREAM, 2}, {89, 5, false, ScConst::SNOWMAN, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules::BandOf(c.level), c.band) << "level " << c.level;
        EXPECT_EQ(rules::StartsBand(c.level), c.starts) << "level " << c.level;
        EXPECT_EQ(rules::AdCreatureOf(c.level), c.adCreature) << "level " << c.level;
        EXPECT_EQ(rules::RubEffectSetOf(c.level), c.effectSet) << "level " << c.level;
    }
    // The constants have to agree: the highest level lands on the last band and on the last effect
    // set.
    EXPECT_EQ(rules::BandOf(ScConst::MAX_LEVEL - 1), ScConst::BAND_COUNT - 1);
    EXPECT_EQ(rules::RubEffectSetOf(ScConst::MAX_LEVEL - 1), ScConst::RUB_EFFECT_COUNT - 1);
}

}  // namespace
