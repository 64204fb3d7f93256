/*
 * Holds the ability table and turns rolls handed in by the caller into gifts and bats. Nothing
 * here draws a number or keeps state, so equal rolls give equal results.
 */
#include "rules/GloveAbilities.h"

#include <array>

namespace rules {

namespace {

constexpr int SANTA_GIFT_CHANCE = 55;   // of ROLL_SIDES; the penguin has the next share
constexpr int PENGUIN_GIFT_BELOW = 90;  // and the sun the rest
constexpr int BAT_CHANCE = 10;          // of ROLL_SIDES; the roll 0 is the special bat
constexpr int CRUSH_ODDS = 1000;

// Filled at compile time. A field not set here keeps its neutral default, so the basic glove's row
// changes nothing.
constexpr std::array<GloveAbility, ScConst::MAX_GLOVE_COUNT> ABILITIES = [] {
    std::array<GloveAbility, ScConst::MAX_GLOVE_COUNT> a{};
    a[ScConst::GLOVE_STAR].feverBonusSeconds = 7;
    a[ScConst::GLOVE_SANTA].santaAttackRatio = 2;
    a[ScConst::GLOVE_SANTA].santaExtraSeconds = 5;
    a[ScConst::GLOVE_WITCH].releasesBats = true;
    a[ScConst::GLOVE_CRUSHER].crushOdds = CRUSH_ODDS;
    a[ScConst::GLOVE_GOLDEN].feverCoins = true;
    a[ScConst::GLOVE_LIGHT].lightStrikes = true;
    a[ScConst::GLOVE_QUESTION].sendsGifts = true;
    a[ScConst::GLOVE_SNACK].birdSpawnSpeedUp = 10;
    a[ScConst::GLOVE_UNICORN].itemFactor = 3;
    a[ScConst::GLOVE_UNICORN].feverFactor = 2;
    return a;
}();

}  // namespace

const GloveAbility& AbilityOf(int glove) {
    const bool known = glove >= 0 && glove < ScConst::MAX_GLOVE_COUNT;
    return ABILITIES[static_cast<std::size_t>(known ? glove : ScConst::GLOVE_BASIC)];
}

bool GiftIsGold(int roll) { return roll < GIFT_GOLD_CHANCE; }

// The thresholds are cumulative, so their order matters: 0 to 54 is Santa, 55 to 89 the penguin,
// 90 to 99 the sun.
ScConst::Item GiftAttacker(int roll) {
    if (roll < SANTA_GIFT_CHANCE) return ScConst::SANTA;
    if (roll < PENGUIN_GIFT_BELOW) return ScConst::PENGUIN;
    return ScConst::SUN;
}

// Of a hundred rolls, 0 gives the special bat, 1 to 9 a normal one and the other ninety none.
Bat BatFor(int roll) {
    if (roll >= BAT_CHANCE) return Bat::None;
    return roll == 0 ? Bat::Special : Bat::Normal;
}

int BatDamage(Bat bat, int drawnDamage) {
    switch (bat) {
        case Bat::None: return 0;
        case Bat::Normal: return drawnDamage;
        case Bat::Special: return 2 * drawnDamage;
    }
    return 0;
}

}  // namespace rules
