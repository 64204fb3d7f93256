// The stage table's shape: every row falls to 0 at its last shown stage, so a block at 0 hit
// points never shows its intact picture again. The stage for a share is pinned by GetResImgTest.
#include <gtest/gtest.h>

#include "rules/MeltStages.h"

namespace {

TEST(MeltStages, EveryRowFallsStrictlyToZeroAtItsLastShownStage) {
    for (int stages = rules::MIN_STAGES; stages <= rules::MAX_STAGES; ++stages) {
        const int last = stages - 2;  // the last stage, stages - 1, is the clear's
        for (int s = 1; s <= last; ++s) {
            EXPECT_LT(rules::StageLowerBound(stages, s), rules::StageLowerBound(stages, s - 1))
                << stages << " stages, stage " << s;
        }
        EXPECT_EQ(rules::StageLowerBound(stages, last), 0.0f) << stages << " stages";
        EXPECT_GT(rules::StageLowerBound(stages, last - 1), 0.0f) << stages << " stages";
        EXPECT_EQ(rules::MeltStage(stages, 0.0f), last) << stages << " stages";
    }
}

TEST(MeltStages, ShareOfHitPointsLeft) {
    EXPECT_FLOAT_EQ(rules::HitPointShare(50, 100), 0.5f);
    EXPECT_FLOAT_EQ(rules::HitPointShare(100, 100), 1.0f);
    EXPECT_FLOAT_EQ(rules::HitPointShare(5, 0), 0.0f) << "a level without hit points";
    EXPECT_FLOAT_EQ(rules::StageLowerBound(rules::MAX_STAGES + 1, 0), 0.0f);
}

}  // namespace
