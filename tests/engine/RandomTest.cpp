// The random source: integer draws exclude the upper bound, float draws include both ends.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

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
                             const auto bound = [](int v) { return (v < 0 ? "Minus" : "") + std::to_string(v < 0 ? -v : v); };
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

}  // namespace
