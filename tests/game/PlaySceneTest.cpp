// The play scene holds every object the play controller looks up, each found first by its name
// and carrying the part the controller takes from it.
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "items/ItemManager.h"
#include "scenery/Artic.h"
#include "scenery/Cloud.h"
#include "scenery/Wave.h"

namespace {

using Check = std::function<bool(const eng::Object&)>;

// Builds the checks for the table of scene names below, which the first test walks from the play
// controller's own object. The fold asks for each listed component in turn and stops at the first
// one missing, so an object passes only with all of them. The other tests start the scene from
// different stores and compare the level, gold, glove and volumes it loads.
template <class... Parts>
Check Has() {
    return [](const eng::Object& o) { return ((o.GetComponent<Parts>() != nullptr) && ...); };
}

// One name with the test its object must pass. A wrong object that shares the name and is found
// first is noticed when it lacks the expected parts.
struct Lookup {
    std::string name;
    Check check;
};

// Gives 36 entries: 24 single names, then three kinds for each of the indices 0 and 1, and two
// kinds for each of 0 to 2. A component the controller starts to take from an object belongs in
// that object's entry here.
std::vector<Lookup> Lookups() {
    std::vector<Lookup> list = {
        {"BGM", Has<eng::AudioSource>()},
        {"SFX", Has<eng::AudioSource>()},
        {"RUB", Has<eng::AudioSource>()},
        {"FEVER", Has<eng::AudioSource>()},
        {"UI", Has<eng::Canvas>()},
        {"imgSkyBackground", Has<eng::Image>()},
        {"btnLeaderboard", Has<eng::Button>()},
        {"btnSetting", Has<eng::Button, eng::Canvas>()},
        {"btnShop", Has<eng::Button>()},
        {"Gold", Has<eng::Canvas>()},
        {"imgMainGold", Has<eng::Image, eng::Animator>()},
        {"Camera", Has<eng::Camera>()},
        {"txName", Has<eng::Text>()},
        {"txLevel", Has<eng::Text, eng::Animator>()},
        {"txScore", Has<eng::Text>()},
        {"txGold", Has<eng::Text>()},
        {"imgHand", Has<eng::Image>()},
        {"imgTorch", Has<eng::Image>()},
        {"imgIcePrev", Has<eng::Image, eng::Animator>()},
        {"imgIceNext", Has<eng::Image>()},
        {"feverSlider", Has<eng::Slider>()},
        {"Fadeout", Has<eng::CanvasGroup>()},
        {"pfCurtain", Has<eng::Image>()},
        {"pfFeverTouch", Has<eng::Image>()},
    };
    for (int i = 0; i < 2; ++i) {
        list.push_back({"imgBackground_" + std::to_string(i), Has<eng::Image>()});
        list.push_back({"imgForeground_" + std::to_string(i), Has<eng::Image>()});
        list.push_back({"imgArtic_" + std::to_string(i), Has<eng::Image, Artic>()});
    }
    for (int i = 0; i < 3; ++i) {
        list.push_back({"imgWave_" + std::to_string(i), Has<eng::Image, Wave>()});
        list.push_back({"imgCloud_" + std::to_string(i), Has<eng::Image, Cloud>()});
    }
    return list;
}

class PlaySceneTest : public GameFixture {};

// Lookups start from the controller's object, as the test is about what a search from there meets
// first. The order of objects in the scene therefore matters as much as their presence.
TEST_F(PlaySceneTest, EveryLookedUpNameLandsOnItsObject) {
    Start();
    const eng::Object& game = Game().GetObject();
    EXPECT_NE(game.GetComponent<ItemManager>(), nullptr) << "the item manager sits beside the play controller";
    for (const Lookup& l : Lookups()) {
        const eng::Object* found = game.Find(l.name);
        // A missing object ends the test here, because the next line dereferences it.
        ASSERT_NE(found, nullptr) << l.name;
        EXPECT_TRUE(l.check(*found)) << l.name << " lacks the part the controller takes";
    }
    const eng::Object* hand = game.Find("imgHand");
    for (int i = 0; i < 10; ++i) {
        const eng::Object* eff = hand->Find("eff_" + std::to_string(i));
        ASSERT_NE(eff, nullptr) << "eff_" << i;
        // The parent chain is checked as well as the name, so an effect of that name outside the
        // hand would fail.
        EXPECT_TRUE(eff->IsDescendantOf(*hand));
    }
    // Two objects are called imgTorch: this one on the hand and the picture inside the first item
    // button. The search from the controller has to reach the hand's first, while the button's is
    // looked up from the button itself.
    EXPECT_TRUE(game.Find("imgTorch")->IsDescendantOf(*hand)) << "the torch follows the hand";
    const ItemManager& items = *game.GetComponent<ItemManager>();
    const char* pictures[] = {"imgTorch", "imgSanta", "imgPenguin", "imgSun"};
    for (std::size_t i = 0; i < 4; ++i) {
        const eng::Object* button = game.Find("btnItem_" + std::to_string(i));
        ASSERT_NE(button, nullptr) << i;
        // The manager's arrays must follow the order of the buttons: index 0 is the torch, then
        // Santa, penguin and sun. A swapped pair would show one item and use another.
        EXPECT_EQ(items.btnItem[i], button->GetComponent<eng::Button>()) << i;
        EXPECT_EQ(items.imgItem[i], button->Find(pictures[i])->GetComponent<eng::Image>()) << i;
        EXPECT_NE(button->Find(pictures[i])->GetComponent<eng::Animator>(), nullptr)
            << "it plays \"action\" while cooling";
        ASSERT_NE(items.imgCoolTime[i], nullptr) << i;
        // The cooldown is shown through fillAmount, which needs a filled image.
        EXPECT_EQ(items.imgCoolTime[i]->type, eng::Image::Type::Filled) << i;
        EXPECT_NE(items.txItemCount[i], nullptr) << i;
    }
    // Catches lookups that the controller makes but the table above does not list, since a miss
    // leaves a line in the log.
    EXPECT_FALSE(eng::Log::Contains("scene object")) << "a lookup missed";
}

// The temporary folder holds no preferences file yet, so these are the defaults: first level, no
// gold, glove 0 and full volume.
TEST_F(PlaySceneTest, FreshStoreStartsAtFirstLevelWithNothing) {
    Start();
    EXPECT_EQ(Game().GetLevel(), 0);
    EXPECT_EQ(Game().gold, 0);
    EXPECT_EQ(Game().nowHand, 0);
    EXPECT_FLOAT_EQ(Game().GetBgm()->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(Game().GetSfx()->Volume(), 1.0f);
    EXPECT_GT(Game().GetResHp(), 0);
}

// Values are written before the scene is loaded, so the controller meets them as a returning
// player's. Gloves 3 and 7 are both marked in use, and the lower index, 3, is the one equipped.
TEST_F(PlaySceneTest, SavedProgressIsLoaded) {
    Start([](eng::World& w) {
        eng::Prefs& p = w.GetPrefs();
        p.SetInt("LEVEL", 4);
        p.SetInt("GOLD", 321);
        p.SetInt("BuyGlove_3", 2);  // in use
        p.SetInt("BuyGlove_7", 2);  // also in use: the lower glove wins
        p.SetFloat("BGM_Volume", 0.25f);
    });
    EXPECT_EQ(Game().GetLevel(), 4);
    EXPECT_EQ(Game().gold, 321);
    EXPECT_EQ(Game().nowHand, 3);
    EXPECT_FLOAT_EQ(Game().GetBgm()->Volume(), 0.25f);
}

// 7 is not a known glove state, so glove 4 is passed over, the default glove 0 stays in hand and
// the odd value is logged.
TEST_F(PlaySceneTest, AnUnknownGloveStateDoesNotEquipThatGlove) {
    Start([](eng::World& w) { w.GetPrefs().SetInt("BuyGlove_4", 7); });
    EXPECT_EQ(Game().nowHand, 0);
    EXPECT_TRUE(eng::Log::Contains("\"BuyGlove_4\" was 7"));
}

// The flag has to be set between building and starting the scene, because the erasing happens at
// the start, before progress is read. Start runs one frame to build, then the second function,
// then one frame to start.
TEST_F(PlaySceneTest, ClearFlagErasesTheStoreBeforeLoading) {
    Start(
        [](eng::World& w) {
            w.GetPrefs().SetInt("LEVEL", 12);
            w.GetPrefs().SetInt("GOLD", 900);
        },
        [](GameManager& g) { g.isClear = true; });
    EXPECT_EQ(Game().GetLevel(), 0);
    EXPECT_EQ(Game().gold, 0);
    // The key may be absent or written anew with 0; only the seeded 12 must be gone.
    EXPECT_NE(world->GetPrefs().GetInt("LEVEL", -1), 12);
}

}  // namespace
