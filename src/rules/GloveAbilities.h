#pragma once
// What each glove does beyond its power: one row per glove, by its place in the shop, and the odds
// of the gloves whose ability is a roll. Rolls are drawn by the caller, each from 0 (included) to
// ROLL_SIDES (excluded), and handed in.
#include "rules/ScConst.h"

namespace rules {

constexpr int ROLL_SIDES = 100;

struct GloveAbility {
    float feverBonusSeconds = 0;  // added to every fever
    float santaAttackRatio = 1;   // times each Santa's damage
    float santaExtraSeconds = 0;  // added to a Santa's stay
    float birdSpawnSpeedUp = 1;   // the wait for the next bird is divided by it
    float itemFactor = 1;         // times the torch's and every attacker's damage
    float feverFactor = 1;        // times the fever's damage factor
    int crushOdds = 0;            // one rub in this many crushes the block; 0 never
    bool lightStrikes = false;    // lightning strikes while its effect shows
    bool sendsGifts = false;      // gold or an attacker every question delay
    bool releasesBats = false;    // a rub may release a bat that strikes
    bool feverCoins = false;      // every fever rub pays a few coins
};

// The row of a glove; the basic glove's outside 0 .. MAX_GLOVE_COUNT - 1.
const GloveAbility& AbilityOf(int glove);

// ---- the question glove's gift ----
constexpr int GIFT_GOLD_CHANCE = 80;  // of ROLL_SIDES
constexpr int GIFT_GOLD_MIN = 5;      // a gold gift is drawn from here
constexpr int GIFT_GOLD_END = 51;     // to here, excluded
bool GiftIsGold(int roll);
// The attacker a gift that is not gold summons, by a second roll.
ScConst::Item GiftAttacker(int roll);

// ---- the witch glove's bats ----
enum class Bat { None, Normal, Special };
Bat BatFor(int roll);
constexpr int SPECIAL_BAT_GOLD = 50;
// A special bat strikes twice as hard as the drawn damage.
int BatDamage(Bat bat, int drawnDamage);

// ---- the golden glove's fever coins ----
constexpr int FEVER_COINS_MIN = 5;
constexpr int FEVER_COINS_END = 10;  // excluded

}  // namespace rules
