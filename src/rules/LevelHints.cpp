#include "rules/LevelHints.h"

#include <array>

namespace rules {

namespace {

// The item hints open while the level runs: an attacker appears on its own first level.
constexpr std::array<LevelHint, 8> LEVEL_HINTS{{
    {0, TutorialFlags::HOW_TO_PLAY, ScConst::HOW_TO_PLAY, true},
    {1, TutorialFlags::HOW_TO_GET_ITEM, ScConst::HOW_TO_GET_ITEM, true},
    {3, TutorialFlags::HOW_TO_START_FEVER, ScConst::HOW_TO_START_FEVER__1, true},
    {5, TutorialFlags::GET_ITEM__TORCH, ScConst::GET_ITEM__TORCH, true},
    {6, TutorialFlags::OPEN_SHOP, ScConst::OPEN_SHOP, true},
    {11, TutorialFlags::GET_ITEM__SANTA, ScConst::GET_ITEM__SANTA, false},
    {17, TutorialFlags::GET_ITEM__PENGUIN, ScConst::GET_ITEM__PENGUIN, false},
    {23, TutorialFlags::GET_ITEM__SUN, ScConst::GET_ITEM__SUN, false},
}};

}  // namespace

const LevelHint* HintFor(int level) {
    for (const LevelHint& hint : LEVEL_HINTS) {
        if (hint.level == level) return &hint;
    }
    return nullptr;
}

}  // namespace rules
