// What a rub, a tap and an attacker take off the block, and where the arithmetic cuts to whole
// points: a rounding in the wrong place shows as a point or a fever's worth too many.
#include <gtest/gtest.h>

#include <climits>

#include "rules/RubDamage.h"

namespace {

TEST(RubDamage, RawWorthOfMovesTapsAndDesktopFrames) {
    const struct {
        const char* what;
        int got, expected;
    } cases[] = {
        {"3 px, power 2, sensitivity 1", rules::MoveRubValue(3.0f, 2, 1.0f), 42},
        {"3 px, power 2, sensitivity 4: cut after dividing", rules::MoveRubValue(3.0f, 2, 4.0f), 10},
        {"half a pixel at power 1", rules::MoveRubValue(0.1f, 1, 1.0f), 0},
        {"fever tap, power 3, sensitivity 7", rules::FeverTapValue(3, 7.0f), 4285},
        {"desktop frame, power 3, sensitivity 7", rules::DesktopRubValue(3, 7.0f), 42},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(RubDamage, FeverCutsToWholePointsBeforeTheTorch) {
    const struct {
        int rub;
        float fever, torch;
        int expected;
    } cases[] = {
        {100, 1.0f, 1.0f, 100}, {7, 1.5f, 2.0f, 20},  // 10.5 cut to 10, then doubled; 21 would double first
        {7, 1.5f, 6.0f, 60},    {0, 4.0f, 6.0f, 0},  {3, 0.3f, 2.0f, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules::RubDamage(c.rub, c.fever, c.torch), c.expected)
            << c.rub << " x " << c.fever << " x " << c.torch;
    }
}

TEST(RubDamage, CrushTakesItsShareOfWhatIsLeft) {
    EXPECT_EQ(rules::CrushDamage(1000), 800);
    EXPECT_EQ(rules::CrushDamage(1), 0) << "the last point survives a crush";
    EXPECT_EQ(rules::CrushDamage(0), 0);
}

TEST(RubDamage, AttackersMultiplyTheirFactors) {
    // 3 Santas of 2.5 each, doubled by the glove, at power 4, tripled by the unicorn.
    EXPECT_EQ(rules::SantaDamage(2.5f, 3, 4, 1.0f, 2.0f, 3.0f), 180);
    EXPECT_EQ(rules::SantaDamage(2.5f, 0, 4, 1.0f, 2.0f, 3.0f), 0);
    EXPECT_EQ(rules::SantaDamage(1.0f, 1, 1, 1.75f, 1.0f, 1.0f), 1) << "cut to whole points";
    EXPECT_EQ(rules::AttackerDamage(1.5f, 3, 2.0f, 1.0f), 9);
    EXPECT_EQ(rules::AttackerDamage(0.4f, 1, 1.0f, 1.0f), 0);
}

TEST(RubDamage, HitPointsStayWithinZeroAndTheCap) {
    const struct {
        int hp, damage, expected;
    } cases[] = {
        {100, 30, 70},
        {10, 30, 0},
        {5, INT_MAX, 0},
        {0, -5, 5},
        {rules::MAX_HP, -5, rules::MAX_HP},
        {rules::MAX_HP, INT_MIN, rules::MAX_HP},  // no overflow on the way
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules::HitPointsAfter(c.hp, c.damage), c.expected) << c.hp << " - " << c.damage;
}

}  // namespace
