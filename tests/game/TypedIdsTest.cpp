// Each id group is a type of its own: a popup where a flag or a clip is expected does not
// compile, so it can no longer open another panel or play another sound. Checked at compile time;
// the test only names the check in the suite.
#include <gtest/gtest.h>

#include <type_traits>

#include "data/AssetManager.h"
#include "data/ClientData.h"
#include "game/GameManager.h"
#include "popups/PopupManager.h"
#include "rules/ScConst.h"
#include "rules/TutorialFlags.h"

namespace {

// The same name in two groups, with different numbers: the case that made bare ints dangerous.
static_assert(ScConst::GET_ITEM__SANTA == 6 && ClientData::GET_ITEM__SANTA == 4);

static_assert(std::is_invocable_v<decltype(&PopupManager::ShowPopup), PopupManager&, ScConst::Popup>);
static_assert(!std::is_invocable_v<decltype(&PopupManager::ShowPopup), PopupManager&, TutorialFlags::Flag>);
static_assert(!std::is_invocable_v<decltype(&PopupManager::ShowPopup), PopupManager&, ScConst::Clip>);
static_assert(!std::is_invocable_v<decltype(&PopupManager::ShowPopup), PopupManager&, int>);
static_assert(!std::is_invocable_v<decltype(&PopupManager::GetPopup), const PopupManager&, TutorialFlags::Flag>);

static_assert(std::is_invocable_v<decltype(&GameManager::PlayClip), GameManager&, ScConst::Clip, float>);
static_assert(!std::is_invocable_v<decltype(&GameManager::PlayClip), GameManager&, ScConst::Popup, float>);
static_assert(!std::is_invocable_v<decltype(&GameManager::PlayClip), GameManager&, int, float>);
static_assert(!std::is_invocable_v<decltype(&AssetManager::GetClips), const AssetManager&, ScConst::Popup>);

// Flags are set through the controller's private SetFlag; their type refuses the other groups.
static_assert(!std::is_convertible_v<ScConst::Popup, TutorialFlags::Flag>);
static_assert(!std::is_convertible_v<TutorialFlags::Flag, ScConst::Popup>);
static_assert(!std::is_convertible_v<int, TutorialFlags::Flag>);

TEST(TypedIds, IdsStillIndexTheirTables) {
    int perPopup[ScConst::POPUP_COUNT] = {};
    perPopup[ScConst::GET_ITEM__SANTA] = 1;
    EXPECT_EQ(perPopup[6], 1);
    EXPECT_EQ(ScConst::CLIP_COUNT, ScConst::CLIP_SUN + 1);
    EXPECT_EQ(ClientData::ClientDataCount, ClientData::UPGRADE_FEVER + 1);
}

}  // namespace
