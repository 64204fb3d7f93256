// Each glove's row of abilities, and the rolls of the gloves whose ability is a chance.
#include <gtest/gtest.h>

#include "rules/GloveAbilities.h"

namespace {

// Compares the gloves' ability rows field by field, then drives the chance abilities with fixed
// rolls. The roll is a parameter of the rule, so the tests can name the exact number at which an
// outcome changes and nothing random is involved.
TEST(GloveAbilities, EachGloveHasItsOwnRow) {
    const struct {
        int glove;
        // A glove that leaves a value alone holds 0 where seconds are added and 1 where a factor
        // multiplies; a 0 in a factor column would wipe out the product.
        float feverBonus, santaRatio, santaExtra, spawnSpeedUp, item, fever;
        int crushOdds;
        bool light, gifts, bats, coins;
    } cases[] = {
        {ScConst::GLOVE_BASIC, 0, 1, 0, 1, 1, 1, 0, false, false, false, false},
        {ScConst::GLOVE_STAR, 7, 1, 0, 1, 1, 1, 0, false, false, false, false},
        {ScConst::GLOVE_SANTA, 0, 2, 5, 1, 1, 1, 0, false, false, false, false},
        {ScConst::GLOVE_WITCH, 0, 1, 0, 1, 1, 1, 0, false, false, true, false},
        {ScConst::GLOVE_CRUSHER, 0, 1, 0, 1, 1, 1, 1000, false, false, false, false},
        {ScConst::GLOVE_GOLDEN, 0, 1, 0, 1, 1, 1, 0, false, false, false, true},
        {ScConst::GLOVE_LIGHT, 0, 1, 0, 1, 1, 1, 0, true, false, false, false},
        {ScConst::GLOVE_QUESTION, 0, 1, 0, 1, 1, 1, 0, false, true, false, false},
        {ScConst::GLOVE_SNACK, 0, 1, 0, 10, 1, 1, 0, false, false, false, false},
        {ScConst::GLOVE_UNICORN, 0, 1, 0, 1, 3, 2, 0, false, false, false, false},
        {-1, 0, 1, 0, 1, 1, 1, 0, false, false, false, false},  // outside the shop: the basic glove's
        {ScConst::MAX_GLOVE_COUNT, 0, 1, 0, 1, 1, 1, 0, false, false, false, false},
    };
    for (const auto& c : cases) {
        const rules::GloveAbility& a = rules::AbilityOf(c.glove);
        // Plain equality is enough for these numbers because they are small whole values, which a
        // float holds exactly.
        EXPECT_EQ(a.feverBonusSeconds, c.feverBonus) << c.glove;
        EXPECT_EQ(a.santaAttackRatio, c.santaRatio) << c.glove;
        EXPECT_EQ(a.santaExtraSeconds, c.santaExtra) << c.glove;
        EXPECT_EQ(a.birdSpawnSpeedUp, c.spawnSpeedUp) << c.glove;
        EXPECT_EQ(a.itemFactor, c.item) << c.glove;
        EXPECT_EQ(a.feverFactor, c.fever) << c.glove;
        EXPECT_EQ(a.crushOdds, c.crushOdds) << c.glove;
        EXPECT_EQ(a.lightStrikes, c.light) << c.glove;
        EXPECT_EQ(a.sendsGifts, c.gifts) << c.glove;
        EXPECT_EQ(a.releasesBats, c.bats) << c.glove;
        EXPECT_EQ(a.feverCoins, c.coins) << c.glove;
    }
}

TEST(GloveAbilities, TheQuestionGiftByItsRolls) {
    // Gold takes rolls 0 to 79 and 80 is the first without it, so an even roll of 0 to 99 gives
    // gold four times in five.
    EXPECT_TRUE(rules::GiftIsGold(0));
    EXPECT_TRUE(rules::GiftIsGold(79));
    EXPECT_FALSE(rules::GiftIsGold(80));
    // Both edges of each range are listed: 0 to 54 is a Santa, 55 to 89 a penguin, 90 to 99 a sun,
    // or 55, 35 and 10 rolls in a hundred. Moving one cut changes the odds of two attackers.
    const struct {
        int roll;
        ScConst::Item attacker;
    } cases[] = {{0, ScConst::SANTA},    {54, ScConst::SANTA}, {55, ScConst::PENGUIN},
                 {89, ScConst::PENGUIN}, {90, ScConst::SUN},   {99, ScConst::SUN}};
    for (const auto& c : cases) EXPECT_EQ(rules::GiftAttacker(c.roll), c.attacker) << c.roll;
}

TEST(GloveAbilities, TheWitchBatByItsRoll) {
    // One roll settles both whether a bat comes and which kind: 0 is special, 1 to 9 normal, 10
    // and up none.
    const struct {
        int roll;
        rules::Bat bat;
        // With a base of 100 the damage reads as a percentage: a special bat doubles it, a normal
        // one keeps it.
        int damageOf100;
    } cases[] = {{0, rules::Bat::Special, 200},
                 {1, rules::Bat::Normal, 100},
                 {9, rules::Bat::Normal, 100},
                 {10, rules::Bat::None, 0},
                 {99, rules::Bat::None, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(rules::BatFor(c.roll), c.bat) << c.roll;
        // The result of BatFor goes straight into BatDamage, so None has to be accepted there and
        // give 0.
        EXPECT_EQ(rules::BatDamage(rules::BatFor(c.roll), 100), c.damageOf100) << c.roll;
    }
}

}  // namespace
