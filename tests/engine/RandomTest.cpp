// The random source: integer draws exclude the upper bound, float draws include both ends.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"

namespace {

struct IntRange {
    int a;
    int b;
};

class IntDraws : public testing::TestWithParam<IntRange> {};

TEST_P(IntDraws, ReachEveryValueFromAUpToButNotIncludingB) {
    const auto [a, b] = GetParam();
    eng::Random random(42);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        const int v = random.Range(a, b);
        ASSERT_GE(v, a);
        ASSERT_LT(v, b);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(b - a));
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntDraws,
                         testing::Values(IntRange{0, 1}, IntRange{0, 2}, IntRange{-3, 3}, IntRange{5, 9},
                                         IntRange{-2, -1}, IntRange{100, 117}),
                         [](const auto& info) {
                             const auto bound = [](int v) {
                                 return (v < 0 ? "Minus" : "") + std::to_string(v < 0 ? -v : v);
                             };
                             return "From" + bound(info.param.a) + "To" + bound(info.param.b);
                         });

TEST(RandomDraws, EmptyIntegerRangeGivesItsLowerBound) {
    eng::Random random(3);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(-7, -7), -7);
    EXPECT_EQ(random.Range(4, 2), 4);
}

TEST(RandomDraws, FloatDrawsStayInsideTheClosedRange) {
    const struct {
        float a;
        float b;
    } cases[] = {{0.0f, 1.0f}, {-2.5f, 3.0f}, {10.0f, 10.5f}};
    eng::Random random(5);
    for (const auto& c : cases) {
        float lowest = c.b;
        float highest = c.a;
        for (int i = 0; i < 20000; ++i) {
            const float v = random.Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LE(v, c.b);
            lowest = std::fmin(lowest, v);
            highest = std::fmax(highest, v);
        }
        const float span = c.b - c.a;
        EXPECT_LT(lowest - c.a, span * 0.01f);
        EXPECT_LT(c.b - highest, span * 0.01f);
    }
}

TEST(RandomDraws, BothEndsOfAFloatRangeAreReachable) {
    eng::Random random(9);
    EXPECT_EQ(random.Range(1.0f, 1.0f), 1.0f);
    // A range one step wide: each end is the nearest float to half the draws.
    const float a = 1.0f;
    const float b = std::nextafter(a, 2.0f);
    bool sawA = false;
    bool sawB = false;
    for (int i = 0; i < 200; ++i) {
        const float v = random.Range(a, b);
        ASSERT_TRUE(v == a || v == b) << v;
        sawA = sawA || v == a;
        sawB = sawB || v == b;
    }
    EXPECT_TRUE(sawA);
    EXPECT_TRUE(sawB);
}

TEST(RandomDraws, SameSeedSameSequence) {
    eng::Random first(2024);
    eng::Random second(2024);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(first.Range(0, 1000), second.Range(0, 1000));
        ASSERT_EQ(first.Range(0.0f, 1.0f), second.Range(0.0f, 1.0f));
    }
}

// The generator's raw output against the numbers its reference publishes for seed 42, stream 54:
// a wrong constant or shift shows here before it shows as a subtly different game.
TEST(RandomDraws, RawOutputMatchesTheReferenceGenerator) {
    eng::Random random(42, 54);
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t e : expected) EXPECT_EQ(random.Next(), e);
}

// The mappings are pinned too: a seed must give these draws on every machine and library, so a
// replay recorded anywhere plays the same game.
TEST(RandomDraws, SeededDrawsAreTheSameEverywhere) {
    eng::Random random(7);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(random.Range(0, 100));
    std::vector<float> floats;
    for (int i = 0; i < 3; ++i) floats.push_back(random.Range(-100.0f, 100.0f));
    EXPECT_EQ(ints, (std::vector<int>{64, 42, 9, 71, 72, 49}));
    EXPECT_EQ(floats, (std::vector<float>{62.9408531f, 52.8838921f, 9.97182369f}));
}

TEST(RandomDraws, WidestIntegerRangeStaysInsideIt) {
    eng::Random random(11);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        sawNegative = sawNegative || v < 0;
        sawPositive = sawPositive || v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

}  // namespace
