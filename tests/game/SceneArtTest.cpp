// Every picture and sound the scenes ask for while they are built and played is in the generated
// catalogue. The paths are recorded as the content asks for them, so a new one is checked the
// day it is written, with no list to keep.
#include <set>
#include <string>

#include "GameFixture.h"
#include "content/Content.h"
#include "engine/Resources.h"
#include "popups/PopupManager.h"
#include "rules/ScConst.h"
#include "shop/ShopManager.h"

namespace {

class SceneArtTest : public GameFixture {};

TEST_F(SceneArtTest, EveryPathTheScenesAskForIsInTheCatalogue) {
    SeeAllTutorials();
    recordLookups = true;
    Start();
    for (int kind = 0; kind < ScConst::CREATURE_COUNT; ++kind) Game().CreateCreature(kind, -1);
    for (int item : {ScConst::SANTA, ScConst::PENGUIN, ScConst::SUN}) Game().CreateItem(item);
    Seconds(2.0f);
    for (int n = 0; n < ScConst::POPUP_COUNT; ++n) {
        PopupManager::gPopupManager->ShowPopup(static_cast<ScConst::Popup>(n));
        Frames(2);
    }
    PopupManager::gPopupManager->ClosePopup();
    ShopManager::gShopManager->ShowShop();
    Seconds(1.0f);
    for (const char* scene : {"Title", content::StartScene()}) {
        world->LoadScene(scene);
        Seconds(1.0f);
    }

    const eng::Resources& resources = world->GetResources();
    const std::set<std::string, std::less<>>& asked = resources.Lookups();
    // Far more than any scene alone: a recording that stopped working would show here.
    EXPECT_GT(asked.size(), 300u);
    for (const std::string& path : asked) {
        // The ice is looked up over its whole grid of stages, absent ones included; the catalogue
        // test pins which stages exist.
        if (path.rfind("Prefabs/", 0) == 0) continue;
        EXPECT_TRUE(resources.Exists(path)) << path << " is asked for but not generated";
    }
}

}  // namespace
