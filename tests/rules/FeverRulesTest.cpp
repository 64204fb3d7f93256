// The fever gauge, the fever's length and the two damage factors.
#include <gtest/gtest.h>

#include "rules/Fever.h"

namespace {

// Pins the fever arithmetic with literal numbers: the factors, the fever's length, and the gauge
// that rubbing fills and the tick drains. The functions take their state as arguments, so the
// cases need no set-up and can run in any order.
TEST(FeverRules, FactorsInAndOutOfFeverAndWithTheTorch) {
    EXPECT_FLOAT_EQ(rules::FeverFactorRange(false).min, 1.5f);
    EXPECT_FLOAT_EQ(rules::FeverFactorRange(false).max, 2.0f);
    EXPECT_FLOAT_EQ(rules::FeverFactorRange(true).min, 3.0f);
    EXPECT_FLOAT_EQ(rules::FeverFactorRange(true).max, 4.0f);
    // Out of fever the drawn factor and the glove are both ignored and the result is 1; in fever
    // they multiply, 1.5 x 2 = 3.
    const struct {
        bool on;
        float drawn, glove, expected;
    } fever[] = {{false, 3.5f, 2.0f, 1.0f}, {true, 3.5f, 1.0f, 3.5f}, {true, 1.5f, 2.0f, 3.0f}};
    for (const auto& c : fever) EXPECT_FLOAT_EQ(rules::FeverFactor(c.on, c.drawn, c.glove), c.expected) << c.on;
    EXPECT_FLOAT_EQ(rules::TorchFactor(false, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(rules::TorchFactor(true, 1.0f), 2.0f);
    EXPECT_FLOAT_EQ(rules::TorchFactor(true, 3.0f), 6.0f) << "the unicorn triples the torch";
    // The glove's bonus is added to a base of 5 seconds: 5 + 7 = 12.
    EXPECT_FLOAT_EQ(rules::FeverLength(0.0f), 5.0f);
    EXPECT_FLOAT_EQ(rules::FeverLength(7.0f), 12.0f);
}

TEST(FeverRules, TheGaugeGainsWhileRubbingAndDrainsInTheTick) {
    // Both results start from the same gauge and are not chained: 1.0 drains to 1.0 - 5 x 0.1 =
    // 0.5, not from 1.09. With a drain of 5 a rub adds only 0.09 to a gauge of 0 or 1, but the
    // full 0.1 at -1 or without a drain.
    const struct {
        float gauge, dt, drain, afterRub, afterDrain;
    } cases[] = {
        {0.0f, 0.1f, 5.0f, 0.09f, 0.0f},  // an empty gauge is not drained below zero
        {1.0f, 0.1f, 5.0f, 1.09f, 0.5f},
        {-1.0f, 0.1f, 5.0f, -0.9f, -1.0f},  // nothing to drain from
        {9.99f, 0.1f, 0.0f, 10.09f, 9.99f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(rules::GaugeAfterRub(c.gauge, c.dt, c.drain), c.afterRub, 1e-5f) << c.gauge;
        EXPECT_NEAR(rules::GaugeAfterDrain(c.gauge, c.dt, c.drain), c.afterDrain, 1e-5f) << c.gauge;
    }
    EXPECT_FALSE(rules::GaugeIsFull(9.999f));
    EXPECT_TRUE(rules::GaugeIsFull(rules::GAUGE_FULL));
    EXPECT_FLOAT_EQ(rules::GaugeShare(rules::GAUGE_FULL / 2), 0.5f);
}

}  // namespace
