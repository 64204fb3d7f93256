#pragma once
// The small integers by which the game names its levels, gloves, items, creatures, popups, sound
// clips, shop tabs and shop-slot states, and the level counts every table is cut by. Identifiers in
// a group are dense from 0: they index arrays. Each group is an enum of its own, so an id of one
// group handed where another is expected (a popup for a clip) fails to compile instead of opening
// the wrong panel; the enumerators still convert to int where they index a table.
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
    enum Glove : std::int32_t {
        GLOVE_BASIC = 0,
        GLOVE_STAR = 1,
        GLOVE_SANTA = 2,
        GLOVE_WITCH = 3,
        GLOVE_CRUSHER = 4,
        GLOVE_GOLDEN = 5,
        GLOVE_LIGHT = 6,
        GLOVE_QUESTION = 7,
        GLOVE_SNACK = 8,
        GLOVE_UNICORN = 9,
    };

    // ---- items, also the reward kinds of birds and ads ----
    enum Item : std::int32_t {
        TORCH = 0,
        SANTA = 1,
        PENGUIN = 2,
        SUN = 3,
        GOLD = 4,  // a reward kind, not a usable item
    };

    // ---- shop tabs and slot states ----
    enum ShopTab : std::int32_t {
        SHOP_HAND = 0,
        SHOP_ITEM = 1,
        SHOP_STAT = 2,  // no screen selects it
    };
    enum SlotState : std::int32_t {
        BUY = 0,
        EQUIP = 1,
        USE = 2,
    };

    // ---- creatures ----
    enum Creature : std::int32_t {
        BIRD = 0,
        BEAR = 1,
        CHICKEN = 2,
        CITRUS = 3,
        CLOUD = 4,
        ICECREAM = 5,
        SNOWMAN = 6,
    };
    static constexpr std::int32_t CREATURE_COUNT = SNOWMAN + 1;

    // ---- side a creature enters from ----
    enum Side : std::int32_t {
        LEFT = 0,   // enters at the left edge, travels right
        RIGHT = 1,  // enters at the right edge, travels left
    };

    // ---- the two states of a tutorial flag ----
    static constexpr const char* NOT = "0";
    static constexpr const char* CLEAR = "1";

    // ---- popups ----
    enum Popup : std::int32_t {
        HOW_TO_PLAY = 0,
        HOW_TO_GET_ITEM = 1,
        HOW_TO_START_FEVER__1 = 2,
        HOW_TO_START_FEVER__2 = 3,
        GET_ITEM__TORCH = 4,
        OPEN_SHOP = 5,
        GET_ITEM__SANTA = 6,
        UPGRADE_FEVER = 7,
        BUY_POPUP = 8,
        GET_ITEM__PENGUIN = 9,
        GET_ITEM__SUN = 10,
        ADS = 11,
        NOT_ENOUGH_GOLD = 12,
        SETTING = 13,
        RESET = 14,
    };
    static constexpr std::int32_t POPUP_COUNT = RESET + 1;

    // ---- sound clips ----
    enum Clip : std::int32_t {
        CLIP_ADS = 0,
        CLIP_BIRD = 1,
        CLIP_BTN = 2,
        CLIP_BUY = 3,
        CLIP_CLEAR = 4,
        CLIP_DOOR_OPEN = 5,
        CLIP_FEVER = 6,
        CLIP_FIRE = 7,
        CLIP_GOLD = 8,
        CLIP_PENGUIN = 9,
        CLIP_POPUP_CLOSE = 10,
        CLIP_POPUP_OPEN = 11,
        CLIP_POPUP_SET = 12,
        CLIP_SANTA = 13,
        CLIP_SUN = 14,
    };
    static constexpr std::int32_t CLIP_COUNT = CLIP_SUN + 1;
};
