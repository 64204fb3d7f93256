// The popup layer: one panel at a time, a close event on every close, and what each control does.
#include <array>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "GameFixture.h"
#include "ads/AdsManager.h"
#include "ads/RewardedVideo.h"
#include "content/Content.h"
#include "creatures/Creature.h"
#include "data/AssetManager.h"
#include "data/SavedProgress.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Slider.h"
#include "items/ItemManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "popups/PopupManager.h"
#include "rules/ScConst.h"
#include "shop/ShopManager.h"

namespace {

class PopupTest : public StartedGameFixture {
protected:
    // The base starts the game first. If it skipped the test, the popup manager may not be there,
    // so nothing may be touched. The sounds of the start are cleared last, so that Clips counts
    // only what the test causes.
    void SetUp() override {
        StartedGameFixture::SetUp();
        if (IsSkipped()) return;
        closes = Popups().onClosedPopup.Subscribe([this] { ++closed; });
        platform.Audio().Clear();
    }

    PopupManager& Popups() { return *PopupManager::gPopupManager; }
    // A failed assertion here leaves only this helper, and the calling test goes on. The frame
    // after the press lets its effects take place before the caller looks.
    void Press(ScConst::Popup panel, const char* control) {
        eng::Object* o = Popups().GetPopup(panel)->Find(control);
        ASSERT_NE(o, nullptr) << control;
        o->GetComponent<eng::Button>()->Press();
        Frames(1);
    }
    void Key(eng::Key key) {
        platform.PressKey(key);
        Frames(1);
    }
    // The audio platform records plays by file path, so the clip is first turned into its path and
    // the matching plays are counted.
    int Clips(ScConst::Clip clip) {
        const std::string& path = AssetManager::gAssetManager->GetClips(clip)->path;
        int n = 0;
        for (const auto& p : platform.Audio().Plays()) n += p.clip == path ? 1 : 0;
        return n;
    }
    // Reads the file afresh on each call, so the tests see what was really written and not what
    // the game holds in memory.
    std::string Flags() {
        std::ifstream in(folder / "Data.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Unset(int flag) { ClientData::gClientData->SetClientData(flag, false); }
    // Flag n of the "a=b=c..." line, as the flags file stores it.
    char Flag(int n) { return Flags()[static_cast<std::size_t>(n) * 2]; }

    // Kept as a member so that closes are counted for the whole test, including those of a panel
    // that opens another.
    eng::Subscription closes;
    int closed = 0;
};

TEST_F(PopupTest, ShowingReplacesWithoutACloseAndEveryCloseIsAnnounced) {
    Popups().ShowPopup(ScConst::ADS);
    Popups().ShowPopup(ScConst::SETTING);
    EXPECT_EQ(Popups().OpenPopupId(), ScConst::SETTING);
    EXPECT_FALSE(Popups().GetPopup(ScConst::ADS)->ActiveSelf());
    // Replacing a panel is not a close: listeners hear nothing, though the opening sound plays for
    // both panels.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Clips(ScConst::CLIP_POPUP_OPEN), 2);

    Popups().ClosePopup();
    EXPECT_FALSE(Popups().IsOpenPopup());
    // Whether a popup is open is the manager's own state. A panel's active flag can still be set
    // after the close, so it must not be used to tell.
    EXPECT_TRUE(Popups().GetPopup(ScConst::SETTING)->ActiveSelf()) << "the panel keeps its own flag";
    Popups().ClosePopup();  // nothing showing
    // Both calls count, the second one with nothing showing: the event and the closing sound do
    // not depend on a panel being open.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(Clips(ScConst::CLIP_POPUP_CLOSE), 2);
    Popups().ShowPopup(ScConst::HOW_TO_PLAY);
    EXPECT_EQ(Popups().OpenPopupId(), ScConst::HOW_TO_PLAY);
}

TEST_F(PopupTest, TheFeverTutorialChainsToItsSecondPageAndSetsItsFlagOnlyThere) {
    Popups().ShowPopup(ScConst::HOW_TO_START_FEVER__1);
    // Cleared first, so that a 1 read later can only come from the second page.
    Unset(ClientData::HOW_TO_START_FEVER);
    Press(ScConst::HOW_TO_START_FEVER__1, "btnCancel");
    // The first page's cancel is a real close, announced before the second page is up, so the
    // chain makes two events in all.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Popups().OpenPopupId(), ScConst::HOW_TO_START_FEVER__2);
    EXPECT_EQ(Flag(ClientData::HOW_TO_START_FEVER), '0');
    Press(ScConst::HOW_TO_START_FEVER__2, "btnCancel");
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(Popups().IsOpenPopup());
    EXPECT_EQ(Flag(ClientData::HOW_TO_START_FEVER), '1');
}

TEST_F(PopupTest, AGiftPanelSetsItsFlagAndMakesItsItemKnown) {
    const struct {
        ScConst::Popup panel;
        int flag, item;
    } gifts[] = {
        {ScConst::GET_ITEM__TORCH, ClientData::GET_ITEM__TORCH, ScConst::TORCH},
        {ScConst::GET_ITEM__SANTA, ClientData::GET_ITEM__SANTA, ScConst::SANTA},
        {ScConst::GET_ITEM__PENGUIN, ClientData::GET_ITEM__PENGUIN, ScConst::PENGUIN},
        {ScConst::GET_ITEM__SUN, ClientData::GET_ITEM__SUN, ScConst::SUN},
    };
    for (const auto& g : gifts) {
        const char* key = SavedProgress::ITEM_KEYS[static_cast<std::size_t>(g.item)];
        // A missing key reads as 0, so the check for one more unit works whether or not the item
        // was ever stored.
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
    // Goes through the button in the scene, which tests its wiring along with the sliders.
    Scene().Find("btnSetting")->GetComponent<eng::Button>()->Press();
    Frames(1);
    ASSERT_EQ(Popups().OpenPopupId(), ScConst::SETTING);
    EXPECT_FLOAT_EQ(Popups().sliderSFX->Value(), 1.0f) << "the slider shows the current volume";
    Popups().sliderSFX->SetValue(0.0f);
    Popups().sliderBGM->SetValue(0.4f);
    EXPECT_FLOAT_EQ(Game().GetSfx()->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(Game().GetBgm()->Volume(), 0.4f);
    // The default of -1 tells a stored 0 from a volume that was never saved.
    EXPECT_FLOAT_EQ(world->GetPrefs().GetFloat(SavedProgress::SFX_VOLUME, -1), 0.0f);

    // The old world is destroyed before the new one starts, so the volumes read below can only
    // have come from the store.
    world.reset();
    Start();
    EXPECT_FLOAT_EQ(Game().GetSfx()->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(Game().GetBgm()->Volume(), 0.4f);
}

TEST_F(PopupTest, ResetAsksFirstThenEmptiesTheStoreAndKeepsTheFlagsFile) {
    Game().SetGold(500);
    // Taken before the reset, to be compared as a whole: the flags file lives apart from the
    // preferences and has to come through unchanged.
    const std::string flags = Flags();
    Popups().ShowPopup(ScConst::SETTING);
    Press(ScConst::SETTING, "btnReset");
    ASSERT_EQ(Popups().OpenPopupId(), ScConst::RESET);
    Press(ScConst::RESET, "btnNo");
    EXPECT_FALSE(Popups().IsOpenPopup());
    // The default of -1 would show if the key had been deleted.
    EXPECT_EQ(world->GetPrefs().GetInt(SavedProgress::GOLD, -1), 500) << "no deletes nothing";

    Popups().ShowPopup(ScConst::RESET);
    // Counted from here because opening and answering the question the first time has already
    // added closes.
    const int closesBefore = closed;
    Press(ScConst::RESET, "btnYes");
    EXPECT_EQ(closed, closesBefore + 1) << "the close is still heard";
    EXPECT_EQ(world->GetScenes().Current(), "Title");
    // One key of each sort, covering gold, level, a glove and a volume, has to be absent, not just
    // back at its default.
    for (const char* key : {SavedProgress::GOLD, SavedProgress::LEVEL, "BuyGlove_0", "BGM_Volume"}) {
        EXPECT_FALSE(world->GetPrefs().HasKey(key)) << key;
    }
    EXPECT_EQ(Flags(), flags);
}

TEST_F(PopupTest, EscapeClosesThePopupOrElseTheShopAndEnterAgrees) {
    Popups().ShowPopup(ScConst::ADS);
    // Popup and shop are open together, so the order in which Escape closes them becomes visible:
    // popup first, then shop.
    ShopManager::gShopManager->ShowShop();
    Key(eng::Key::Escape);
    EXPECT_FALSE(Popups().IsOpenPopup());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ShopManager::gShopManager->IsOpenShop()) << "one press closes one layer";
    Key(eng::Key::Escape);
    EXPECT_FALSE(ShopManager::gShopManager->IsOpenShop());

    // Cleared so that the 1 read below proves that Enter recorded the hint, as the panel's own
    // button would.
    Unset(ClientData::HOW_TO_PLAY);
    Popups().ShowPopup(ScConst::HOW_TO_PLAY);
    Key(eng::Key::Enter);
    EXPECT_FALSE(Popups().IsOpenPopup());
    EXPECT_EQ(Flag(ClientData::HOW_TO_PLAY), '1');
    Popups().ShowPopup(ScConst::SETTING);
    Key(eng::Key::Enter);
    EXPECT_EQ(Popups().OpenPopupId(), ScConst::SETTING) << "the settings have nothing to agree to";
}

// Escape on each panel is its own way out, so it never loses what that button gives: the hint is
// recorded in the flags file, the gift handed over and stored, a question answered "no".
TEST_F(PopupTest, EscapeOnEveryPanelDoesWhatItsWayOutDoes) {
    ShopManager& shop = *ShopManager::gShopManager;
    // How each panel comes up in play, where its opener fills or binds it.
    const auto show = [this](ScConst::Popup panel) { Popups().ShowPopup(panel); };
    // The purchase question is reached from the shop row of glove 1, the one whose stored state is
    // checked below. The frame in between lets the shop come up before its button is pressed.
    const auto offerToBuy = [&](int) {
        shop.ShowShop();
        Frames(1);
        shop.shopLayout[ScConst::SHOP_HAND]->Find("1")->Find("btnBuy")->GetComponent<eng::Button>()->Press();
    };
    const auto offerVideo = [this](int) { Game().ShowAdPopUp(); };
    const struct {
        ScConst::Popup panel;
        int flag;  // the one flag it records, or -1
        int gift;  // the item it hands over, or -1
        int next;  // the panel showing afterwards, or -1
        std::function<void(ScConst::Popup)> open;
    } cases[] = {
        {ScConst::HOW_TO_PLAY, ClientData::HOW_TO_PLAY, -1, -1, show},
        {ScConst::HOW_TO_GET_ITEM, ClientData::HOW_TO_GET_ITEM, -1, -1, show},
        {ScConst::HOW_TO_START_FEVER__1, -1, -1, ScConst::HOW_TO_START_FEVER__2, show},
        {ScConst::HOW_TO_START_FEVER__2, ClientData::HOW_TO_START_FEVER, -1, -1, show},
        {ScConst::GET_ITEM__TORCH, ClientData::GET_ITEM__TORCH, ScConst::TORCH, -1, show},
        {ScConst::OPEN_SHOP, ClientData::OPEN_SHOP, -1, -1, show},
        {ScConst::GET_ITEM__SANTA, ClientData::GET_ITEM__SANTA, ScConst::SANTA, -1, show},
        {ScConst::UPGRADE_FEVER, ClientData::UPGRADE_FEVER, -1, -1, show},
        {ScConst::BUY_POPUP, -1, -1, -1, offerToBuy},
        {ScConst::GET_ITEM__PENGUIN, ClientData::GET_ITEM__PENGUIN, ScConst::PENGUIN, -1, show},
        {ScConst::GET_ITEM__SUN, ClientData::GET_ITEM__SUN, ScConst::SUN, -1, show},
        {ScConst::ADS, -1, -1, -1, offerVideo},
        {ScConst::NOT_ENOUGH_GOLD, -1, -1, -1, show},
        {ScConst::SETTING, -1, -1, -1, show},
        {ScConst::RESET, -1, -1, -1, show},
    };
    // Ties the table to the list of panels: a new panel without a row here fails the test.
    ASSERT_EQ(std::size(cases), std::size_t{ScConst::POPUP_COUNT});
    Game().SetGold(100000);
    for (const auto& c : cases) {
        // With all flags down, the comparison below shows both that the right flag was set and
        // that no other was.
        for (int flag = 0; flag < ClientData::ClientDataCount; ++flag) Unset(flag);
        std::array<int, ItemManager::ITEM_KINDS> stock{};
        for (int item = 0; item < ItemManager::ITEM_KINDS; ++item) {
            // Makes the item unknown again, since an earlier gift would otherwise hide whether
            // this panel hands it over.
            Game().itemManager->SetItem(item, false);
            // The stored amounts are not reset between cases, so each case compares with what was
            // there just before it.
            stock[item] = world->GetPrefs().GetInt(SavedProgress::ITEM_KEYS[item], 0);
        }
        c.open(c.panel);
        Frames(1);
        ASSERT_EQ(Popups().OpenPopupId(), c.panel);
        const int closesBefore = closed;

        Key(eng::Key::Escape);
        // Fatal, because an Escape that answered yes to the reset would load the title scene, and
        // the later checks need the game that is playing.
        ASSERT_EQ(world->GetScenes().Current(), content::PlaySceneName()) << c.panel;
        std::string flags = "0=0=0=0=0=0=0=0=0\n";
        // Same layout as in the file: flag 3 turns the digit at index 6 into a 1, and a row with
        // -1 expects the line of zeros as it is.
        if (c.flag >= 0) flags[static_cast<std::size_t>(c.flag) * 2] = '1';
        EXPECT_EQ(Flags(), flags) << c.panel;
        EXPECT_EQ(Popups().OpenPopupId(), c.next) << c.panel;
        EXPECT_EQ(closed, closesBefore + 1) << c.panel;
        for (int item = 0; item < ItemManager::ITEM_KINDS; ++item) {
            EXPECT_EQ(Game().itemManager->IsGetItem(item), item == c.gift) << c.panel << " item " << item;
            // The comparison adds 1 for the panel's own gift and 0 for every other item.
            EXPECT_EQ(world->GetPrefs().GetInt(SavedProgress::ITEM_KEYS[item], 0), stock[item] + (item == c.gift))
                << c.panel << " item " << item;
        }
        EXPECT_EQ(world->GetPrefs().GetInt(SavedProgress::GOLD, -1), 100000) << c.panel << ": nothing bought";
        EXPECT_EQ(world->GetPrefs().GetInt(SavedProgress::GloveKey(1), -1), ScConst::BUY) << c.panel;
        // There may be no video object at all, which counts as not showing, so the pointer is
        // tested first.
        EXPECT_FALSE(AdsManager::gAdsManager->Video() && AdsManager::gAdsManager->Video()->IsShowing()) << c.panel;
        // The first fever page leaves its second one open, and the purchase case leaves the shop
        // open. Both have to go before the next case starts.
        if (Popups().IsOpenPopup()) Popups().ClosePopup();
        if (shop.IsOpenShop()) shop.Back();
    }
}

TEST_F(PopupTest, EnterOnTheResetQuestionKeepsEverything) {
    Game().SetGold(500);
    Popups().ShowPopup(ScConst::SETTING);
    Press(ScConst::SETTING, "btnReset");
    ASSERT_EQ(Popups().OpenPopupId(), ScConst::RESET);
    Key(eng::Key::Enter);
    EXPECT_EQ(world->GetPrefs().GetInt(SavedProgress::GOLD, -1), 500);
    // Still in the play scene, so Enter did not take the answer that wipes the progress and
    // returns to the title.
    ASSERT_EQ(world->GetScenes().Current(), content::PlaySceneName());
    EXPECT_FALSE(Popups().IsOpenPopup()) << "Enter takes the safe answer";
}

// The answer that wipes the progress is drawn red, the one that keeps it green.
TEST_F(PopupTest, TheResetQuestionsSafeAnswerLooksSafe) {
    Popups().ShowPopup(ScConst::RESET);
    Seconds(1.0f);  // any opening animation has settled
    // The world is drawn into memory, so real pixels can be read and no window is needed.
    sdl::OffscreenCanvas canvas;
    canvas.Draw(*world);
    // The pill's colour beside its word, away from the letters and the top highlight.
    const auto pill = [&](const char* control) {
        const eng::Object& button = *Popups().GetPopup(ScConst::RESET)->Find(control);
        const eng::Vec2 centre = world->MainCamera()->WorldToScreenPoint(button.Transform().Position()).XY();
        // Half the button's width, converted from canvas units to screen pixels. On a screen as
        // wide as the canvas, a button of 400 units gives 200, and the sample lies 150 pixels left
        // of the centre.
        const float halfWidth =
            button.Transform().sizeDelta.x * 0.5f * eng::Input::SCREEN_WIDTH / eng::RectTransform::CANVAS_WIDTH;
        // The y value is flipped because screen points count from the bottom, while the canvas
        // counts its rows from the top.
        return canvas.PixelAt(static_cast<int>(centre.x - 0.75f * halfWidth),
                              static_cast<int>(eng::Input::SCREEN_HEIGHT - centre.y));
    };
    const SDL_Color yes = pill("btnYes"), no = pill("btnNo");
    // The margin of 60 asks for a clear red, not a slight tint. The sum is worked out as int, so
    // it cannot wrap round at 255.
    EXPECT_GT(yes.r, yes.g + 60) << "yes reads as danger";
    EXPECT_GT(no.g, no.r + 60) << "no reads as safe";
}

// A new player's first hints, each dismissed with Escape where its level opens it, and what the
// next start of the game then gives: the hint stays seen and what it leads to works.
class EscapeInPlayTest : public GameFixture {
protected:
    void StartAt(int level, const char* flags) {
        // The stream is a temporary that closes at the end of this statement, so the flags are on
        // disk before the game starts and reads them.
        std::ofstream(folder / "Data.txt") << flags << "\n";
        // The level goes into the preferences through the start's own hook, so the game comes up
        // with it already set.
        Start([level](eng::World& w) { w.GetPrefs().SetInt(SavedProgress::LEVEL, level); });
    }
    void Escape() {
        platform.PressKey(eng::Key::Escape);
        Frames(1);
    }
    PopupManager& Popups() { return *PopupManager::gPopupManager; }
    int Creatures() {
        std::vector<Creature*> all;
        Scene().GetComponentsInChildren(all);
        return static_cast<int>(all.size());
    }
    // One rub, from a finger already down: the gauge was one rub short of full.
    bool RubStartsFever() {
        // Set just below full, so that the single move of 40 pixels that follows has to fill it.
        Game().rubTimer = 9.999f;
        platform.Pointer().Down(0, {300, 900});
        Frames(1);
        // The finger went down in the frame before, because a move needs an earlier position to be
        // measured from.
        platform.Pointer().Move(0, {340, 900});
        Frames(1);
        return Game().IsFever();
    }
    bool ShopSells(int item) {
        // Plenty of gold, so the price cannot be what keeps the purchase question from opening.
        Game().SetGold(100000);
        ShopManager::gShopManager->ShowShop();
        // Rows are found by item number within the item page, so that page has to be showing
        // before its button is pressed.
        ShopManager::gShopManager->SetShopUI(ScConst::SHOP_ITEM);
        Frames(1);
        ShopManager::gShopManager->shopLayout[ScConst::SHOP_ITEM]
            ->Find(std::to_string(item))
            ->Find("btnBuy")
            ->GetComponent<eng::Button>()
            ->Press();
        Frames(1);
        return Popups().OpenPopupId() == ScConst::BUY_POPUP;
    }
};

TEST_F(EscapeInPlayTest, AHintDismissedWithEscapeIsSeenAndWhatItLeadsToWorks) {
    const struct {
        int level;
        // The hints of earlier levels are marked as seen, so the level opens only the one the case
        // is about.
        const char* flags;
        int escapes;  // the fever hint has two pages
        std::function<bool()> works;
        const char* what;
    } cases[] = {
        {1, "1=0=0=0=0=0=0=0=0", 1,
         [this] {
             // Makes a bird overdue at once instead of waiting for the normal interval.
             Game().createBirdTimer = 5000;
             Frames(2);
             return Creatures() > 0;
         },
         "birds come"},
        {3, "1=1=0=0=0=0=0=0=0", 2, [this] { return RubStartsFever(); }, "fever starts"},
        {5, "1=1=1=0=0=0=0=0=0", 1,
         [this] { return Game().itemManager->GetItemCount(ScConst::TORCH) == 1 && ShopSells(ScConst::TORCH); },
         "the torch is kept and sold"},
    };
    for (const auto& c : cases) {
        StartAt(c.level, c.flags);
        // Time for the level to open its hint. If none shows, the assertion stops the test, since
        // the escapes would then prove nothing.
        Seconds(0.5f);
        ASSERT_TRUE(Popups().IsOpenPopup()) << c.what;
        for (int i = 0; i < c.escapes; ++i) Escape();
        ASSERT_FALSE(Popups().IsOpenPopup()) << c.what;

        // Ends the first run completely. The second start gets neither level nor flags passed in,
        // so it depends on what the first one stored.
        world.reset();
        Start();  // the next start of the game, from what was stored
        Seconds(1.0f);
        EXPECT_FALSE(Popups().IsOpenPopup()) << c.what << ": the hint does not come again";
        // Runs after the check that no hint is open, because trying out the shop opens a popup
        // itself.
        EXPECT_TRUE(c.works()) << c.what;
    }
}

// Uses the fixture that does not start the game by itself, since the scene has to be altered
// during the start.
class MissingPanelTest : public GameFixture {};

TEST_F(MissingPanelTest, APanelMissingFromTheSceneIsLoggedOnceAndTheOthersStillWork) {
    SeeAllTutorials();
    // Renaming the panel makes the search by name fail while the rest of the scene stays whole.
    Start({}, [](GameManager& g) { g.GetObject().Find("HowToPlay")->SetName("SomethingElse"); });
    PopupManager& popups = *PopupManager::gPopupManager;
    EXPECT_EQ(popups.GetPopup(ScConst::HOW_TO_PLAY), nullptr);
    int lines = 0;
    // Each recent line adds 1 if it holds the name in quotes, so a message repeated for the same
    // panel would make the count exceed one.
    for (const auto& line : eng::Log::Recent()) lines += line.text.find("\"HowToPlay\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // Asking for the missing panel must neither crash nor count as open, and the next panel still
    // has to show.
    popups.ShowPopup(ScConst::HOW_TO_PLAY);
    EXPECT_FALSE(popups.IsOpenPopup());
    popups.ShowPopup(ScConst::RESET);
    EXPECT_EQ(popups.OpenPopupId(), ScConst::RESET);
}

}  // namespace
