// The popup layer: one panel at a time, a close event on every close, and what each control does.
#include <fstream>
#include <sstream>

#include "GameFixture.h"
#include "data/AssetManager.h"
#include "data/SavedProgress.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Slider.h"
#include "game/ScConst.h"
#include "items/ItemManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "popups/PopupManager.h"
#include "shop/ShopManager.h"

namespace {

// Drives the popup manager in a running game and looks at what a player or a later start would
// notice: the open panel, the close events, the clips played, and what reached Data.txt and the
// preference store. A subscription made in SetUp counts the closes, and Press and Key each run one
// frame so that the game has reacted before a test looks. Flags are read back from the file on
// disk, so a passing check means the value was really written. The last fixture starts the game
// itself, because it has to alter the scene through a callback given to Start.
class PopupTest : public StartedGameFixture {
protected:
    void SetUp() override {
        StartedGameFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so this one must stop by
        // itself before it touches the popup manager.
        if (IsSkipped()) return;
        closes = Popups().onClosedPopup.Subscribe([this] { ++closed; });
        // Drops what was recorded during start-up, so that Clips counts only the sounds a test
        // causes.
        platform.Audio().Clear();
    }

    PopupManager& Popups() { return *PopupManager::gPopupManager; }
    void Press(int panel, const char* control) {
        eng::Object* o = Popups().GetPopup(panel)->Find(control);
        // A failed ASSERT leaves only this helper. The null is not dereferenced, but the calling
        // test carries on with its next line.
        ASSERT_NE(o, nullptr) << control;
        o->GetComponent<eng::Button>()->Press();
        Frames(1);
    }
    void Key(eng::Key key) {
        platform.PressKey(key);
        Frames(1);
    }
    // Plays are matched by asset path, so two clip numbers that share a path would be counted
    // together.
    int Clips(int clip) {
        const std::string& path = AssetManager::gAssetManager->GetClips(clip)->path;
        int n = 0;
        for (const auto& p : platform.Audio().Plays()) n += p.clip == path ? 1 : 0;
        return n;
    }
    std::string Flags() {
        std::ifstream in(folder / "Data.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Unset(int flag) { ClientData::gClientData->SetClientData(flag, false); }
    // Flag n of the "a=b=c..." line, as the flags file stores it.
    char Flag(int n) { return Flags()[static_cast<std::size_t>(n) * 2]; }

    eng::Subscription closes;
    int closed = 0;
};

TEST_F(PopupTest, ShowingReplacesWithoutACloseAndEveryCloseIsAnnounced) {
    Popups().ShowPopup(ScConst::ADS);
    Popups().ShowPopup(ScConst::SETTING);
    EXPECT_EQ(Popups().OpenPopupId(), ScConst::SETTING);
    EXPECT_FALSE(Popups().GetPopup(ScConst::ADS)->ActiveSelf());
    // Showing SETTING hid the ADS panel without raising the event. Only the ClosePopup calls below
    // add to the count.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Clips(ScConst::CLIP_POPUP_OPEN), 2);

    Popups().ClosePopup();
    EXPECT_FALSE(Popups().IsOpenPopup());
    EXPECT_TRUE(Popups().GetPopup(ScConst::SETTING)->ActiveSelf()) << "the panel keeps its own flag";
    Popups().ClosePopup();  // nothing showing
    // Two calls give two events: the second had nothing to close, yet it is announced and plays
    // the close clip too.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(Clips(ScConst::CLIP_POPUP_CLOSE), 2);
    Popups().ShowPopup(ScConst::HOW_TO_PLAY);
    EXPECT_EQ(Popups().OpenPopupId(), ScConst::HOW_TO_PLAY);
}

TEST_F(PopupTest, TheFeverTutorialChainsToItsSecondPageAndSetsItsFlagOnlyThere) {
    Popups().ShowPopup(ScConst::HOW_TO_START_FEVER__1);
    // Cleared after page one is already showing, so a '1' at the end can only come from the
    // buttons pressed below.
    Unset(ClientData::HOW_TO_START_FEVER);
    Press(ScConst::HOW_TO_START_FEVER__1, "btnCancel");
    EXPECT_EQ(closed, 1);
    // Page one's button closes its panel and opens page two within the same press, so there is one
    // close event and still a popup on screen.
    EXPECT_EQ(Popups().OpenPopupId(), ScConst::HOW_TO_START_FEVER__2);
    EXPECT_EQ(Flag(ClientData::HOW_TO_START_FEVER), '0');
    Press(ScConst::HOW_TO_START_FEVER__2, "btnCancel");
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(Popups().IsOpenPopup());
    EXPECT_EQ(Flag(ClientData::HOW_TO_START_FEVER), '1');
}

TEST_F(PopupTest, AGiftPanelSetsItsFlagAndMakesItsItemKnown) {
    const struct {
        int panel, flag, item;
    } gifts[] = {
        {ScConst::GET_ITEM__TORCH, ClientData::GET_ITEM__TORCH, ScConst::TORCH},
        {ScConst::GET_ITEM__SANTA, ClientData::GET_ITEM__SANTA, ScConst::SANTA},
        {ScConst::GET_ITEM__PENGUIN, ClientData::GET_ITEM__PENGUIN, ScConst::PENGUIN},
        {ScConst::GET_ITEM__SUN, ClientData::GET_ITEM__SUN, ScConst::SUN},
    };
    for (const auto& g : gifts) {
        const char* key = SavedProgress::ITEM_KEYS[static_cast<std::size_t>(g.item)];
        // The count is taken relative to what is stored now, with an absent key read as 0, so the
        // check does not depend on the starting stock.
        const int before = world->GetPrefs().GetInt(key, 0);
        Unset(g.flag);
        Popups().ShowPopup(g.panel);
        Press(g.panel, "btnCancel");
        EXPECT_EQ(Flag(g.flag), '1') << g.panel;
        EXPECT_TRUE(Game().itemManager->IsGetItem(g.item)) << g.panel;
        EXPECT_EQ(world->GetPrefs().GetInt(key, 0), before + 1) << "the gift is one unit, stored";
        EXPECT_FALSE(Popups().IsOpenPopup());
    }
}

TEST_F(PopupTest, TheVolumeSlidersSetTheSourcesAndAreKeptAfterARestart) {
    Scene().Find("btnSetting")->GetComponent<eng::Button>()->Press();
    Frames(1);
    ASSERT_EQ(Popups().OpenPopupId(), ScConst::SETTING);
    EXPECT_FLOAT_EQ(Popups().sliderSFX->Value(), 1.0f) << "the slider shows the current volume";
    Popups().sliderSFX->SetValue(0.0f);
    Popups().sliderBGM->SetValue(0.4f);
    EXPECT_FLOAT_EQ(Game().GetSfx()->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(Game().GetBgm()->Volume(), 0.4f);
    // The default of -1 tells a stored volume of 0 from a key that was never written.
    EXPECT_FLOAT_EQ(world->GetPrefs().GetFloat(SavedProgress::SFX_VOLUME, -1), 0.0f);

    // The old world goes first, so the volumes checked after Start can only have come from the
    // store.
    world.reset();
    Start();
    EXPECT_FLOAT_EQ(Game().GetSfx()->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(Game().GetBgm()->Volume(), 0.4f);
}

TEST_F(PopupTest, ResetAsksFirstThenEmptiesTheStoreAndKeepsTheFlagsFile) {
    Game().SetGold(500);
    const std::string flags = Flags();
    Popups().ShowPopup(ScConst::SETTING);
    Press(ScConst::SETTING, "btnReset");
    ASSERT_EQ(Popups().OpenPopupId(), ScConst::RESET);
    Press(ScConst::RESET, "btnNo");
    EXPECT_FALSE(Popups().IsOpenPopup());
    EXPECT_EQ(world->GetPrefs().GetInt(SavedProgress::GOLD, -1), 500) << "no deletes nothing";

    Popups().ShowPopup(ScConst::RESET);
    // Taken after the "no" branch has added its own close, so the check below sees the "yes" press
    // alone.
    const int closesBefore = closed;
    Press(ScConst::RESET, "btnYes");
    EXPECT_EQ(closed, closesBefore + 1) << "the close is still heard";
    EXPECT_EQ(world->GetScenes().Current(), "Title");
    for (const char* key : {SavedProgress::GOLD, SavedProgress::LEVEL, "BuyGlove_0", "BGM_Volume"}) {
        EXPECT_FALSE(world->GetPrefs().HasKey(key)) << key;
    }
    // Compared with the copy taken before the reset: the store's keys are gone, while the flags
    // file is the same to the character.
    EXPECT_EQ(Flags(), flags);
}

TEST_F(PopupTest, EscapeClosesThePopupOrElseTheShopAndEnterAgrees) {
    Popups().ShowPopup(ScConst::ADS);
    // Popup and shop are both open here, so the order in which Escape closes them can be seen.
    ShopManager::gShopManager->ShowShop();
    Key(eng::Key::Escape);
    EXPECT_FALSE(Popups().IsOpenPopup());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ShopManager::gShopManager->IsOpenShop()) << "one press closes one layer";
    Key(eng::Key::Escape);
    EXPECT_FALSE(ShopManager::gShopManager->IsOpenShop());

    // Enter does more than close this panel, it also sets the flag. Clearing it first makes that
    // visible.
    Unset(ClientData::HOW_TO_PLAY);
    Popups().ShowPopup(ScConst::HOW_TO_PLAY);
    Key(eng::Key::Enter);
    EXPECT_FALSE(Popups().IsOpenPopup());
    EXPECT_EQ(Flag(ClientData::HOW_TO_PLAY), '1');
    Popups().ShowPopup(ScConst::SETTING);
    Key(eng::Key::Enter);
    EXPECT_EQ(Popups().OpenPopupId(), ScConst::SETTING) << "the settings have nothing to agree to";
}

class MissingPanelTest : public GameFixture {};

TEST_F(MissingPanelTest, APanelMissingFromTheSceneIsLoggedOnceAndTheOthersStillWork) {
    SeeAllTutorials();
    // The object stays in the scene under another name, so a lookup by "HowToPlay" finds nothing.
    Start({}, [](GameManager& g) { g.GetObject().Find("HowToPlay")->SetName("SomethingElse"); });
    PopupManager& popups = *PopupManager::gPopupManager;
    EXPECT_EQ(popups.GetPopup(ScConst::HOW_TO_PLAY), nullptr);
    int lines = 0;
    // Each line that contains the quoted name adds 1. The quotes keep longer names that merely
    // contain it from matching.
    for (const auto& line : eng::Log::Recent()) lines += line.text.find("\"HowToPlay\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // Asking for the missing panel must leave nothing open, and must not stop the next popup from
    // showing.
    popups.ShowPopup(ScConst::HOW_TO_PLAY);
    EXPECT_FALSE(popups.IsOpenPopup());
    popups.ShowPopup(ScConst::RESET);
    EXPECT_EQ(popups.OpenPopupId(), ScConst::RESET);
}

}  // namespace
