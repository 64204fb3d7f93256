// An item's cooldown overlay, and a Santa's stay.
#include <gtest/gtest.h>

#include <cmath>

#include "rules/Cooldowns.h"

namespace {

TEST(Cooldowns, TheOverlayEmptiesAtItsRateAndRefusesPressesUntilAlmostEmpty) {
    EXPECT_EQ(rules::CooldownSeconds(2.9f), 2);
    EXPECT_FLOAT_EQ(rules::CooldownRate(4), 0.25f);
    EXPECT_TRUE(std::isinf(rules::CooldownRate(0)));
    const struct {
        float fill, rate, dt, expected;
    } cases[] = {
        {1.0f, 0.25f, 1.0f, 0.75f},   {0.1f, 0.25f, 1.0f, 0.0f},  // never below empty
        {1.0f, INFINITY, 0.0f, 0.0f},  // a zero delay empties at once, even in a frame of no time
        {1.0f, INFINITY, 0.5f, 0.0f}, {0.5f, 0.25f, 0.0f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(rules::CooldownFillAfter(c.fill, c.rate, c.dt), c.expected) << c.fill << " at " << c.rate;
    }
    EXPECT_TRUE(rules::IsCoolingDown(rules::COOLDOWN_GUARD));
    EXPECT_FALSE(rules::IsCoolingDown(0.0099f));
    EXPECT_FALSE(rules::IsCoolingDown(0.0f));
}

TEST(Cooldowns, ASantaStaysItsTunedSecondsPlusTheGlovesWhole) {
    EXPECT_EQ(rules::SantaStaySeconds(10, 0.0f), 10);
    EXPECT_EQ(rules::SantaStaySeconds(10, 5.0f), 15);
    EXPECT_EQ(rules::SantaStaySeconds(10, 0.5f), 10);
}

}  // namespace
