#pragma once
// What the player is paid: the coins a gold reward flies as, a bird's reward, and a watched
// video's gold.
namespace rules {

// A gold reward flies as coins of three worths, at most nine of the smaller two.
struct CoinSplit {
    int hundreds, tens, ones;
};
constexpr int COIN_WORTHS[] = {100, 10, 1};
CoinSplit SplitCoins(int gold);

// A bird carries an item (once any item has been found) on a roll of ITEM_BIRD_ROLL or more out
// of 100, else gold drawn from the share of the level's bird-gold range.
constexpr int ITEM_BIRD_ROLL = 95;
constexpr float BIRD_GOLD_SHARE = 0.5f;
bool BirdCarriesItem(int roll);
struct GoldRange {
    int min, end;  // end excluded
};
GoldRange BirdGold(float levelMin, float levelMax);

// A watched video pays more in each scenery band.
constexpr int REWARD_PER_BAND = 1000;
int AdRewardGold(int level);

}  // namespace rules
