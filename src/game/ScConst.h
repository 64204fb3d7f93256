#pragma once
// The small integers by which the game names its levels, gloves, items, creatures, popups, sound
// clips, shop tabs and shop-slot states, and the level counts every table is cut by. Identifiers in
// a group are dense from 0: they index arrays.
#include <cstdint>

class ScConst {
public:
    ScConst() = delete;

    // ---- levels and gloves ----
    static constexpr std::int32_t MAX_LEVEL = 90;
    static constexpr std::int32_t MAX_GLOVE_COUNT = 10;
    static constexpr std::int32_t MAX_ITEM_COUNT = 5;  // TORCH .. GOLD

    // ---- how the levels are cut: scenery bands and rub-effect sets ----
    static constexpr std::int32_t LEVELS_PER_BAND = 15;  // background, sky, ad creature, video reward
    static constexpr std::int32_t BAND_COUNT = MAX_LEVEL / LEVELS_PER_BAND;
    static constexpr std::int32_t LEVELS_PER_RUB_EFFECT = 30;
    static constexpr std::int32_t RUB_EFFECT_COUNT = MAX_LEVEL / LEVELS_PER_RUB_EFFECT;
    static constexpr std::int32_t RUB_CLIP_CHOICES = 5;  // a rub sound picks one of the first five clips

    // ---- gloves, by their place in the shop; most have an ability of their own ----
    static constexpr std::int32_t GLOVE_BASIC = 0;
    static constexpr std::int32_t GLOVE_STAR = 1;
    static constexpr std::int32_t GLOVE_SANTA = 2;
    static constexpr std::int32_t GLOVE_WITCH = 3;
    static constexpr std::int32_t GLOVE_CRUSHER = 4;
    static constexpr std::int32_t GLOVE_GOLDEN = 5;
    static constexpr std::int32_t GLOVE_LIGHT = 6;
    static constexpr std::int32_t GLOVE_QUESTION = 7;
    static constexpr std::int32_t GLOVE_SNACK = 8;
    static constexpr std::int32_t GLOVE_UNICORN = 9;

    // ---- items, also the reward kinds of birds and ads ----
    static constexpr std::int32_t TORCH = 0;
    static constexpr std::int32_t SANTA = 1;
    static constexpr std::int32_t PENGUIN = 2;
    static constexpr std::int32_t SUN = 3;
    static constexpr std::int32_t GOLD = 4;  // a reward kind, not a usable item

    // ---- shop tabs and slot states ----
    static constexpr std::int32_t SHOP_HAND = 0;
    static constexpr std::int32_t SHOP_ITEM = 1;
    static constexpr std::int32_t SHOP_STAT = 2;  // no screen selects it
    static constexpr std::int32_t BUY = 0;
    static constexpr std::int32_t EQUIP = 1;
    static constexpr std::int32_t USE = 2;

    // ---- creatures ----
    static constexpr std::int32_t BIRD = 0;
    static constexpr std::int32_t BEAR = 1;
    static constexpr std::int32_t CHICKEN = 2;
    static constexpr std::int32_t CITRUS = 3;
    static constexpr std::int32_t CLOUD = 4;
    static constexpr std::int32_t ICECREAM = 5;
    static constexpr std::int32_t SNOWMAN = 6;

    // ---- side a creature enters from ----
    static constexpr std::int32_t LEFT = 0;   // enters at the left edge, travels right
    static constexpr std::int32_t RIGHT = 1;  // enters at the right edge, travels left

    // ---- the two states of a tutorial flag ----
    static constexpr const char* NOT = "0";
    static constexpr const char* CLEAR = "1";

    // ---- popups ----
    static constexpr std::int32_t HOW_TO_PLAY = 0;
    static constexpr std::int32_t HOW_TO_GET_ITEM = 1;
    static constexpr std::int32_t HOW_TO_START_FEVER__1 = 2;
    static constexpr std::int32_t HOW_TO_START_FEVER__2 = 3;
    static constexpr std::int32_t GET_ITEM__TORCH = 4;
    static constexpr std::int32_t OPEN_SHOP = 5;
    static constexpr std::int32_t GET_ITEM__SANTA = 6;
    static constexpr std::int32_t UPGRADE_FEVER = 7;
    static constexpr std::int32_t BUY_POPUP = 8;
    static constexpr std::int32_t GET_ITEM__PENGUIN = 9;
    static constexpr std::int32_t GET_ITEM__SUN = 10;
    static constexpr std::int32_t ADS = 11;
    static constexpr std::int32_t NOT_ENOUGH_GOLD = 12;
    static constexpr std::int32_t SETTING = 13;
    static constexpr std::int32_t RESET = 14;
    static constexpr std::int32_t POPUP_COUNT = 15;

    // ---- sound clips ----
    static constexpr std::int32_t CLIP_ADS = 0;
    static constexpr std::int32_t CLIP_BIRD = 1;
    static constexpr std::int32_t CLIP_BTN = 2;
    static constexpr std::int32_t CLIP_BUY = 3;
    static constexpr std::int32_t CLIP_CLEAR = 4;
    static constexpr std::int32_t CLIP_DOOR_OPEN = 5;
    static constexpr std::int32_t CLIP_FEVER = 6;
    static constexpr std::int32_t CLIP_FIRE = 7;
    static constexpr std::int32_t CLIP_GOLD = 8;
    static constexpr std::int32_t CLIP_PENGUIN = 9;
    static constexpr std::int32_t CLIP_POPUP_CLOSE = 10;
    static constexpr std::int32_t CLIP_POPUP_OPEN = 11;
    static constexpr std::int32_t CLIP_POPUP_SET = 12;
    static constexpr std::int32_t CLIP_SANTA = 13;
    static constexpr std::int32_t CLIP_SUN = 14;
    static constexpr std::int32_t CLIP_COUNT = 15;
};
