/*
 * Runs the shop screen: two tabs of entries cloned from one template, one for gloves and one for
 * items. SetShopUI builds a tab's entries when its layout is still empty, then refreshes their
 * state and prices. A press on an entry only fills and opens a popup; the popup's own button leads
 * to the Confirm methods, which take the gold and hand over the goods. Glove states live both in
 * buyGlove, which the entries are drawn from, and in the saved preferences, so a change has to
 * reach both. An entry is tied to its ware by its object name, which is the table index.
 */
#include "shop/ShopManager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "data/AssetManager.h"
#include "data/LocalizationManager.h"
#include "data/LocalizedText.h"
#include "data/SavedProgress.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ParseNumber.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneLookup.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "game/NumberFormat.h"
#include "items/ItemManager.h"
#include "popups/PopupManager.h"

namespace {

constexpr float SHOP_PITCH = 0.7f;
constexpr const char* TEMPLATE_NAME = "PrefHand";
constexpr const char* NOT_ENOUGH_GOLD_LOG = "가진 골드가 부족합니다 ㅜㅠㅜ";
constexpr const char* NOT_FOUND_YET_LOG = "아직 획득하지 않은 아이템입니다";

// Label pictures of an entry's button, by slot state and language.
constexpr const char* STATE_LABELS[ShopManager::STATE_COUNT][ShopManager::LANGUAGE_COUNT] = {
    {"Shop/ImgBuy_en", "Shop/ImgBuy_ko"},
    {"Shop/ImgEquip_en", "Shop/ImgEquip_ko"},
    {"Shop/ImgUse_en", "Shop/ImgUse_ko"},
};

// These three tables are indexed by the tab number, 0 for gloves and 1 for items, so their order
// has to stay the same.
constexpr const char* PAGE_NAMES[2] = {"Scroll-Hand", "Scroll-Item"};
constexpr const char* LAYOUT_NAMES[2] = {"handLayout", "itemLayout"};
constexpr const char* TAB_BUTTON_NAMES[2] = {"btnHand", "btnItem"};
// Shown on the open tab only: the grey of the unpressable tab alone reads as disabled.
constexpr const char* OPEN_TAB_MARKER = "imgTabOpen";
// Covers the buy button of an item not found yet in play, whose purchase would be refused.
constexpr const char* LOCK_COVER = "ImageLock";

GameManager* Game() { return GameManager::gGameManager; }
PopupManager* Popups() { return PopupManager::gPopupManager; }
const AssetManager* Assets() { return AssetManager::gAssetManager; }

void PlayClip(ScConst::Clip clip) {
    if (Game()) Game()->PlayClip(clip, SHOP_PITCH);
}

// Without a game manager the balance reads as 0, so any ware with a price above 0 counts as too
// expensive.
int Gold() { return Game() ? Game()->HaveGold() : 0; }

// Clamped because the result indexes the label table: a language number past the end uses the last
// column, and a missing manager gives column 0.
int Language() {
    const int n = LocalizationManager::instance ? LocalizationManager::instance->nLanguage : 0;
    return std::clamp(n, 0, ShopManager::LANGUAGE_COUNT - 1);
}

// An entry's index is its name; anything else (a stray template copy) is no entry.
bool EntryIndex(const eng::Object& entry, int& index) { return eng::ParseNumber(entry.Name(), index) && index >= 0; }

// Null both when no object has the name and when the object lacks the component. The setters below
// then do nothing, so a widget missing from the scene costs its picture or text and not a crash.
template <class T>
T* Part(const eng::Object& root, std::string_view name) {
    eng::Object* found = root.Find(name);
    return found ? found->GetComponent<T>() : nullptr;
}

void SetText(const eng::Object& root, std::string_view name, std::string text) {
    if (auto* label = Part<eng::Text>(root, name)) label->text = std::move(text);
}

void SetPicture(const eng::Object& root, std::string_view name, const eng::Sprite* picture) {
    if (auto* image = Part<eng::Image>(root, name)) image->sprite = picture;
}

void SetShown(const eng::Object& root, std::string_view name, bool shown) {
    if (eng::Object* o = root.Find(name)) o->SetActive(shown);
}

// An owned glove has nothing left to pay: its price and coin go.
void ShowPriceTag(const eng::Object& entry, bool shown) {
    SetShown(entry, "txPrice", shown);
    SetShown(entry, "imgPriceCoin", shown);
}

// What an entry shows of a glove or an item, from the asset tables.
struct Ware {
    const eng::Sprite* picture;
    std::string name;
    std::string desc;
    int price;
};

// PriceOf and WareOf use the asset tables without testing for them. CreateEntries and ShowPrices
// make that test before they call.
int PriceOf(int tab, int n) { return tab == ScConst::SHOP_HAND ? Assets()->GetGloveGold(n) : Assets()->GetItemGold(n); }

Ware WareOf(int tab, int n) {
    const AssetManager& a = *Assets();
    if (tab == ScConst::SHOP_HAND) return {a.GetSpGloveShop(n), a.GetGloveName(n), a.GetGloveDesc(n), PriceOf(tab, n)};
    return {a.GetSpItemShop(n), a.GetItemName(n), a.GetItemDesc(n), PriceOf(tab, n)};
}

}  // namespace

// ---- creation ----

void ShopManager::Awake() {
    gShopManager = this;
    LoadGloveStates();
}

void ShopManager::Start() {
    FindWidgets();
    // A missing template is not fatal: the screen and its tabs still open, and CreateEntries
    // returns before it adds anything.
    PrefHand = GetWorld().GetResources().GetTemplate(TEMPLATE_NAME);
    if (!PrefHand) eng::Log::Error("template \"PrefHand\" is not registered: the shop lists nothing");
    const eng::Resources& resources = GetWorld().GetResources();
    for (int s = 0; s < STATE_COUNT; ++s) {
        for (int l = 0; l < LANGUAGE_COUNT; ++l) {
            const char* path = STATE_LABELS[s][l];
            spItemState[s][l] = resources.GetSprite(path);
            if (!spItemState[s][l]) eng::Log::Error("picture \"" + std::string(path) + "\" is not in the asset folder");
        }
    }
}

// A state outside 0..2 is kept as stored: its entry then offers nothing, and the value is logged once.
void ShopManager::LoadGloveStates() {
    eng::Prefs& prefs = GetWorld().GetPrefs();
    SavedProgress progress(prefs);
    const auto states = progress.PrepareGloveStates();
    for (int i = 0; i < ScConst::MAX_GLOVE_COUNT; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The stored number is read again only to tell whether it is a known state. If it is, the
        // value from PrepareGloveStates is used, otherwise the raw number is. A missing key falls
        // back to BUY and so counts as known.
        const int stored = prefs.GetInt(SavedProgress::GloveKey(i), ScConst::BUY);
        const bool known = stored >= ScConst::BUY && stored <= ScConst::USE;
        buyGlove[at] = known ? states[at] : stored;
    }
}

void ShopManager::FindWidgets() {
    scenery = eng::SceneLookup(GetObject()).Get<eng::CanvasGroup>("imgSkyBackground");
    shop = eng::SceneLookup(GetObject()).Object("Shop");
    if (!shop) return;
    const eng::SceneLookup find(*shop);
    btnBack = find.Get<eng::Button>("btnBack");
    if (btnBack) backClick = btnBack->OnClick().Subscribe([this] { Back(); });
    for (int tab = 0; tab < 2; ++tab) {
        const auto at = static_cast<std::size_t>(tab);
        shopMenu[at] = find.Object(PAGE_NAMES[tab]);
        if (shopMenu[at]) shopLayout[at] = eng::SceneLookup(*shopMenu[at]).Object(LAYOUT_NAMES[tab]);
        btnShop[at] = find.Get<eng::Button>(TAB_BUTTON_NAMES[tab]);
        // The tab is captured by value, because the loop variable is gone by the time the button
        // is pressed.
        if (btnShop[at]) tabClicks[at] = btnShop[at]->OnClick().Subscribe([this, tab] { SetShopUI(tab); });
    }
}

void ShopManager::OnDestroy() {
    // Clears the global only while it still points here, so a newer shop that has registered
    // itself in Awake stays reachable.
    if (gShopManager == this) gShopManager = nullptr;
}

// ---- the screen and its tabs ----

void ShopManager::ShowShop() {
    // The glove tab is filled before the shop object is switched on, so the screen never appears
    // with the tab of the last visit. SetShopUI also plays the button sound, which is why none is
    // played here.
    if (Game()) Game()->FarAwayBird();
    SetShopUI(ScConst::SHOP_HAND);
    if (shop) shop->SetActive(true);
    if (scenery) scenery->alpha = 0;
}

// Undoes what ShowShop did to the sorting order, the shop object and the scenery. It makes no
// sound; Back adds that for the button.
void ShopManager::CloseShop() {
    if (Game()) Game()->ResetSortingOrder();
    if (shop) shop->SetActive(false);
    if (scenery) scenery->alpha = 1;
}

void ShopManager::Back() {
    PlayClip(ScConst::CLIP_BTN);
    CloseShop();
}

bool ShopManager::IsOpenShop() const { return shop && shop->ActiveInHierarchy(); }

// A page keeps its own active flag when the shop around it is hidden, so the whole screen is
// tested first. Without that test a closed shop would still report the tab last shown.
int ShopManager::OpenTab() const {
    if (!IsOpenShop()) return -1;
    for (int tab = 0; tab < 2; ++tab) {
        if (shopMenu[static_cast<std::size_t>(tab)] && shopMenu[static_cast<std::size_t>(tab)]->ActiveSelf())
            return tab;
    }
    return -1;
}

void ShopManager::SetShopUI(int n) {
    if (n != ScConst::SHOP_HAND && n != ScConst::SHOP_ITEM) {
        eng::Log::Error("shop tab " + std::to_string(n) + " does not exist (0 gloves, 1 items)");
        return;
    }
    PlayClip(ScConst::CLIP_BTN);
    // Both tabs are put back to their unselected look first, so the code below has to mark only
    // the chosen one and need not know which was open before.
    for (std::size_t i = 0; i < 2; ++i) {
        if (shopMenu[i]) shopMenu[i]->SetActive(false);
        if (btnShop[i]) {
            btnShop[i]->interactable = true;
            if (auto* image = btnShop[i]->GetObject().GetComponent<eng::Image>()) image->color = eng::Color::White();
            SetShown(btnShop[i]->GetObject(), OPEN_TAB_MARKER, false);
        }
    }
    const auto at = static_cast<std::size_t>(n);
    // One child is allowed for because a stray copy of the template may sit in the layout. Once
    // entries exist the count is higher and they are reused, so their names, descriptions and
    // prices are written only at creation.
    if (shopLayout[at] && shopLayout[at]->ChildCount() <= 1) CreateEntries(n);
    if (n == ScConst::SHOP_ITEM) {
        SetItem();
    } else {
        SetGlove();
    }
    // Comes after CreateEntries, so that entries made a moment ago get their price colour as well.
    ShowPrices();
    if (shopMenu[at]) shopMenu[at]->SetActive(true);
    if (btnShop[at]) {
        btnShop[at]->interactable = false;
        if (auto* image = btnShop[at]->GetObject().GetComponent<eng::Image>()) image->color = selectedBtnColor;
        SetShown(btnShop[at]->GetObject(), OPEN_TAB_MARKER, true);
    }
}

// The last row of the item tables is the gold reward, which is not sold.
void ShopManager::CreateEntries(int tab) {
    if (!PrefHand || !Assets()) return;
    eng::Object& layout = *shopLayout[static_cast<std::size_t>(tab)];
    // With 6 item rows the count is 5, which gives entries 0 to 4 and leaves out row 5.
    const int count = tab == ScConst::SHOP_HAND ? Assets()->GloveCount() : Assets()->ItemCount() - 1;
    for (int n = 0; n < count; ++n) {
        eng::Object* entry = GetWorld().GetResources().Instantiate(PrefHand, layout);
        if (!entry) return;
        entry->Transform().SetLocalPosition({0, 0, 0});
        entry->Transform().localScale = {1, 1, 1};
        // EntryIndex turns this name back into the table index for the refreshes and the click
        // handlers. An entry with any other name would be skipped or act on the wrong ware.
        entry->SetName(std::to_string(n));
        entry->SetActive(true);
        const Ware ware = WareOf(tab, n);
        SetPicture(*entry, "imgItem", ware.picture);
        SetText(*entry, "txName", LocalizedText::Label(ware.name));
        SetText(*entry, "txDesc", LocalizedText::Label(ware.desc));
        SetText(*entry, "txPrice", NumberFormat::Grouped(ware.price));
    }
}

// The state is used as an index without a check, so callers pass only BUY, EQUIP or USE.
const eng::Sprite* ShopManager::StateLabel(int state) const {
    return spItemState[static_cast<std::size_t>(state)][static_cast<std::size_t>(Language())];
}

// A price equal to the balance is affordable: with 500 gold, a price of 500 keeps the normal
// colour and 501 gets the warning one. BuyGlove and BuyItem draw the line at the same place.
void ShopManager::ShowPrices() {
    if (!Assets()) return;
    for (int tab = 0; tab < 2; ++tab) {
        const eng::Object* layout = shopLayout[static_cast<std::size_t>(tab)];
        for (std::size_t c = 0; layout && c < layout->ChildCount(); ++c) {
            const eng::Object& entry = *layout->Child(c);
            int n = 0;
            if (!EntryIndex(entry, n)) continue;
            if (auto* price = Part<eng::Text>(entry, "txPrice"))
                price->color = Gold() < PriceOf(tab, n) ? NOT_ENOUGH_GOLD_COLOR : PRICE_COLOR;
        }
    }
}

// Every refresh drops the handler an entry had, so an entry never acts on an earlier state.
void ShopManager::BindEntry(int tab, eng::Object& entry, eng::Button& button, void (ShopManager::*handler)(int)) {
    int index = 0;
    if (!EntryIndex(entry, index)) return;
    auto& clicks = entryClicks[static_cast<std::size_t>(tab)];
    // Slots are found by entry index and not by the order of binding, so the list grows to fit:
    // index 4 on an empty list makes 5 slots, the first four without a handler.
    if (clicks.size() <= static_cast<std::size_t>(index)) clicks.resize(static_cast<std::size_t>(index) + 1);
    clicks[static_cast<std::size_t>(index)] =
        handler ? button.OnClick().Subscribe([this, handler, index] { (this->*handler)(index); }) : eng::Subscription{};
}

// ---- gloves ----

void ShopManager::SetGlove() {
    eng::Object* layout = shopLayout[ScConst::SHOP_HAND];
    if (!layout) return;
    for (std::size_t c = 0; c < layout->ChildCount(); ++c) {
        eng::Object& entry = *layout->Child(c);
        int gloveNum = 0;
        if (entry.Name() == TEMPLATE_NAME || !EntryIndex(entry, gloveNum) || gloveNum >= ScConst::MAX_GLOVE_COUNT)
            continue;
        auto* button = Part<eng::Button>(entry, "btnBuy");
        if (!button) continue;
        // Unbinds before the state is looked at. The glove in use and one with an unknown state
        // get no new handler further down, so without this they would keep the one from an earlier
        // refresh.
        BindEntry(ScConst::SHOP_HAND, entry, *button, nullptr);
        auto* plate = button->GetObject().GetComponent<eng::Image>();
        const int state = buyGlove[static_cast<std::size_t>(gloveNum)];
        // Also keeps an unknown state away from StateLabel, where it would index outside the
        // picture table.
        if (state < ScConst::BUY || state > ScConst::USE) continue;
        SetShown(entry, "ImageOwn", state != ScConst::BUY);
        ShowPriceTag(entry, state == ScConst::BUY);
        SetPicture(button->GetObject(), "ImageBuy", StateLabel(state));
        if (plate) plate->raycastTarget = state != ScConst::USE;  // the glove in use cannot be pressed
        if (state == ScConst::EQUIP) BindEntry(ScConst::SHOP_HAND, entry, *button, &ShopManager::EquipGlove);
        if (state == ScConst::BUY) BindEntry(ScConst::SHOP_HAND, entry, *button, &ShopManager::BuyGlove);
    }
}

// Changes neither gold nor glove states. It only picks the popup: a notice when the gold falls
// short, otherwise the purchase popup, whose button calls ConfirmGlove.
void ShopManager::BuyGlove(int gloveNum) {
    PlayClip(ScConst::CLIP_BTN);
    const Ware ware = WareOf(ScConst::SHOP_HAND, gloveNum);
    const eng::Sprite* picture = Assets()->GetSpGloveShopPopup(gloveNum);
    if (Gold() < ware.price) {
        eng::Log::Info(NOT_ENOUGH_GOLD_LOG);
        ShowNotice(picture, ware.name, "txNotEnoughGold");
        return;
    }
    ShowBuyPopup(picture, ware.name, ware.desc, ware.price, &ShopManager::ConfirmGlove, gloveNum);
}

// The gold is not checked again: SetGold keeps the balance from going below 0.
void ShopManager::ConfirmGlove(int gloveNum) {
    PlayClip(ScConst::CLIP_BUY);
    // A bought glove is owned but not put on; it becomes the one in use only through EquipGlove.
    buyGlove[static_cast<std::size_t>(gloveNum)] = ScConst::EQUIP;
    {
        const eng::Prefs::Batch together(GetWorld().GetPrefs());  // never a glove for free, nor gold for nothing
        SavedProgress(GetWorld().GetPrefs()).BuyGlove(gloveNum);
        if (Game()) Game()->SetGold(Gold() - Assets()->GetGloveGold(gloveNum));
    }
    SetGlove();
    if (Popups()) Popups()->ClosePopup();
}

void ShopManager::EquipGlove(int gloveNum) {
    PlayClip(ScConst::CLIP_POPUP_SET);
    {
        const eng::Prefs::Batch together(GetWorld().GetPrefs());  // one glove in use at every moment on disk
        SavedProgress(GetWorld().GetPrefs()).EquipGlove(gloveNum);
    }
    // The old glove steps down before the new one is marked; the other way round, this loop would
    // demote the new one too. With glove 0 in USE and glove 1 in EQUIP, equipping glove 1 swaps
    // the two states.
    for (int& state : buyGlove) {
        if (state == ScConst::USE) state = ScConst::EQUIP;
    }
    buyGlove[static_cast<std::size_t>(gloveNum)] = ScConst::USE;
    if (Game()) Game()->SetNowHand(gloveNum);
    // Redraws the whole tab because two entries change: the glove put on loses its handler and the
    // one taken off gets EquipGlove back.
    SetGlove();
}

// ---- items ----

void ShopManager::SetItem() {
    eng::Object* layout = shopLayout[ScConst::SHOP_ITEM];
    if (!layout) return;
    const ItemManager* items = Game() ? Game()->itemManager : nullptr;
    for (std::size_t c = 0; c < layout->ChildCount(); ++c) {
        eng::Object& entry = *layout->Child(c);
        if (entry.Name() == TEMPLATE_NAME) continue;
        auto* button = Part<eng::Button>(entry, "btnBuy");
        if (!button) continue;
        SetPicture(button->GetObject(), "ImageBuy", StateLabel(ScConst::BUY));
        SetShown(entry, "ImageAmount", true);
        int itemNum = 0;
        // The order matters: IsGetItem may be asked only once EntryIndex has filled in itemNum,
        // which would otherwise still be 0. Without an item manager every entry shows as locked.
        const bool found = items && EntryIndex(entry, itemNum) && items->IsGetItem(itemNum);
        SetShown(button->GetObject(), LOCK_COVER, !found);
        // Locked entries are bound as well, since BuyItem checks for itself whether the item was
        // found and answers with a notice.
        BindEntry(ScConst::SHOP_ITEM, entry, *button, &ShopManager::BuyItem);
    }
}

// Whether the item has been found comes first: gold alone never buys an item not yet met in play.
void ShopManager::BuyItem(int itemNum) {
    PlayClip(ScConst::CLIP_BTN);
    const Ware ware = WareOf(ScConst::SHOP_ITEM, itemNum);
    const eng::Sprite* picture = Assets()->GetSpItemShopPopup(itemNum);
    const ItemManager* items = Game() ? Game()->itemManager : nullptr;
    if (!items || !items->IsGetItem(itemNum)) {
        eng::Log::Info(NOT_FOUND_YET_LOG);
        ShowNotice(picture, ware.name, "txNotGet");
    } else if (Gold() >= ware.price) {
        ShowBuyPopup(picture, ware.name, ware.desc, ware.price, &ShopManager::ConfirmItem, itemNum);
    } else {
        eng::Log::Info(NOT_ENOUGH_GOLD_LOG);
        ShowNotice(picture, ware.name, "txNotEnoughGold");
    }
}

// Gold and items change hands only when there is a game manager; without one the popup just
// closes. One payment of the item's price brings ITEMS_PER_PACK pieces, so the price is for the
// pack and not for a single item.
void ShopManager::ConfirmItem(int itemNum) {
    PlayClip(ScConst::CLIP_BUY);
    if (Game()) {
        const eng::Prefs::Batch together(GetWorld().GetPrefs());  // the gold and the pack it paid for
        Game()->SetGold(Gold() - Assets()->GetItemGold(itemNum));
        Game()->GetItem_Animation(itemNum, ITEMS_PER_PACK, {0, 0, 0});
    }
    if (Popups()) Popups()->ClosePopup();
}

// ---- the two popups the shop fills ----

void ShopManager::ShowNotice(const eng::Sprite* picture, const std::string& name, const char* noticeKey) {
    if (!Popups()) return;
    if (eng::Object* popup = Popups()->GetPopup(ScConst::NOT_ENOUGH_GOLD)) {
        SetPicture(*popup, "ImgGlove", picture);
        SetText(*popup, "txGloveName", LocalizedText::Label(name));
        SetText(*popup, "txNotEnoughGold", LocalizedText::Label(noticeKey));
    }
    Popups()->ShowPopup(ScConst::NOT_ENOUGH_GOLD);
}

// Fills the popup before showing it, then ties its button to this one ware. The confirm method
// receives only the index and looks the price up again, so the price passed here is just for
// display.
void ShopManager::ShowBuyPopup(const eng::Sprite* picture, const std::string& name, const std::string& desc, int price,
                               void (ShopManager::*confirm)(int), int index) {
    if (!Popups()) return;
    eng::Object* popup = Popups()->GetPopup(ScConst::BUY_POPUP);
    if (popup) {
        SetPicture(*popup, "ImgGlove", picture);
        SetText(*popup, "txGloveName", LocalizedText::Label(name));
        SetText(*popup, "txGloveDesc", LocalizedText::Label(desc));
        SetText(*popup, "txGold", NumberFormat::Grouped(price));
    }
    Popups()->ShowPopup(ScConst::BUY_POPUP);
    // Dropped even when no new handler can be attached, so the button never buys a ware shown
    // earlier. If glove 3 is opened and left, and glove 5 opened next, a press confirms glove 5
    // alone.
    confirmClick.Dispose();
    if (auto* buy = popup ? Part<eng::Button>(*popup, "btnBuy") : nullptr) {
        confirmClick = buy->OnClick().Subscribe([this, confirm, index] { (this->*confirm)(index); });
    }
}
