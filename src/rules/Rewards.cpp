/*
 * Reward arithmetic without state: 257 gold splits into 2, 5 and 7 coins, and levels 0 and 15 pay
 * 1000 and 2000 for a video.
 */
#include "rules/Rewards.h"

#include "rules/Bands.h"

namespace rules {

CoinSplit SplitCoins(int gold) { return {gold / 100, (gold % 100) / 10, gold % 10}; }

bool BirdCarriesItem(int roll) { return roll >= ITEM_BIRD_ROLL; }

GoldRange BirdGold(float levelMin, float levelMax) {
    return {static_cast<int>(levelMin * BIRD_GOLD_SHARE), static_cast<int>(levelMax * BIRD_GOLD_SHARE)};
}

int AdRewardGold(int level) { return BandOf(level) * REWARD_PER_BAND + REWARD_PER_BAND; }

}  // namespace rules
