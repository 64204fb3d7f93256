#include "popups/PopupManager.h"

#include <string>

#include "ads/AdsManager.h"
#include "data/ClientData.h"
#include "data/SavedProgress.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneLookup.h"
#include "engine/Slider.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "items/ItemManager.h"
#include "shop/ShopManager.h"

// The position is the panel's id, the number ShowPopup takes; inserting a name in the middle
// renumbers those after it.
const std::array<const char*, ScConst::POPUP_COUNT> PopupManager::PANEL_NAMES{
    "HowToPlay",          "HowToGetSnow", "HowToStartFever__1", "HowToStartFever__2", "GetItem_Torch", "OpenShop",
    "GetItem_Santa",      "UpgradeFever", "BuyPopup",           "GetItem_Penguin",    "GetItem_Sun",   "Ads",
    "NotEnoughGoldPopup", "Setting",      "ResetPopup",
};

namespace {

constexpr float POPUP_PITCH = 0.7f;
constexpr const char* TITLE_SCENE = "Title";
constexpr const char* CONTAINER_NAME = "Popup";

void SetFlag(ClientData::Flag flag) {
    if (ClientData::gClientData) ClientData::gClientData->SetClientData(flag, true);
}

void Acknowledge(PopupManager& p, ClientData::Flag flag) {
    SetFlag(flag);
    p.ClosePopup();
}

// A first item: the player learns of it by being handed one.
void Gift(PopupManager& p, ClientData::Flag flag, ScConst::Item item) {
    SetFlag(flag);
    if (p.itemManager) {
        p.itemManager->SetItem(item, true);
        p.itemManager->AddItemCount(item, 1);
    }
    p.ClosePopup();
}

struct ButtonRow {
    ScConst::Popup panel;
    const char* control;
    void (*act)(PopupManager&);
};

// Every button of every panel and what it does, wired in this order.
const ButtonRow BUTTONS[] = {
    {ScConst::HOW_TO_PLAY, "btnCancel", [](PopupManager& p) { Acknowledge(p, ClientData::HOW_TO_PLAY); }},
    {ScConst::HOW_TO_GET_ITEM, "btnCancel", [](PopupManager& p) { Acknowledge(p, ClientData::HOW_TO_GET_ITEM); }},
    {ScConst::HOW_TO_START_FEVER__1, "btnCancel",
     [](PopupManager& p) {
         // Close, then show: ClosePopup hides the container, so the other way round the second
         // page would vanish at once. Listeners hear a close between the two pages.
         p.ClosePopup();
         p.ShowPopup(ScConst::HOW_TO_START_FEVER__2);
     }},
    {ScConst::HOW_TO_START_FEVER__2, "btnCancel",
     [](PopupManager& p) { Acknowledge(p, ClientData::HOW_TO_START_FEVER); }},
    {ScConst::GET_ITEM__TORCH, "btnCancel",
     [](PopupManager& p) { Gift(p, ClientData::GET_ITEM__TORCH, ScConst::TORCH); }},
    {ScConst::OPEN_SHOP, "btnCancel", [](PopupManager& p) { Acknowledge(p, ClientData::OPEN_SHOP); }},
    {ScConst::GET_ITEM__SANTA, "btnCancel",
     [](PopupManager& p) { Gift(p, ClientData::GET_ITEM__SANTA, ScConst::SANTA); }},
    {ScConst::UPGRADE_FEVER, "btnCancel", [](PopupManager& p) { Acknowledge(p, ClientData::UPGRADE_FEVER); }},
    {ScConst::BUY_POPUP, "btnCancel", [](PopupManager& p) { p.ClosePopup(); }},
    {ScConst::NOT_ENOUGH_GOLD, "btnCancel", [](PopupManager& p) { p.ClosePopup(); }},
    {ScConst::GET_ITEM__PENGUIN, "btnCancel",
     [](PopupManager& p) { Gift(p, ClientData::GET_ITEM__PENGUIN, ScConst::PENGUIN); }},
    {ScConst::GET_ITEM__SUN, "btnCancel", [](PopupManager& p) { Gift(p, ClientData::GET_ITEM__SUN, ScConst::SUN); }},
    {ScConst::ADS, "btnAds", [](PopupManager& p) { p.ShowRewardedVideo(); }},
    {ScConst::ADS, "btnClose", [](PopupManager& p) { p.ClosePopup(); }},
    {ScConst::SETTING, "btnClose", [](PopupManager& p) { p.ClosePopup(); }},
    {ScConst::SETTING, "btnMain",
     [](PopupManager& p) {
         // Closing first runs the close listeners before the title scene is asked for.
         p.ClosePopup();
         p.GetWorld().LoadScene(TITLE_SCENE);
     }},
    {ScConst::SETTING, "btnReset",
     [](PopupManager& p) {
         // The same order as for the two fever pages: a close after the show would hide the reset
         // question.
         p.ClosePopup();
         p.ShowPopup(ScConst::RESET);
     }},
    {ScConst::RESET, "btnNo", [](PopupManager& p) { p.ClosePopup(); }},
};

// The buttons the keyboard presses on each panel, so a key does exactly what a tap would do and
// nothing a tap could not. Escape is the way out a player would tap: the cancel or close, the "no"
// of a question, or the single OK of a hint or gift (which records the hint and hands over the
// gift, so Escape never loses either). Enter agrees, except where agreeing destroys something:
// there it takes the safe answer. Null: the key does nothing on that panel.
struct PanelKeys {
    const char* escape;
    const char* enter;
};

constexpr std::array<PanelKeys, ScConst::POPUP_COUNT> PANEL_KEYS{{
    {"btnCancel", "btnCancel"},  // HowToPlay
    {"btnCancel", "btnCancel"},  // HowToGetSnow
    {"btnCancel", "btnCancel"},  // HowToStartFever__1: on to its second page
    {"btnCancel", "btnCancel"},  // HowToStartFever__2
    {"btnCancel", "btnCancel"},  // GetItem_Torch
    {"btnCancel", "btnCancel"},  // OpenShop
    {"btnCancel", "btnCancel"},  // GetItem_Santa
    {"btnCancel", "btnCancel"},  // UpgradeFever
    {"btnCancel", "btnBuy"},     // BuyPopup
    {"btnCancel", "btnCancel"},  // GetItem_Penguin
    {"btnCancel", "btnCancel"},  // GetItem_Sun
    {"btnClose", "btnAds"},      // Ads
    {"btnCancel", "btnCancel"},  // NotEnoughGoldPopup
    {"btnClose", nullptr},       // Setting: nothing to agree to
    {"btnNo", "btnNo"},          // ResetPopup: a slip of the key must not wipe the progress
}};

// Read again at each call, since the slider callbacks run long after wiring and the manager may
// have changed or gone by then.
GameManager* Game() { return GameManager::gGameManager; }

void ApplyMusicVolume(PopupManager& p, float volume) {
    if (Game() && Game()->GetBgm()) Game()->GetBgm()->SetVolume(volume);
    // Saved even when there is no music source to apply it to.
    SavedProgress(p.GetWorld().GetPrefs()).SetBgmVolume(volume);
}

void ApplyEffectVolume(PopupManager& p, float volume) {
    if (Game() && Game()->GetSfx()) Game()->GetSfx()->SetVolume(volume);
    SavedProgress(p.GetWorld().GetPrefs()).SetSfxVolume(volume);
}

}  // namespace

// ---- creation ----

void PopupManager::Start() {
    // Gift uses this when a button is pressed; it stays null if the object has no ItemManager.
    itemManager = GetObject().GetComponent<ItemManager>();
    // Must come before SetPopup, which looks for each control inside the panels found here.
    FindPanels();
    SetPopup();
}

void PopupManager::FindPanels() {
    const eng::SceneLookup find(GetObject());
    popup = find.Object(CONTAINER_NAME);
    for (std::size_t id = 0; id < PANEL_NAMES.size(); ++id) popupType[id] = find.Object(PANEL_NAMES[id]);
}

eng::Button* PopupManager::FindButton(ScConst::Popup panel, const char* control) const {
    const eng::Object* owner = popupType[static_cast<std::size_t>(panel)];
    return owner ? eng::SceneLookup(*owner).Get<eng::Button>(control) : nullptr;  // a missing panel was logged once
}

void PopupManager::SetPopup() {
    for (const ButtonRow& row : BUTTONS) {
        if (eng::Button* b = FindButton(row.panel, row.control)) {
            // The action is copied into the callback, and the subscription is kept so that
            // OnDestroy can drop it.
            wiring.push_back(b->OnClick().Subscribe([this, act = row.act] { act(*this); }));
        }
    }
    sliderBGM = WireSlider("BGM_Slider", ApplyMusicVolume);
    sliderSFX = WireSlider("SFX_Slider", ApplyEffectVolume);
    // Wired apart from the table because it calls a member of this object directly.
    if (eng::Button* yes = FindButton(ScConst::RESET, "btnYes")) {
        wiring.push_back(yes->OnClick().Subscribe([this] { ResetProgress(); }));
    }
}

eng::Slider* PopupManager::WireSlider(const char* control, void (*apply)(PopupManager&, float)) {
    const eng::Object* settings = popupType[ScConst::SETTING];
    eng::Slider* slider = settings ? eng::SceneLookup(*settings).Get<eng::Slider>(control) : nullptr;
    if (slider) wiring.push_back(slider->OnValueChanged().Subscribe([this, apply](float v) { apply(*this, v); }));
    return slider;
}

// The close goes first so that its listeners still hear it; then everything the player kept goes
// except the tutorial flags file, and the title scene starts afresh.
void PopupManager::ResetProgress() {
    ClosePopup();
    SavedProgress(GetWorld().GetPrefs()).DeleteAll();
    onClosedPopup.Clear();
    GetWorld().LoadScene(TITLE_SCENE);
}

// ---- showing ----

void PopupManager::PlayClip(ScConst::Clip clip) {
    if (GameManager::gGameManager) GameManager::gGameManager->PlayClip(clip, POPUP_PITCH);
}

void PopupManager::ShowPopup(ScConst::Popup n) {
    if (n < 0 || n >= ScConst::POPUP_COUNT) {
        eng::Log::Error("popup " + std::to_string(n) + " does not exist (0.." +
                        std::to_string(ScConst::POPUP_COUNT - 1) + ")");
        return;
    }
    PlayClip(ScConst::CLIP_POPUP_OPEN);
    for (eng::Object* panel : popupType) {
        if (panel) panel->SetActive(false);
    }
    eng::Object* shown = popupType[static_cast<std::size_t>(n)];
    if (!shown) return;  // logged when the panels were found
    shown->SetActive(true);
    if (popup) popup->SetActive(true);
}

void PopupManager::ClosePopup() {
    PlayClip(ScConst::CLIP_POPUP_CLOSE);
    // Hidden before the listeners run, so one that shows another popup in response does not have
    // it hidden again.
    if (popup) popup->SetActive(false);
    onClosedPopup.Invoke();
}

int PopupManager::OpenPopupId() const {
    for (std::size_t id = 0; id < popupType.size(); ++id) {
        // A panel's own flag is not enough: after ClosePopup the last panel is still on, and it is
        // the hidden container that makes it inactive in the hierarchy.
        if (popupType[id] && popupType[id]->ActiveInHierarchy()) return static_cast<int>(id);
    }
    return -1;
}

eng::Object* PopupManager::GetPopup(ScConst::Popup n) const {
    if (n < 0 || n >= ScConst::POPUP_COUNT) return nullptr;
    return popupType[static_cast<std::size_t>(n)];
}

void PopupManager::ShowRewardedVideo() {
    // Without a loaded video this only closes the offer.
    if (AdsManager::gAdsManager) AdsManager::gAdsManager->ShowRewardBasedVideo();
    ClosePopup();
}

// ---- desktop keys ----

void PopupManager::Update() {
    const eng::Input& input = GetInput();
    if (input.GetKeyDown(eng::Key::Escape)) {
        if (const int open = OpenPopupId(); open >= 0) {
            PressControl(static_cast<ScConst::Popup>(open), PANEL_KEYS[static_cast<std::size_t>(open)].escape);
        } else if (ShopManager* shop = ShopManager::gShopManager; shop && shop->IsOpenShop()) {
            shop->Back();
        }
    }
    // Looked up again: an Escape in the same frame may have closed or changed the panel.
    if (const int open = OpenPopupId(); open >= 0 && input.GetKeyDown(eng::Key::Enter)) {
        PressControl(static_cast<ScConst::Popup>(open), PANEL_KEYS[static_cast<std::size_t>(open)].enter);
    }
}

void PopupManager::PressControl(ScConst::Popup panel, const char* control) {
    if (eng::Button* button = control ? FindButton(panel, control) : nullptr) button->Press();
}

void PopupManager::OnDestroy() {
    // The callbacks hold a raw this, so they must not outlive the object.
    wiring.clear();
    // Cleared only if it still points here, so another manager that has taken the place is left
    // registered.
    if (gPopupManager == this) gPopupManager = nullptr;
}
