#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <tuple>

#include "IceDesign.h"

// The game maps hit points to stages only for 7 to 13 stages; any other count freezes the
// block at stage 0 for the whole level.
TEST(IceDesign, EveryLevelHasBetweenSevenAndThirteenStagesAndKeepsItsCount) {
    for (int level = 0; level < IceDesign::LEVELS; ++level) {
        const int stages = IceDesign::StageCount(level);
        EXPECT_GE(stages, 7) << "level " << level;
        EXPECT_LE(stages, 13) << "level " << level;
        EXPECT_EQ(stages, IceDesign::StageCount(level)) << "level " << level;
        EXPECT_EQ(stages, IceDesign::ForLevel(level).stages) << "level " << level;
    }
}

TEST(IceDesign, NoTwoLevelsLookAlike) {
    std::set<std::tuple<int, int, int>> looks;
    for (int level = 0; level < IceDesign::LEVELS; ++level) {
        const IceDesign d = IceDesign::ForLevel(level);
        EXPECT_TRUE(looks.emplace(static_cast<int>(d.shape), d.tintIndex, static_cast<int>(d.inclusion)).second)
            << "level " << level << " repeats an earlier look";
    }
}

TEST(IceDesign, LevelsOutsideTheGameAreRefused) {
    EXPECT_THROW(IceDesign::StageCount(-1), std::out_of_range);
    EXPECT_THROW(IceDesign::ForLevel(IceDesign::LEVELS), std::out_of_range);
}
