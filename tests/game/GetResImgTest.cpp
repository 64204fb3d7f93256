// The melt stage shown for a share of hit points, at and around the bounds of the stage table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "game/GameManager.h"

namespace {

struct StageCase {
    int stages;
    float share;
    int expected;
};

class GetResImgTable : public testing::TestWithParam<StageCase> {};

TEST_P(GetResImgTable, PicksFirstBoundReached) {
    const StageCase c = GetParam();
    EXPECT_EQ(GameManager::GetResImg(c.stages, c.share), c.expected) << c.stages << " stages at " << c.share;
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, GetResImgTable,
    testing::Values(
        // seven stages: 0.90 0.70 0.40 0.20 0.05 0
        StageCase{7, 1.0f, 0}, StageCase{7, 0.90f, 0}, StageCase{7, std::nextafter(0.90f, 0.0f), 1},
        StageCase{7, 0.05f, 4}, StageCase{7, std::nextafter(0.05f, 0.0f), 5}, StageCase{7, 0.0f, 5},
        StageCase{7, -0.1f, 6},
        // thirteen stages: 0.92 0.83 0.72 0.65 0.57 0.50 ...
        StageCase{13, 0.60f, 4}, StageCase{13, 0.57f, 4}, StageCase{13, std::nextafter(0.57f, 0.0f), 5},
        StageCase{13, 0.0f, 11}, StageCase{13, -1.0f, 12},
        // the share is compared as a float: 0.05 is the float nearest to 0.05
        StageCase{10, static_cast<float>(1.0 / 20.0), 7},
        // outside 7..13 there is only the intact block
        StageCase{5, 0.0f, 0}, StageCase{6, 0.3f, 0}, StageCase{14, 0.1f, 0}, StageCase{0, 0.5f, 0}),
    [](const testing::TestParamInfo<StageCase>& info) {
        // "Stages7Share0p899999976": the share to float precision, '.' as p and '-' as Minus.
        char share[32];
        std::snprintf(share, sizeof share, "%.9g", static_cast<double>(info.param.share));
        std::string name = "Stages" + std::to_string(info.param.stages) + "Share";
        for (const char* c = share; *c; ++c) {
            name += *c == '.' ? std::string("p") : *c == '-' ? std::string("Minus") : std::string(1, *c);
        }
        return name;
    });

}  // namespace
