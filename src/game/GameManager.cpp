// GameManager: start-up, the play tick, the desktop keys and the end of life.
#include "game/GameManager.h"

#include <utility>

#include "data/ClientData.h"
#include "data/SavedProgress.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/SceneLookup.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "items/ItemManager.h"
#include "leaderboard/GameServiceManager.h"
#include "popups/PopupManager.h"
#include "rules/Fever.h"
#include "rules/ScConst.h"
#include "scenery/Artic.h"
#include "scenery/Cloud.h"
#include "scenery/Wave.h"
#include "shop/ShopManager.h"

namespace {

constexpr int TARGET_FRAME_RATE = 60;
constexpr int SORTING_NORMAL = 1;
// SetTopBarSortingOrder writes this into the settings and gold canvases when the shop button is
// clicked, and ResetSortingOrder puts SORTING_NORMAL back. Both must be called, since nothing in
// the setter remembers the earlier order.
constexpr int SORTING_ABOVE_SHOP = 51;
const eng::Vec3 TARGET_OFFSET{100, -100, 0};

// The desktop keys that act on the game, each tested once per frame in this order.
struct DesktopKey {
    eng::Key key;
    // A plain function pointer, so the table's lambdas can capture nothing and get the manager as
    // their argument.
    void (*act)(GameManager&);
};

}  // namespace

// ---- start-up ----

void GameManager::Start() {
    // Published before anything else, so code that start-up calls into can already reach the
    // manager through the global. The references must be found before BindButtons, which skips any
    // button that is still null.
    gGameManager = this;
    itemManager = GetObject().GetComponent<ItemManager>();
    FindSceneReferences();
    BindButtons();

    scoreChangeColor = {1.0f, 0.36f, 0.047f, 1.0f};
    scoreOriginColor = {0.31f, 0.72f, 0.9f, 1.0f};
    // Worked out once, in local coordinates: a target at (300, 500, 0) gives (400, 400, 0). Moving
    // the target later does not change it, and with no target the position stays at zero.
    if (target) targetPosition = target->LocalPosition() + TARGET_OFFSET;
    nameColor = {0.192f, 0.56f, 0.737f, 1.0f};

    // Must come before LoadData, so that level, gold and glove are read from the store after it
    // has been erased.
    if (isClear) Progress().DeleteAll();
    GetWorld().SetTargetFrameRate(TARGET_FRAME_RATE);
    LoadData();
    ChangeBackground();
    if (ClientData::gClientData) ClientData::gClientData->IsExistClientData();
    StartGame();
    if (itemManager) itemManager->SetGetItem();
    if (PopupManager::gPopupManager) {
        // Closing a popup only raises a flag here, so no game logic runs inside the popup
        // manager's callback. The subscription is kept in a member because the handler captures
        // this manager.
        closedPopupListener = PopupManager::gPopupManager->onClosedPopup.Subscribe([this] { isEventDelay = true; });
    }
}

// Fills the scene pointers by object name, so renaming an object in the scene breaks its link
// here. Code that uses them tests for null first, which lets a scene leave some of them out.
void GameManager::FindSceneReferences() {
    const eng::SceneLookup find(GetObject());
    bgm = find.Get<eng::AudioSource>("BGM");
    sfx = find.Get<eng::AudioSource>("SFX");
    rub = find.Get<eng::AudioSource>("RUB");
    fever = find.Get<eng::AudioSource>("FEVER");
    if (bgm) bgm->SetVolume(Progress().BgmVolume());
    if (sfx) sfx->SetVolume(Progress().SfxVolume());

    // Without this object uiRoot stays null, and CreateItem then returns without making an
    // attacker.
    if (eng::Object* uiObject = find.Object("UI")) {
        uiRoot = uiObject;
        ui = &uiObject->Transform();
        canvas = uiObject->GetComponent<eng::Canvas>();
    }
    skyBackground = find.Object("imgSkyBackground");
    btnLeaderboard = find.Get<eng::Button>("btnLeaderboard");
    btnSetting = find.Get<eng::Button>("btnSetting");
    btnShop = find.Get<eng::Button>("btnShop");
    // The gold display is a direct child of the UI: pooled coins below it carry the same name.
    goldTr = uiRoot ? uiRoot->FindPath("Gold") : nullptr;
    if (!goldTr) eng::Log::Error("scene object \"UI/Gold\" not found: the gold display cannot rise above the shop");
    imgMainGold = find.Get<eng::Image>("imgMainGold");

    gameCamera = find.Get<eng::Camera>("Camera");
    txName = find.Get<eng::Text>("txName");
    txLevel = find.Get<eng::Text>("txLevel");
    txScore = find.Get<eng::Text>("txScore");
    txGold = find.Get<eng::Text>("txGold");

    imgHand = find.Get<eng::Image>("imgHand");
    imgTorch = find.Object("imgTorch");
    imgIcePrev = find.Get<eng::Image>("imgIcePrev");
    animIce = find.Get<eng::Animator>("imgIcePrev");
    imgIceNext = find.Get<eng::Image>("imgIceNext");
    // The search for the glove effects starts at the hand's object instead of the manager's, so
    // they have to be found from there.
    if (imgHand) eng::SceneLookup(imgHand->GetObject()).Numbered(handEff, "eff_");

    find.Numbered(imgBackground, "imgBackground_");
    find.Numbered(imgForeground, "imgForeground_");
    find.Numbered(imgWave, "imgWave_");
    find.Numbered(imgArtic, "imgArtic_");
    feverSlider = find.Get<eng::Slider>("feverSlider");
    find.Numbered(imgCloud, "imgCloud_");
    fadeout = find.Get<eng::CanvasGroup>("Fadeout");
    curtain = find.Object("pfCurtain");
    feverTouch = find.Object("pfFeverTouch");
}

void GameManager::BindButtons() {
    if (btnLeaderboard) {
        // The service's global is read at click time, not at binding, so it makes no difference
        // whether that service starts before or after this manager.
        leaderboardClick = btnLeaderboard->OnClick().Subscribe([this] {
            PlayClip(ScConst::CLIP_BTN);
            if (GameServiceManager::gGameServiceManager) GameServiceManager::gGameServiceManager->OnShowLeaderBoard();
        });
    }
    if (btnSetting) {
        settingClick = btnSetting->OnClick().Subscribe([this] {
            PlayClip(ScConst::CLIP_BTN);
            PopupManager* popups = PopupManager::gPopupManager;
            if (!popups) return;
            popups->ShowPopup(ScConst::SETTING);
            // The popup is fetched only after it has been shown. Its sliders are then set from the
            // live sources, so they open at the volumes now in force.
            eng::Object* popup = popups->GetPopup(ScConst::SETTING);
            if (!popup) return;
            if (eng::Object* s = popup->Find("BGM_Slider"); s && bgm) {
                if (auto* slider = s->GetComponent<eng::Slider>()) slider->SetValue(bgm->Volume());
            }
            if (eng::Object* s = popup->Find("SFX_Slider"); s && sfx) {
                if (auto* slider = s->GetComponent<eng::Slider>()) slider->SetValue(sfx->Volume());
            }
        });
    }
    if (btnShop) {
        shopClick = btnShop->OnClick().Subscribe([this] {
            PlayClip(ScConst::CLIP_BTN);
            SetTopBarSortingOrder(SORTING_ABOVE_SHOP);
            if (ShopManager::gShopManager) ShopManager::gShopManager->ShowShop();
        });
    }
}

void GameManager::ResetSortingOrder() { SetTopBarSortingOrder(SORTING_NORMAL); }

// The settings button and the gold display carry canvases of their own, so they can rise above the shop.
void GameManager::SetTopBarSortingOrder(int order) {
    // Each canvas is looked up and tested by itself, so a missing settings button does not keep
    // the gold display from changing, or the other way round.
    if (auto* c = btnSetting ? btnSetting->GetObject().GetComponent<eng::Canvas>() : nullptr) c->sortingOrder = order;
    if (auto* c = goldTr ? goldTr->GetComponent<eng::Canvas>() : nullptr) c->sortingOrder = order;
}

// ---- saved progress ----

void GameManager::LoadData() {
    LoadLevel();
    LoadGold();
    LoadGlove();
}

void GameManager::LoadLevel() { nowLevel = Progress().LoadLevel(); }

void GameManager::LoadGold() { gold = Progress().LoadGold(); }

void GameManager::LoadGlove() {
    // With no equipped glove stored, nowHand keeps its present value, which at start-up is the one
    // the scene may have set.
    if (const auto equipped = Progress().EquippedGlove()) nowHand = *equipped;
}

// Builds a fresh view over the world's preferences on each call, so the manager holds no copy of
// it that could go stale.
SavedProgress GameManager::Progress() const { return SavedProgress(GetWorld().GetPrefs()); }

// ---- the play tick ----

void GameManager::PlayTick() {
    if (isGameClear) return;
    ControlHand();
    ControlSanta();
    ControlCreature();
    RayCast();
    // The test looks at the gauge before the drain, so the tick that empties it still updates the
    // slider. After that the slider is left alone until the gauge is filled again.
    if (rubTimer > 0) {
        rubTimer = rules::GaugeAfterDrain(rubTimer, Time().deltaTime, tuning.feverDecrease);
        if (feverSlider) feverSlider->SetValue(rules::GaugeShare(rubTimer));
    }
    // Ends the tick before touches are read, so pressing a button does not also rub the block. The
    // attackers, creatures and gauge above have already had their turn.
    if (IsPointerOverUI(GetInput().MousePosition())) {
        HideHand();
        return;
    }
    ShowHand();
    if (IsPossibleRub() && GetInput().TouchCount() > 0) Rub_Mobile();
    // Stopping the wobble and starting it again in one tick would restart it every frame and
    // hold the block still, so it stops only on a tick that brought no hit.
    if (!std::exchange(hitSinceTick, false)) StopHitAnim();
}

// ---- desktop keys ----

// Only the developer keys: the game itself runs from the play tick (PlayTick, subscribed by StartAction),
// whose place among the frame's streams fixes its order against the timers and routines.
void GameManager::Update() { CheckDesktopKeys(); }

void GameManager::CheckDesktopKeys() {
    // Built once and shared, which works because the entries hold no state. The loop does not stop
    // at a match, so keys pressed in the same frame all act, in table order.
    static const DesktopKey KEYS[] = {
        {eng::Key::Z,
         [](GameManager& g) {
             g.CreateCreature(g.testCreatureNum, -1);
             // The remainder keeps the number within 0 to CREATURE_COUNT - 1, so after the last
             // kind the next press starts again at 0.
             g.testCreatureNum = (g.testCreatureNum + 1) % ScConst::CREATURE_COUNT;
         }},
        {eng::Key::X, [](GameManager& g) { g.CreateItem(ScConst::SANTA); }},
        {eng::Key::C, [](GameManager& g) { g.CreateItem(ScConst::PENGUIN); }},
        {eng::Key::V, [](GameManager& g) { g.CreateItem(ScConst::SUN); }},
        {eng::Key::D,
         [](GameManager& g) {
             // Leaves a single hit point before the rub, so even 1 point of damage uses up the
             // block.
             g.resHp = 1;
             g.Rub_PC();
         }},
        {eng::Key::A,
         [](GameManager& g) {
             if (!g.itemManager) return;
             // The batch lives until the lambda returns, so it spans the whole loop of item
             // changes. The loop includes both TORCH and SUN.
             const eng::Prefs::Batch together(g.GetWorld().GetPrefs());
             for (int item = ScConst::TORCH; item <= ScConst::SUN; ++item) g.itemManager->AddItemCount(item, 1);
         }},
        {eng::Key::I, [](GameManager& g) { g.SetFlag(ClientData::GET_ITEM__SANTA); }},
        {eng::Key::K, [](GameManager& g) { g.SetFlag(ClientData::GET_ITEM__PENGUIN); }},
        {eng::Key::M, [](GameManager& g) { g.SetFlag(ClientData::GET_ITEM__SUN); }},
    };
    const eng::Input& input = GetInput();
    for (const DesktopKey& k : KEYS) {
        if (input.GetKeyDown(k.key)) k.act(*this);
    }
}

// ---- end of life ----

void GameManager::OnDestroy() {
    // Coins still flying are paid out first, while the manager is still reachable through its
    // global; otherwise their worth would be lost with the scene.
    CreditCoinsInFlight();
    ITouch.Dispose();
    query1.Dispose();
    query2.Dispose();
    query3.Dispose();
    query4.Dispose();
    query5.Dispose();
    IFever.Dispose();
    // Cleared only if it still points here: another manager may have put itself in the global in
    // its own Start, and must not be wiped out.
    if (gGameManager == this) gGameManager = nullptr;
}
