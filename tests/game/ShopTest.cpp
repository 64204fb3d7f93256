// The shop: glove states from the store, buying and equipping gloves, the item tab, its entries
// made once, and scrolling a page without pressing what the finger began on.
#include <sqlite3.h>

#include "GameFixture.h"
#include "data/AssetManager.h"
#include "data/LocalizationManager.h"
#include "data/LocalizedText.h"
#include "data/SavedProgress.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "items/ItemManager.h"
#include "popups/PopupManager.h"
#include "rules/ScConst.h"
#include "shop/ShopManager.h"

namespace {

// Counts the transactions committed by every store opened while it lives: SQLite runs an auto
// extension on each new connection, which hooks that connection's commits.
class CommitCounter {
public:
    // The counter is static, so what an earlier instance counted is cleared first. SQLite takes
    // the entry point as a plain void function and calls it with the real arguments, hence the
    // cast.
    CommitCounter() {
        commits = 0;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Hook));
    }
    // Connections opened later are no longer hooked. Those already hooked keep their hook, which
    // touches only the static counter and so may outlive this object.
    ~CommitCounter() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Hook)); }
    // A copy's destructor would unregister the hook while the first object still counts.
    CommitCounter(const CommitCounter&) = delete;
    CommitCounter& operator=(const CommitCounter&) = delete;
    // The commits since the last call.
    int Take() { return std::exchange(commits, 0); }

private:
    static int Hook(sqlite3* db, const char**, const sqlite3_api_routines*) {
        sqlite3_commit_hook(
            db,
            [](void*) {
                // Returning 0 lets the commit go ahead; any other value would turn it into a
                // rollback.
                ++commits;
                return 0;
            },
            nullptr);
        return SQLITE_OK;
    }
    // Static because the hooks are plain C callbacks that are given no object. Two counters alive
    // at once would share it.
    static inline int commits = 0;
};

// Drives the shop through its own buttons and popups, then compares the screen, the game's fields
// and the store. Most helpers follow Find results without a null check, so a renamed child crashes
// the test instead of failing an expectation.
class ShopTest : public GameFixture {
protected:
    // What prepare writes is in the store before play starts, which is when the shop settles the
    // glove states. Gold is set by the tests after this, through the running game.
    void Open(const std::function<void(eng::World&)>& prepare = {}) {
        SeeAllTutorials();
        Start(prepare);
        Shop().ShowShop();
        Frames(1);
    }
    ShopManager& Shop() { return *ShopManager::gShopManager; }
    PopupManager& Popups() { return *PopupManager::gPopupManager; }
    // An entry is found by name: each tab's layout names its children by their number.
    eng::Object& Entry(int tab, int n) {
        return *Shop().shopLayout[static_cast<std::size_t>(tab)]->Find(std::to_string(n));
    }
    eng::Button& BuyButton(int tab, int n) { return *Entry(tab, n).Find("btnBuy")->GetComponent<eng::Button>(); }
    // Calls the button directly, with no touch and no hit test, so it also reaches a button whose
    // image ignores raycasts. The frame lets the result settle before it is checked.
    void PressEntry(int tab, int n) {
        BuyButton(tab, n).Press();
        Frames(1);
    }
    // Fetches the purchase popup by its id without asking whether it is open; tests that care
    // check OpenPopupId first.
    void Confirm() {
        Popups().GetPopup(ScConst::BUY_POPUP)->Find("btnBuy")->GetComponent<eng::Button>()->Press();
        Frames(1);
    }
    const eng::Sprite* Label(int tab, int n) {
        return Entry(tab, n).Find("ImageBuy")->GetComponent<eng::Image>()->sprite;
    }
    const eng::Sprite* StatePicture(int state) { return Shop().spItemState[static_cast<std::size_t>(state)][0]; }
    std::string PopupText(ScConst::Popup popup, const char* name) {
        return Popups().GetPopup(popup)->Find(name)->GetComponent<eng::Text>()->text;
    }
    std::string Localized(const char* key) { return LocalizationManager::instance->GetLocalizedValue(key); }
    // The fallback of -1 is no glove state, so a glove that was never written cannot pass for one
    // that is for sale, which is 0.
    int Stored(int glove) { return world->GetPrefs().GetInt(SavedProgress::GloveKey(glove), -1); }
    int Price(int glove) { return AssetManager::gAssetManager->GetGloveGold(glove); }
    std::string Text(const eng::Object& root, const char* name) {
        return root.Find(name)->GetComponent<eng::Text>()->text;
    }
    std::string GoldDisplay() { return Text(Scene(), "txGold"); }
    eng::Vec2 ScreenOf(const eng::Object& o) {
        return world->MainCamera()->WorldToScreenPoint(o.Transform().Position()).XY();
    }
};

TEST_F(ShopTest, GloveStatesAreSettledFromTheStoreBeforePlayStarts) {
    // Stored pairs are glove and state: 0 for sale, 1 owned, 2 in use. Gloves not listed have no
    // key at all. In the third row glove 4 is owned and none is in use, so it goes from 1 to 2 and
    // becomes the hand. Glove 0 needs its explicit 0 there, because without a key it starts in
    // use, as the first row shows.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> stored;
        std::array<int, 10> states;
        int hand;
    } cases[] = {
        {"first start", {}, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"glove 0 owned, glove 6 in use", {{0, 1}, {6, 2}}, {1, 0, 0, 0, 0, 0, 2, 0, 0, 0}, 6},
        {"none in use: the lowest owned", {{0, 0}, {4, 1}}, {0, 0, 0, 0, 2, 0, 0, 0, 0, 0}, 4},
        {"an unknown state is kept", {{0, 2}, {5, 7}}, {2, 0, 0, 0, 0, 7, 0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        // The old world goes first so that its store is closed before the file is removed. With
        // the file left in place, a row would start from the gloves of the row before.
        world.reset();
        std::filesystem::remove(folder / "prefs.sqlite3");
        Open([&c](eng::World& w) {
            for (const auto& [glove, state] : c.stored) w.GetPrefs().SetInt(SavedProgress::GloveKey(glove), state);
        });
        EXPECT_EQ(Shop().buyGlove, c.states) << c.what;
        // The settled states are also written back, including the zeros of gloves that had no key.
        for (int n = 0; n < 10; ++n)
            EXPECT_EQ(Stored(n), c.states[static_cast<std::size_t>(n)]) << c.what << " glove " << n;
        EXPECT_EQ(Game().nowHand, c.hand) << c.what;
    }
    // Only the last row stores a 7, so one report over all four starts means one for that start.
    int reports = 0;
    for (const auto& line : eng::Log::Recent()) reports += line.text.find("\"BuyGlove_5\" was 7") != std::string::npos;
    EXPECT_EQ(reports, 1) << "a bad state is reported once a start";
}

TEST_F(ShopTest, BuyingAtExactGoldLeavesNothingAndOwnsTheGloveWithoutWearingIt) {
    Open();
    Game().SetGold(Price(1));
    PressEntry(ScConst::SHOP_HAND, 1);
    ASSERT_EQ(Popups().OpenPopupId(), ScConst::BUY_POPUP);
    // The gold held equals the price, so the two texts can be compared without spelling out the
    // number format here.
    EXPECT_EQ(PopupText(ScConst::BUY_POPUP, "txGold"), GoldDisplay()) << "a price reads as the gold does";
    EXPECT_EQ(Text(Entry(ScConst::SHOP_HAND, 1), "txPrice"), GoldDisplay());
    Confirm();
    EXPECT_EQ(Game().gold, 0);
    EXPECT_EQ(world->GetPrefs().GetInt(SavedProgress::GOLD, -1), 0);
    EXPECT_EQ(Stored(1), ScConst::EQUIP);
    EXPECT_EQ(Label(ScConst::SHOP_HAND, 1), StatePicture(ScConst::EQUIP));
    EXPECT_TRUE(Entry(ScConst::SHOP_HAND, 1).Find("ImageOwn")->ActiveSelf());
    EXPECT_EQ(Game().nowHand, 0);
    EXPECT_FALSE(Popups().IsOpenPopup());
}

// The entry's handler follows its state: once bought, the same press equips and charges nothing.
TEST_F(ShopTest, ABoughtGlovesEntryEquipsInsteadOfSellingAgain) {
    Open();
    // Gold for two, so that a second sale would be affordable and would show as a missing price.
    Game().SetGold(Price(1) * 2);
    PressEntry(ScConst::SHOP_HAND, 1);
    Confirm();
    ASSERT_EQ(Stored(1), ScConst::EQUIP);
    PressEntry(ScConst::SHOP_HAND, 1);
    EXPECT_FALSE(Popups().IsOpenPopup()) << "no second purchase is offered";
    EXPECT_EQ(Game().gold, Price(1));
    EXPECT_EQ(Stored(1), ScConst::USE);
    EXPECT_EQ(Game().nowHand, 1);
}

TEST_F(ShopTest, GloveEntriesShowOwnershipAndWhatTheGoldPaysBeforeATap) {
    // Glove 0 is stored as owned because without a key it would start in use beside glove 2.
    Open([](eng::World& w) {
        w.GetPrefs().SetInt(SavedProgress::GloveKey(0), ScConst::EQUIP);
        w.GetPrefs().SetInt(SavedProgress::GloveKey(2), ScConst::USE);
    });
    Game().SetGold(Price(1));
    const struct {
        int glove;
        bool priced;
        eng::Color ink;
    } cases[] = {
        {0, false, {}},                                 // owned
        {1, true, ShopManager::PRICE_COLOR},            // exactly paid for
        {2, false, {}},                                 // in use
        {3, true, ShopManager::NOT_ENOUGH_GOLD_COLOR},  // dearer than the gold held
    };
    for (const auto& c : cases) {
        const eng::Object& entry = Entry(ScConst::SHOP_HAND, c.glove);
        EXPECT_EQ(entry.Find("txPrice")->ActiveSelf(), c.priced) << c.glove;
        EXPECT_EQ(entry.Find("imgPriceCoin")->ActiveSelf(), c.priced) << c.glove;
        if (c.priced) {
            EXPECT_EQ(entry.Find("txPrice")->GetComponent<eng::Text>()->color, c.ink) << c.glove;
        }
    }
    // No frame runs between this and the check, so SetGold itself has to recolour the prices of
    // the open shop.
    Game().SetGold(Price(3));  // as when coins land while the shop is open
    EXPECT_EQ(Entry(ScConst::SHOP_HAND, 3).Find("txPrice")->GetComponent<eng::Text>()->color, ShopManager::PRICE_COLOR);
}

TEST_F(ShopTest, OneGoldShortShowsTheNoticeAndChangesNothing) {
    eng::Log::SetVerbose(true);
    Open();
    // The other side of the boundary: the exact price buys, one less does not.
    Game().SetGold(Price(2) - 1);
    PressEntry(ScConst::SHOP_HAND, 2);
    ASSERT_EQ(Popups().OpenPopupId(), ScConst::NOT_ENOUGH_GOLD);
    EXPECT_EQ(PopupText(ScConst::NOT_ENOUGH_GOLD, "txNotEnoughGold"), Localized("txNotEnoughGold"));
    // The line says in Korean that the gold held is not enough.
    EXPECT_TRUE(eng::Log::Contains("가진 골드가 부족합니다 ㅜㅠㅜ"));
    EXPECT_EQ(Game().gold, Price(2) - 1);
    EXPECT_EQ(Stored(2), ScConst::BUY);
}

TEST_F(ShopTest, EquippingGloveThreeTakesGloveZeroOffAtOnce) {
    // Glove 0 has no key here and so starts in use, which gives the equip something to take off.
    Open([](eng::World& w) { w.GetPrefs().SetInt(SavedProgress::GloveKey(3), ScConst::EQUIP); });
    // The image of the glove in use takes no raycasts, so a touch passes its button by; the flag
    // has to move along with the state.
    EXPECT_FALSE(BuyButton(ScConst::SHOP_HAND, 0).GetObject().GetComponent<eng::Image>()->raycastTarget);
    PressEntry(ScConst::SHOP_HAND, 3);
    EXPECT_EQ(Stored(0), ScConst::EQUIP);
    EXPECT_EQ(Stored(3), ScConst::USE);
    EXPECT_EQ(Game().nowHand, 3);
    EXPECT_EQ(Label(ScConst::SHOP_HAND, 0), StatePicture(ScConst::EQUIP));
    EXPECT_TRUE(BuyButton(ScConst::SHOP_HAND, 0).GetObject().GetComponent<eng::Image>()->raycastTarget);
    EXPECT_EQ(Label(ScConst::SHOP_HAND, 3), StatePicture(ScConst::USE));
    EXPECT_FALSE(BuyButton(ScConst::SHOP_HAND, 3).GetObject().GetComponent<eng::Image>()->raycastTarget);
    int inUse = 0;
    for (int n = 0; n < 10; ++n) inUse += Stored(n) == ScConst::USE;
    EXPECT_EQ(inUse, 1);

    // Press goes past the raycast flag, so this checks the binding itself and not just that
    // touches miss the button.
    PressEntry(ScConst::SHOP_HAND, 3);  // the glove in use has nothing bound
    EXPECT_EQ(Stored(3), ScConst::USE);
    EXPECT_FALSE(Popups().IsOpenPopup());
}

// A kill can fall between any two commits, so each purchase and each equip is one: never a glove
// paid for and not owned, nor a moment on disk with no glove in use.
TEST_F(ShopTest, APurchaseAndAnEquipEachReachTheStoreInOneTransaction) {
    // Made before Open, since only connections opened from now on are counted.
    CommitCounter commits;
    Open();
    Game().SetGold(100000);
    // Drops the commits of the start and of SetGold, so that each Take below counts a single
    // action.
    commits.Take();

    PressEntry(ScConst::SHOP_HAND, 1);
    Confirm();
    // Covers the press as well as the confirmation, so opening the popup may not write anything
    // either.
    EXPECT_EQ(commits.Take(), 1) << "buying a glove: its state and the gold";
    PressEntry(ScConst::SHOP_HAND, 1);
    EXPECT_EQ(commits.Take(), 1) << "equipping: the old glove off and the new one on";
    Shop().SetShopUI(ScConst::SHOP_ITEM);
    PressEntry(ScConst::SHOP_ITEM, ScConst::TORCH);
    Confirm();
    EXPECT_EQ(commits.Take(), 1) << "buying an item pack: the gold and the stock";

    // A second store on the same file reads what reached the disk, apart from the values the
    // running world holds.
    const eng::Prefs disk(world->GetPrefs().File());
    EXPECT_EQ(disk.GetInt(SavedProgress::GloveKey(0)), ScConst::EQUIP);
    EXPECT_EQ(disk.GetInt(SavedProgress::GloveKey(1)), ScConst::USE);
    EXPECT_EQ(disk.GetInt(SavedProgress::GOLD), Game().gold);
    EXPECT_EQ(disk.GetInt(SavedProgress::ITEM_KEYS[ScConst::TORCH]), Game().itemManager->GetItemCount(ScConst::TORCH));
}

TEST_F(ShopTest, AnItemNotYetFoundIsNotSoldEvenWithGold) {
    Open();
    Game().SetGold(100000);
    Game().itemManager->SetItem(ScConst::SANTA, false);  // the tutorials seen make every item known
    Shop().SetShopUI(ScConst::SHOP_ITEM);
    const auto locked = [&](int item) { return Entry(ScConst::SHOP_ITEM, item).Find("ImageLock")->ActiveSelf(); };
    EXPECT_TRUE(locked(ScConst::SANTA)) << "shown as locked before the tap";
    EXPECT_FALSE(locked(ScConst::TORCH));
    PressEntry(ScConst::SHOP_ITEM, ScConst::SANTA);
    ASSERT_EQ(Popups().OpenPopupId(), ScConst::NOT_ENOUGH_GOLD);
    // The same popup serves for missing gold and for an item not yet found, so only its text tells
    // the two refusals apart.
    EXPECT_EQ(PopupText(ScConst::NOT_ENOUGH_GOLD, "txNotEnoughGold"), LocalizedText::ForLabel(Localized("txNotGet")));
    EXPECT_EQ(Game().gold, 100000);

    Popups().ClosePopup();
    Game().itemManager->SetItem(ScConst::SANTA, true);
    // The tab is chosen again after the item became known, and its entry must then show no lock.
    Shop().SetShopUI(ScConst::SHOP_ITEM);
    EXPECT_FALSE(locked(ScConst::SANTA));
    PressEntry(ScConst::SHOP_ITEM, ScConst::SANTA);
    ASSERT_EQ(Popups().OpenPopupId(), ScConst::BUY_POPUP);
    // Read before the purchase, so the check measures the pack and not whatever stock the game
    // started with.
    const int stock = Game().itemManager->GetItemCount(ScConst::SANTA);
    Confirm();
    EXPECT_EQ(Game().gold, 100000 - AssetManager::gAssetManager->GetItemGold(ScConst::SANTA));
    EXPECT_EQ(Game().itemManager->GetItemCount(ScConst::SANTA), stock + 10) << "items come in packs of 10";
}

TEST_F(ShopTest, EachTabMakesItsEntriesOnceAndTheShopOpensOnGloves) {
    Open();
    Shop().SetShopUI(ScConst::SHOP_ITEM);
    EXPECT_EQ(Shop().OpenTab(), ScConst::SHOP_ITEM);
    EXPECT_FALSE(Shop().btnShop[ScConst::SHOP_ITEM]->interactable);
    for (int tab : {ScConst::SHOP_HAND, ScConst::SHOP_ITEM}) {
        const eng::Object& button = Shop().btnShop[static_cast<std::size_t>(tab)]->GetObject();
        EXPECT_EQ(button.Find("imgTabOpen")->ActiveSelf(), tab == ScConst::SHOP_ITEM) << "the open tab is marked";
        // The open tab's button is not interactable, which would normally tint it; white on both
        // means that tint is not seen.
        EXPECT_EQ(DrawnTint(button), eng::Color::White()) << "and neither tab is drawn disabled";
    }
    // Both tabs are visited again: entries made a second time would show as 20 gloves or 8 items
    // in the counts below.
    Shop().SetShopUI(ScConst::SHOP_HAND);
    Shop().SetShopUI(ScConst::SHOP_ITEM);
    EXPECT_EQ(Shop().shopLayout[ScConst::SHOP_HAND]->ChildCount(), 10u);
    EXPECT_EQ(Shop().shopLayout[ScConst::SHOP_ITEM]->ChildCount(), 4u) << "gold is not sold";
    EXPECT_EQ(Shop().shopLayout[ScConst::SHOP_ITEM]->Child(3)->Name(), "3");
    EXPECT_EQ(Shop().scenery->alpha, 0.0f) << "the covered scenery is not drawn";
    Shop().CloseShop();
    EXPECT_EQ(Shop().scenery->alpha, 1.0f);
    // The shop was closed on the item tab, so opening on gloves is a reset and not the tab last
    // used.
    Shop().ShowShop();
    EXPECT_EQ(Shop().OpenTab(), ScConst::SHOP_HAND);
}

TEST_F(ShopTest, AScrollDragNeverClicksTheEntryItBeganOnNorRubsTheIce) {
    Open();
    Frames(1);  // the list is laid out
    auto& scroll = *Shop().shopMenu[ScConst::SHOP_HAND]->GetComponent<eng::ScrollView>();
    // Taken after the layout frame, since the entries have their final places only then.
    const int hp = Game().GetResHp();
    eng::TouchTracker& finger = platform.Pointer();
    const eng::Vec2 start = ScreenOf(BuyButton(ScConst::SHOP_HAND, 4).GetObject());
    finger.Down(0, start);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // Ten moves of 15 px lift the finger 150 px. The canvas has two units to a screen pixel,
        // so that is about 300 units of scroll, and the bound of 250 below leaves room for the
        // start of the drag.
        finger.Move(0, {start.x, start.y + 15.0f * static_cast<float>(i)});
        Frames(1);
    }
    finger.Up(0, {start.x, start.y + 150});
    Frames(1);
    EXPECT_FALSE(Popups().IsOpenPopup()) << "the press became a scroll";
    const float released = scroll.Offset();
    EXPECT_GT(released, 250.0f);
    Frames(30);
    EXPECT_GT(scroll.Offset(), released) << "the list glides on a little";
    Frames(240);
    const float resting = scroll.Offset();
    // Resting short of the end shows that the glide died out by itself and was not stopped by the
    // limit.
    EXPECT_LT(resting, scroll.MaxOffset());
    Frames(60);
    EXPECT_FLOAT_EQ(scroll.Offset(), resting) << "and comes to rest";
    EXPECT_EQ(Game().GetResHp(), hp);

    // A tap where an entry now is still presses it.
    const eng::Vec2 tap = ScreenOf(BuyButton(ScConst::SHOP_HAND, 6).GetObject());
    // The position was read after the scroll, so it is where glove 6 is now. The starting gold
    // does not pay for it, and the notice proves that the tap arrived.
    finger.Down(0, tap);
    Frames(1);
    finger.Up(0, tap);
    Frames(1);
    EXPECT_EQ(Popups().OpenPopupId(), ScConst::NOT_ENOUGH_GOLD);
}

TEST_F(ShopTest, TheWheelScrollsThePageUnderThePointerWithinTheList) {
    Open();
    Frames(1);
    auto& scroll = *Shop().shopMenu[ScConst::SHOP_HAND]->GetComponent<eng::ScrollView>();
    const eng::Vec2 over = ScreenOf(Entry(ScConst::SHOP_HAND, 1));
    platform.Pointer().Move(0, over);
    // Runs one frame by hand: the wheel is added after BeginFrame and before the frame runs, so
    // that this frame sees it. Negative notches move the list towards its end.
    const auto wheel = [&](float notches) {
        platform.BeginFrame(world->GetInput());
        world->GetInput().SetMousePosition(over);
        world->GetInput().AddMouseWheel(notches);
        eng::MainLoop::RunOneFrame(platform, *world);
    };
    wheel(-2);
    EXPECT_FLOAT_EQ(scroll.Offset(), 2 * scroll.wheelStep);
    // Far more than the list is long, in both directions, so the offset has to be clamped at each
    // end.
    wheel(-100);
    EXPECT_FLOAT_EQ(scroll.Offset(), scroll.MaxOffset());
    wheel(100);
    EXPECT_FLOAT_EQ(scroll.Offset(), 0.0f);
}

}  // namespace
