// The tutorial hint each early level opens, with the flag that records it.
#include <gtest/gtest.h>

#include "rules/LevelHints.h"

namespace {

// Checks the lookup from a level to its hint in both directions: hinted levels return their flag,
// popup and start delay, the others a null pointer. Null is thus an ordinary answer that a caller
// must test for before reading the hint.
TEST(LevelHints, EachHintedLevelOpensItsPanelAndRecordsItsFlag) {
    const struct {
        int level;
        TutorialFlags::Flag flag;
        ScConst::Popup popup;
        // Hints up to level 6 hold back the start; those from level 11 on do not.
        bool delaysStart;
    } cases[] = {
        {0, TutorialFlags::HOW_TO_PLAY, ScConst::HOW_TO_PLAY, true},
        {1, TutorialFlags::HOW_TO_GET_ITEM, ScConst::HOW_TO_GET_ITEM, true},
        {3, TutorialFlags::HOW_TO_START_FEVER, ScConst::HOW_TO_START_FEVER__1, true},
        {5, TutorialFlags::GET_ITEM__TORCH, ScConst::GET_ITEM__TORCH, true},
        {6, TutorialFlags::OPEN_SHOP, ScConst::OPEN_SHOP, true},
        {11, TutorialFlags::GET_ITEM__SANTA, ScConst::GET_ITEM__SANTA, false},
        {17, TutorialFlags::GET_ITEM__PENGUIN, ScConst::GET_ITEM__PENGUIN, false},
        {23, TutorialFlags::GET_ITEM__SUN, ScConst::GET_ITEM__SUN, false},
    };
    for (const auto& c : cases) {
        const rules::LevelHint* hint = rules::HintFor(c.level);
        // ASSERT leaves the test on null, where EXPECT would go on and dereference the pointer
        // below.
        ASSERT_NE(hint, nullptr) << "level " << c.level;
        EXPECT_EQ(hint->flag, c.flag) << "level " << c.level;
        EXPECT_EQ(hint->popup, c.popup) << "level " << c.level;
        EXPECT_EQ(hint->delaysStart, c.delaysStart) << "level " << c.level;
    }
    // Levels 2, 4, 7, 12 and 24 each directly follow a hinted one, so the match is on the exact
    // level, not on having passed it.
    for (int level : {-1, 2, 4, 7, 12, 24, ScConst::MAX_LEVEL - 1}) {
        EXPECT_EQ(rules::HintFor(level), nullptr) << "level " << level;
    }
}

}  // namespace
