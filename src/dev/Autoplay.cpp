#include "dev/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/Content.h"
#include "creatures/Creature.h"
#include "creatures/Penguin.h"
#include "creatures/Santa.h"
#include "creatures/Sun.h"
#include "data/AssetManager.h"
#include "data/SavedProgress.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/MainLoop.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "items/ItemManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "popups/GameClearPopup.h"
#include "popups/PopupManager.h"
#include "rules/ScConst.h"
#include "shop/ShopManager.h"

namespace {

// The button the bot presses on each popup, by panel id: it takes every gift and tutorial,
// confirms a purchase it asked for, and turns down videos, the settings and a reset.
constexpr std::array<const char*, ScConst::POPUP_COUNT> POPUP_ANSWERS{
    "btnCancel", "btnCancel", "btnCancel", "btnCancel", "btnCancel", "btnCancel", "btnCancel", "btnCancel",
    "btnBuy",    "btnCancel", "btnCancel", "btnClose",  "btnCancel", "btnClose",  "btnNo",
};

constexpr int TITLE_TAP_FRAMES = 30;    // the title and its door are tapped twice a second
constexpr double TITLE_TIMEOUT = 60.0;  // seconds the title may take to lead into play
constexpr float SECOND_FINGER_OFFSET = 180.0f;
constexpr double ITEM_RETRY = 3.0;   // seconds before a button whose press spent nothing is tried again
constexpr double SHOP_PAUSE = 20.0;  // seconds between looks at the prices, or after a failed trip
constexpr int ERRAND_STEPS = 60;     // actions a shop trip may take before the bot gives it up
constexpr int PACK_RESERVE = 2;      // a pack is bought only with twice its price in hand
// The band of the screen, as a share of its height from the bottom, where a shop entry is tapped:
// inside the page, below the shop's header, and low enough for the last entry of a page scrolled
// to its end.
constexpr float VIEW_LOW = 0.06f;
constexpr float VIEW_HIGH = 0.72f;
constexpr float MAX_SCROLL = 300.0f;  // screen pixels of one scrolling drag, slow enough to barely glide
constexpr int SCROLL_FRAMES = 40;
constexpr int SCROLL_SETTLE_FRAMES = 40;  // the page glides on after the finger lifts
constexpr double TWO_PI = 6.283185307179586;

bool IsAttacker(const Creature& c) {
    return dynamic_cast<const Santa*>(&c) || dynamic_cast<const Penguin*>(&c) || dynamic_cast<const Sun*>(&c);
}

bool OnScreen(eng::Vec2 p) {
    return p.x >= 0 && p.x <= eng::Input::SCREEN_WIDTH && p.y >= 0 && p.y <= eng::Input::SCREEN_HEIGHT;
}

}  // namespace

const Autoplay::Pace& Autoplay::PaceOf(Profile profile) {
    // The quick player rubs with one or two fingers without a break, ±260 px in 0.5..0.8 s
    // (about 1600 px/s), looks at the sky every 0.1 s and taps fever 7.5 times a second (a tap's
    // two frames and six of waiting).
    static constexpr Pace QUICK{2, 260.0f, 0.5f, 0.8f, 0, 0, 0.0f, 0.0f, 6, 12, 6};
    // A newcomer with one finger (or a mouse): ±220 px in 0.8..1.0 s (about 1000 px/s), two to four
    // strokes and then the finger lifts for 0.4..1 s; a look at the sky every half second, 0.4 s to
    // look again after a tap, and fever tapped 5 times a second.
    static constexpr Pace CASUAL{1, 220.0f, 0.8f, 1.0f, 2, 4, 0.4f, 1.0f, 30, 24, 10};
    return profile == Profile::Casual ? CASUAL : QUICK;
}

std::optional<Autoplay::Profile> Autoplay::ProfileNamed(const std::string& name) {
    if (name == "default") return Profile::Quick;
    if (name == "casual") return Profile::Casual;
    return std::nullopt;
}

Autoplay::Autoplay(headless::HeadlessPlatform& platform, eng::World& world, std::ostream& out, Settings settings)
    : platform(platform),
      world(world),
      out(out),
      settings(settings),
      style(PaceOf(settings.profile)),
      pace(settings.seed) {}

bool Autoplay::Run() {
    for (;;) {
        switch (Step()) {
            case Finished::No: break;
            case Finished::Goal: return true;
            case Finished::Stalled: return false;
        }
    }
}

void Autoplay::Frame() {
    eng::Platform& through = stepper ? *stepper : static_cast<eng::Platform&>(platform);
    through.BeginFrame(world.GetInput());
    eng::MainLoop::RunOneFrame(through, world);
}

void Autoplay::Tap(eng::Vec2 screen) {
    LiftFingers();
    platform.Pointer().Down(eng::TouchTracker::PRIMARY, screen);
    Frame();
    platform.Pointer().Up(eng::TouchTracker::PRIMARY, screen);
    Frame();
    waitFrames = style.tapPauseFrames;
}

void Autoplay::LiftFingers() {
    if (!rubbing) return;
    for (int id = 0; id < fingers; ++id) platform.Pointer().Up(id, rubCenter);
    rubbing = false;
}

std::optional<eng::Vec2> Autoplay::ScreenOf(const eng::Object& object) {
    eng::Camera* camera = world.MainCamera();
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(object.Transform().Position()).XY();
}

eng::Vec2 Autoplay::IceCenter() {
    const eng::Object* ice = world.SceneRoot().Find("imgIcePrev");
    const std::optional<eng::Vec2> p = ice ? ScreenOf(*ice) : std::nullopt;
    return p.value_or(eng::Vec2{eng::Input::SCREEN_WIDTH * 0.5f, eng::Input::SCREEN_HEIGHT * 0.5f});
}

Autoplay::Finished Autoplay::Step() {
    const GameManager* game = GameManager::gGameManager;
    const bool inPlay = world.GetScenes().Current() == content::PlaySceneName() && game;
    if (!inPlay) {
        // Leaving play after the last level is the game's own ending: back to the title.
        if (lastLevel >= ScConst::MAX_LEVEL) {
            reachedTitle = true;
            return Finished::Goal;
        }
        if (world.Time().time > TITLE_TIMEOUT && lastLevel < 0) {
            error = "the title did not lead into play within " + std::to_string(static_cast<int>(TITLE_TIMEOUT)) + " s";
            return Finished::Stalled;
        }
        if (world.Time().frameCount % TITLE_TAP_FRAMES == 0) {
            Tap({eng::Input::SCREEN_WIDTH * 0.5f, eng::Input::SCREEN_HEIGHT * 0.5f});
        } else {
            Frame();
        }
        return Finished::No;
    }
    if (lastLevel < 0) {
        lastLevel = game->GetLevel();
        levelStart = world.Time().time;
    }
    if (game->GetLevel() != lastLevel) {
        NoteLevel();
        lastLevel = game->GetLevel();
    }
    if (StopsAtGoal() && lastLevel >= settings.untilLevel) {
        if (SavedProgress(world.GetPrefs()).LoadLevel() >= settings.untilLevel) return Finished::Goal;
        // Cleared but not yet stored: hands off until it is, so the run ends where it stood.
        LiftFingers();
        Frame();
        return Finished::No;
    }
    if (game->IsGameClear()) {
        // The last block melted: the bot reads the congratulation and taps OK, and the game fades
        // out to the title by itself.
        LiftFingers();
        if (!TapThroughTheEnd()) Frame();
        return Finished::No;
    }
    if (world.Time().time - levelStart > settings.levelTimeout) {
        error = "level " + std::to_string(lastLevel + 1) + " did not clear in " +
                std::to_string(static_cast<int>(settings.levelTimeout)) + " s of play";
        return Finished::Stalled;
    }
    if (waitFrames > 0) {
        --waitFrames;
        if (rubbing) Rub();
        Frame();
        return Finished::No;
    }
    if (DismissPopup() || Shop() || TapBird() || UseItem()) return Finished::No;
    if (game->IsFever()) {
        FeverTap();
    } else {
        Rub();
        Frame();
    }
    return Finished::No;
}

// The level number changes as the block flies off, but the clear reaches the store only when the
// next block is in place; stopping in between would leave the next start to replay the level.
// After the last level the store says level 0 only once the game is back at the title, which is
// where a run to the end stops anyway.
bool Autoplay::StopsAtGoal() const { return settings.untilLevel > 0 && settings.untilLevel < ScConst::MAX_LEVEL; }

void Autoplay::NoteLevel() {
    const GameManager* game = GameManager::gGameManager;
    AutoplayLevel row;
    row.level = lastLevel + 1;
    row.seconds = world.Time().time - levelStart;
    row.gold = game ? game->gold : 0;
    row.glove = game ? game->nowHand : 0;
    row.itemsUsed = itemsUsed;
    report.Add(row);
    out << AutoplayReport::ProgressLine(row) << std::endl;
    levelStart = world.Time().time;
    itemsUsed = 0;
    fingers = pace.Range(1, style.maxFingers + 1);
}

bool Autoplay::DismissPopup() {
    const PopupManager* popups = PopupManager::gPopupManager;
    if (!popups || !popups->IsOpenPopup()) return false;
    const int id = popups->OpenPopupId();
    const eng::Object* panel = popups->GetPopup(static_cast<ScConst::Popup>(id));
    const char* answer = POPUP_ANSWERS[static_cast<std::size_t>(id)];
    const eng::Object* button = panel ? panel->Find(answer) : nullptr;
    const std::optional<eng::Vec2> at = button ? ScreenOf(*button) : std::nullopt;
    if (at) {
        Tap(*at);
    } else {
        // Still sliding in, or a panel without the button: look again shortly.
        Frame();
    }
    return true;
}

bool Autoplay::TapThroughTheEnd() {
    const GameClearPopup* end = GameClearPopup::gGameClearPopup;
    const eng::Button* ok = end && end->IsShowing() ? end->OkButton() : nullptr;
    if (!ok || !ok->GetObject().ActiveInHierarchy()) return false;
    const std::optional<eng::Vec2> at = ScreenOf(ok->GetObject());
    if (!at) return false;
    Tap(*at);
    return true;
}

bool Autoplay::TapBird() {
    // A player glances at the sky a few times a second, not at every frame.
    if (world.Time().frameCount % style.birdLookFrames != 0) return false;
    std::vector<Creature*> creatures;
    world.SceneRoot().GetComponentsInActiveChildren(creatures);
    for (const Creature* c : creatures) {
        if (!c->CanBeTouched() || IsAttacker(*c)) continue;
        const std::optional<eng::Vec2> at = ScreenOf(c->GetObject());
        if (!at || !OnScreen(*at)) continue;
        Tap(*at);
        return true;
    }
    return false;
}

bool Autoplay::UseItem() {
    const GameManager* game = GameManager::gGameManager;
    if (!game || !game->itemManager) return false;
    const SavedProgress progress(world.GetPrefs());
    for (int n = 0; n < ItemManager::ITEM_KINDS; ++n) {
        const eng::Button* b = game->itemManager->btnItem[static_cast<std::size_t>(n)];
        const int stock = progress.ItemCount(n);
        auto& retry = itemRetry[static_cast<std::size_t>(n)];
        if (!b || !b->CanPress() || stock <= 0 || world.Time().time < retry) continue;
        if (!TapButton(b)) continue;
        // A press the game turned down (an attacker of that kind still out) spends nothing; a
        // player would wait a moment before trying that button again.
        if (SavedProgress(world.GetPrefs()).ItemCount(n) < stock) {
            ++itemsUsed;
        } else {
            retry = world.Time().time + ITEM_RETRY;
        }
        return true;
    }
    return false;
}

void Autoplay::Rub() {
    // The block stays put while it is rubbed, so it is looked for once a stroke begins.
    if (!rubbing) rubCenter = IceCenter();
    const eng::Vec2 ice = rubCenter;
    if (!rubbing) {
        rubPhase = 0.0;
        if (style.maxStrokes > 0) strokesLeft = TWO_PI * pace.Range(style.minStrokes, style.maxStrokes + 1);
        for (int id = 0; id < fingers; ++id) {
            platform.Pointer().Down(id, {ice.x, ice.y - SECOND_FINGER_OFFSET * static_cast<float>(id)});
        }
        rubbing = true;
        return;
    }
    const float stroke = pace.Range(style.minStroke, style.maxStroke);
    rubPhase += TWO_PI * platform.FrameDelta() / stroke;
    if (style.maxStrokes > 0 && rubPhase >= strokesLeft) {
        RestBetweenStrokes();
        return;
    }
    const float dx = style.amplitude * static_cast<float>(std::sin(rubPhase));
    for (int id = 0; id < fingers; ++id) {
        // The second finger strokes against the first, as two hands would.
        const float sign = id == 0 ? 1.0f : -1.0f;
        platform.Pointer().Move(id, {ice.x + sign * dx, ice.y - SECOND_FINGER_OFFSET * static_cast<float>(id)});
    }
}

// The finger lifts where the stroke began, and stays up a moment, as a player's does.
void Autoplay::RestBetweenStrokes() {
    LiftFingers();
    const float rest = pace.Range(style.minRest, style.maxRest);
    waitFrames = static_cast<int>(std::lround(rest / platform.FrameDelta()));
}

void Autoplay::FeverTap() {
    // Fever takes taps, not strokes: each press is a strong rub.
    const eng::Vec2 ice = IceCenter();
    const float dx = pace.Range(-style.amplitude, style.amplitude);
    Tap({ice.x + dx, ice.y});
    waitFrames = style.feverTapPauseFrames;
}

bool Autoplay::TapButton(const eng::Button* button) {
    const std::optional<eng::Vec2> at = button ? ScreenOf(button->GetObject()) : std::nullopt;
    if (!at) return false;
    Tap(*at);
    return true;
}

bool Autoplay::Shop() {
    const ShopManager* shop = ShopManager::gShopManager;
    const GameManager* game = GameManager::gGameManager;
    if (!shop || !game || game->IsFever()) return false;
    if (errand.tab < 0) {
        if (shop->IsOpenShop()) return TapButton(shop->btnBack);
        if (world.Time().time < nextShopping || !PlanErrand()) return false;
    }
    if (++errand.steps > ERRAND_STEPS) {
        errand = Errand{};
        nextShopping = world.Time().time + SHOP_PAUSE;
        return true;  // the open shop is left through its back button next frame
    }
    RunErrand();
    return true;
}

// The next glove after the best one owned, else a pack of an item that ran out; false when
// nothing is affordable.
bool Autoplay::PlanErrand() {
    nextShopping = world.Time().time + SHOP_PAUSE;
    const ShopManager& shop = *ShopManager::gShopManager;
    const GameManager& game = *GameManager::gGameManager;
    const AssetManager* prices = AssetManager::gAssetManager;
    if (!prices) return false;
    int best = 0;
    for (int n = 0; n < ScConst::MAX_GLOVE_COUNT; ++n) {
        if (shop.buyGlove[static_cast<std::size_t>(n)] != ScConst::BUY) best = n;
    }
    const int next = best + 1;
    if (next < ScConst::MAX_GLOVE_COUNT && game.gold >= prices->GetGloveGold(next)) {
        errand = Errand{ScConst::SHOP_HAND, next};
        return true;
    }
    if (shop.buyGlove[static_cast<std::size_t>(best)] != ScConst::USE) {
        errand = Errand{ScConst::SHOP_HAND, best};  // owned but never equipped
        errand.bought = true;
        return true;
    }
    const SavedProgress progress(world.GetPrefs());
    for (int n = 0; n < ItemManager::ITEM_KINDS; ++n) {
        const bool found = game.itemManager && game.itemManager->IsGetItem(n);
        if (found && progress.ItemCount(n) == 0 && game.gold >= PACK_RESERVE * prices->GetItemGold(n)) {
            errand = Errand{ScConst::SHOP_ITEM, n};
            return true;
        }
    }
    return false;
}

void Autoplay::RunErrand() {
    const ShopManager& shop = *ShopManager::gShopManager;
    const auto tab = static_cast<std::size_t>(errand.tab);
    if (!shop.IsOpenShop()) {
        const eng::Object* open = world.SceneRoot().Find("btnShop");
        if (!open || !TapButton(open->GetComponent<eng::Button>())) Frame();
        return;
    }
    if (shop.OpenTab() != errand.tab) {
        if (!TapButton(shop.btnShop[tab])) Frame();
        return;
    }
    const bool gloveDone =
        errand.tab == ScConst::SHOP_HAND && shop.buyGlove[static_cast<std::size_t>(errand.index)] == ScConst::USE;
    if (gloveDone || (errand.tab == ScConst::SHOP_ITEM && errand.bought)) {
        errand = Errand{};
        TapButton(shop.btnBack);
        return;
    }
    const eng::Object* layout = shop.shopLayout[tab];
    const eng::Object* entry = layout ? layout->Find(std::to_string(errand.index)) : nullptr;
    const eng::Object* buy = entry ? entry->Find("btnBuy") : nullptr;
    const std::optional<eng::Vec2> at = buy ? ScreenOf(*buy) : std::nullopt;
    if (!at) {
        Frame();
        return;
    }
    if (at->y < eng::Input::SCREEN_HEIGHT * VIEW_LOW || at->y > eng::Input::SCREEN_HEIGHT * VIEW_HIGH) {
        ScrollToward(*at);
        return;
    }
    Tap(*at);
    // A glove's buy opens the confirmation, which the popup answers take; its next tap equips it.
    errand.bought = true;
}

// One drag of the page that brings an entry outside the middle of the screen nearer to it.
void Autoplay::ScrollToward(eng::Vec2 target) {
    const float middle = eng::Input::SCREEN_HEIGHT * (VIEW_LOW + VIEW_HIGH) * 0.5f;
    const float distance = std::min(std::abs(middle - target.y), MAX_SCROLL);
    const float direction = target.y < middle ? 1.0f : -1.0f;
    const eng::Vec2 from{eng::Input::SCREEN_WIDTH * 0.5f, middle - direction * distance * 0.5f};
    auto& pointer = platform.Pointer();
    pointer.Down(eng::TouchTracker::PRIMARY, from);
    Frame();
    for (int i = 1; i <= SCROLL_FRAMES; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(SCROLL_FRAMES);
        pointer.Move(eng::TouchTracker::PRIMARY, {from.x, from.y + direction * distance * t});
        Frame();
    }
    pointer.Up(eng::TouchTracker::PRIMARY, {from.x, from.y + direction * distance});
    Frame();
    waitFrames = SCROLL_SETTLE_FRAMES;
}
