#pragma once
// The nine tutorial flags by their place in the flags file: which hint panels the player has
// dismissed and which items have been introduced. They are a group apart from the popups of
// ScConst, whose names they share with other numbers (GET_ITEM__SANTA is flag 4 and popup 6), so
// a popup handed where a flag is expected fails to compile.
#include <cstdint>

class TutorialFlags {
public:
    TutorialFlags() = delete;

    enum Flag : std::int32_t {
        HOW_TO_PLAY = 0,
        HOW_TO_GET_ITEM = 1,
        HOW_TO_START_FEVER = 2,
        GET_ITEM__TORCH = 3,
        GET_ITEM__SANTA = 4,
        GET_ITEM__PENGUIN = 5,
        GET_ITEM__SUN = 6,
        OPEN_SHOP = 7,
        UPGRADE_FEVER = 8,
    };
    static constexpr std::int32_t COUNT = UPGRADE_FEVER + 1;
};
