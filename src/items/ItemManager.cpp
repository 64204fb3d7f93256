#include "items/ItemManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/ClientData.h"
#include "data/SavedProgress.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/SceneLookup.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "rules/Cooldowns.h"

namespace {

constexpr float FLASH_SECONDS = 0.15f;
constexpr float SHAKE_SECONDS = 0.11f;
constexpr float SHAKE_STRENGTH = 22.0f;
constexpr int SHAKE_VIBRATO = 10;
constexpr int THERE_AND_BACK = 2;  // loops of a yoyo tween

constexpr std::array<const char*, ItemManager::ITEM_KINDS> PICTURE_NAMES{"imgTorch", "imgSanta", "imgPenguin",
                                                                         "imgSun"};
// The tutorial flag that records each item as found, by item kind.
constexpr std::array<ClientData::Flag, ItemManager::ITEM_KINDS> FOUND_FLAGS{
    ClientData::GET_ITEM__TORCH, ClientData::GET_ITEM__SANTA, ClientData::GET_ITEM__PENGUIN, ClientData::GET_ITEM__SUN};

bool FlagSet(ClientData::Flag flag) {
    return ClientData::gClientData && ClientData::gClientData->GetClientData(flag) == ScConst::CLEAR;
}

// Gives null both for a number out of range and for a widget that was not found, so callers need
// one test.
template <class T>
T* Slot(const std::array<T*, ItemManager::ITEM_KINDS>& slots, int n) {
    return n >= 0 && n < ItemManager::ITEM_KINDS ? slots[static_cast<std::size_t>(n)] : nullptr;
}

}  // namespace

// ---- creation ----

void ItemManager::Start() {
    const SavedProgress progress(GetWorld().GetPrefs());
    for (int n = 0; n < ITEM_KINDS; ++n) itemCount[static_cast<std::size_t>(n)] = progress.ItemCount(n);
    clickDelay.fill(false);
    // Must come before the next two calls: BindButtons subscribes only to buttons already found,
    // and SettingItemCountUI writes only to widgets already found.
    FindWidgets();
    BindButtons();
    SettingItemCountUI();
}

void ItemManager::FindWidgets() {
    eng::SceneLookup(GetObject()).Numbered(btnItem, "btnItem_");
    for (std::size_t i = 0; i < btnItem.size(); ++i) {
        if (!btnItem[i]) continue;
        const eng::SceneLookup under(btnItem[i]->GetObject());
        imgItem[i] = under.Get<eng::Image>(PICTURE_NAMES[i]);
        imgCoolTime[i] = under.Get<eng::Image>("imgCooltime");
        txItemCount[i] = under.Get<eng::Text>("txCount");
    }
}

void ItemManager::BindButtons() {
    for (int i = 0; i < ITEM_KINDS; ++i) {
        eng::Button* b = btnItem[static_cast<std::size_t>(i)];
        if (!b) continue;
        clicks[static_cast<std::size_t>(i)] = b->OnClick().Subscribe([this, i] { UseItem(i); });
        refusals[static_cast<std::size_t>(i)] = b->OnRefused().Subscribe([this, i] { RefusedPress(i); });
    }
}

// The burn timer would call into a scene that is gone, so it ends with the cooldowns.
void ItemManager::OnDestroy() {
    query.Dispose();
    for (eng::Subscription& s : queryCoolTime) s.Dispose();
}

// ---- inventory and use ----

void ItemManager::UseItem(int n) {
    if (!IsItem(n)) return;
    const auto i = static_cast<std::size_t>(n);
    PlayClip(ScConst::CLIP_BTN);
    if (rules::IsCoolingDown(CoolTimeFill(n))) return;
    if (clickDelay[i]) return;
    if (itemCount[i] < 1) {
        Shake(n);
        return;
    }
    if (i < durationTimer.size()) durationTimer[i] = 0;
    GameManager* game = GameManager::gGameManager;
    switch (n) {
        case ScConst::TORCH:
            PlayClip(ScConst::CLIP_FIRE);
            usingTorch = true;
            if (game) game->SetHand(0, true);
            query = EveryUpdate().Subscribe([this] { BurnTorch(); });
            break;
        case ScConst::SANTA:
            PlayClip(ScConst::CLIP_SANTA);
            if (game) game->CreateItem(ScConst::SANTA);
            break;
        default:  // the penguin's and the sun's sounds come with their hits
            if (game) game->CreateItem(n);
            break;
    }
    RemoveItemCount(n);
    CoolTime(n, GetCoolTime(n));
}

void ItemManager::RefusedPress(int n) {
    if (!IsItem(n) || rules::IsCoolingDown(CoolTimeFill(n))) return;
    PlayClip(ScConst::CLIP_BTN);
    if (!clickDelay[static_cast<std::size_t>(n)]) Shake(n);
}

// Presses during the shake are held off until it has gone out and back.
void ItemManager::Shake(int n) {
    const auto i = static_cast<std::size_t>(n);
    eng::Image* picture = imgItem[i];
    if (!picture) return;
    clickDelay[i] = true;
    Tween()
        .AnchorShake(picture->GetObject(), SHAKE_SECONDS, {SHAKE_STRENGTH, SHAKE_STRENGTH}, SHAKE_VIBRATO)
        .SetLoops(THERE_AND_BACK, eng::LoopType::Yoyo)
        .OnComplete([this, i] { clickDelay[i] = false; });
}

// The burn stands still while a clear runs, so a torch lit just before a clear is not wasted.
void ItemManager::BurnTorch() {
    const GameManager* game = GameManager::gGameManager;
    if (game && game->isAction) return;
    if (durationTimer.empty()) return;
    durationTimer[0] += Time().deltaTime;
    // With no duration configured the burn time is 0, so the torch ends at the first update that
    // is not held up by a clear.
    const float burn = duration.empty() ? 0.0f : static_cast<float>(duration[0]);
    if (durationTimer[0] >= burn) EndTorch();
}

// Puts back the look of the glove worn now, which may differ from the one worn at lighting.
// BurnTorch calls this from inside the query subscription, which is disposed of last.
void ItemManager::EndTorch() {
    if (GameManager* game = GameManager::gGameManager) game->SetHand(game->nowHand, false);
    usingTorch = false;
    query.Dispose();
}

int ItemManager::GetItemCount(int n) const { return IsItem(n) ? itemCount[static_cast<std::size_t>(n)] : 0; }

void ItemManager::AddItemCount(int n, int count) {
    if (!IsItem(n)) return;
    // Any call adds at least one unit: the popups and rewards that call it always mean a gift.
    itemCount[static_cast<std::size_t>(n)] += count > 1 ? count : 1;
    Save(n);
    FlashCount(n, true, true);
    SettingItemCountUI();
}

void ItemManager::RemoveItemCount(int n) {
    if (!IsItem(n)) return;
    int& c = itemCount[static_cast<std::size_t>(n)];
    // An empty slot stays at 0: 0 - 1 is raised back to 0 before it is saved.
    c = std::clamp(c - 1, 0, SavedProgress::MAX_ITEM_STOCK);
    Save(n);
    SettingItemCountUI();
}

void ItemManager::SettingItemCountUI() {
    for (int i = 0; i < ITEM_KINDS; ++i) {
        const int count = itemCount[static_cast<std::size_t>(i)];
        if (eng::Button* b = btnItem[static_cast<std::size_t>(i)]) b->interactable = count > 0;
        if (eng::Text* label = txItemCount[static_cast<std::size_t>(i)]) label->SetText(std::to_string(count));
        SetOutline(i);
        ShowCount(i);
    }
}

void ItemManager::SetOutline(int n) {
    eng::Text* label = Slot(txItemCount, n);
    if (label) label->outlineColor = GetItemCount(n) >= 1 ? eng::Color::White() : nonActiveCountColor;
}

void ItemManager::ShowCount(int n) {
    if (eng::Text* label = Slot(txItemCount, n)) label->GetObject().SetActive(GetItemCount(n) > 0);
}

// The label flashes white and settles black; the flags say what else is brought up to date then.
void ItemManager::FlashCount(int n, bool refreshOutline, bool refreshShown) {
    eng::Text* label = Slot(txItemCount, n);
    if (!label) return;
    Tween()
        .ColorTo(label->GetObject(), label->color, eng::Color::White(), FLASH_SECONDS)
        .SetLoops(THERE_AND_BACK, eng::LoopType::Yoyo)
        .OnComplete([this, n, label, refreshOutline, refreshShown] {
            // A flash begun during another starts from an in-between colour and would return to
            // it, so black is set outright.
            label->color = eng::Color::Black();
            if (refreshOutline) SetOutline(n);
            if (refreshShown) ShowCount(n);
        });
}

// An item count is stored through the play controller beside this manager, its one route to the store.
void ItemManager::Save(int n) const {
    if (GameManager* game = GameManager::gGameManager) game->SaveItem(n, GetItemCount(n));
}

void ItemManager::PlayClip(ScConst::Clip clip) const {
    if (GameManager* game = GameManager::gGameManager) game->PlayClip(clip, PRESS_PITCH);
}

// ---- cooldowns ----

int ItemManager::GetCoolTime(int n) const {
    static constexpr std::array<float ItemManager::*, ITEM_KINDS> SECONDS{
        &ItemManager::cooltime_Torch, &ItemManager::cooltime_Santa, &ItemManager::cooltime_Penguin,
        &ItemManager::cooltime_Sun};
    return IsItem(n) ? rules::CooldownSeconds(this->*SECONDS[static_cast<std::size_t>(n)]) : -1;
}

// A missing overlay reads as 0, which counts as no cooldown running.
float ItemManager::CoolTimeFill(int n) const {
    const eng::Image* overlay = Slot(imgCoolTime, n);
    return overlay ? overlay->fillAmount : 0.0f;
}

void ItemManager::CoolTime(int n, int delay) {
    if (!IsItem(n)) return;
    const auto i = static_cast<std::size_t>(n);
    queryCoolTime[i].Dispose();
    if (btnItem[i]) btnItem[i]->interactable = false;
    if (imgCoolTime[i]) imgCoolTime[i]->fillAmount = 1.0f;
    if (eng::Image* picture = imgItem[i]) {
        if (auto* anim = picture->GetObject().GetComponent<eng::Animator>()) {
            anim->SetEnabled(true);
            anim->Play("action");
        }
    }
    FlashCount(n, false, false);
    // A zero delay gives an infinite rate: the overlay empties in the first frame.
    const float rate = rules::CooldownRate(delay);
    queryCoolTime[i] = EveryUpdate().Subscribe([this, n, rate] { CoolTimeStep(n, rate); });
}

// The end is noticed the frame after the overlay has emptied, so the empty overlay shows once.
void ItemManager::CoolTimeStep(int n, float rate) {
    const auto i = static_cast<std::size_t>(n);
    eng::Image* overlay = imgCoolTime[i];
    if (!overlay) {
        queryCoolTime[i].Dispose();
        return;
    }
    if (overlay->fillAmount <= 0) {
        if (eng::Image* picture = imgItem[i]) {
            if (auto* anim = picture->GetObject().GetComponent<eng::Animator>()) anim->SetEnabled(false);
            picture->color = eng::Color::White();
        }
        if (btnItem[i]) btnItem[i]->interactable = itemCount[i] > 0;  // an item with none looks it
        FlashCount(n, true, false);
        queryCoolTime[i].Dispose();
    }
    overlay->fillAmount = rules::CooldownFillAfter(overlay->fillAmount, rate, Time().deltaTime);
}

void ItemManager::CheckUsableItem() { StartRoutine(CheckUsableItemRoutine()); }

// A button is enabled only for an item that has units: one with none is drawn disabled, and a
// press on it still gets the empty answer through RefusedPress.
eng::Task<> ItemManager::CheckUsableItemRoutine() {
    co_await CheckGetItem();
    for (int i = 0; i < ITEM_KINDS; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool found = IsGetItem(i);
        if (btnItem[k]) btnItem[k]->interactable = found && CoolTimeFill(i) <= 0 && itemCount[k] > 0;
        if (txItemCount[k]) txItemCount[k]->SetText(found ? std::to_string(GetItemCount(i)) : std::string());
        ShowCount(i);
    }
}

// ---- discovery ----

void ItemManager::SetGetItem() {
    // Only ever turns entries on; a flag that is not set leaves an earlier true in place. Clearing
    // one takes SetItem.
    for (std::size_t k = 0; k < FOUND_FLAGS.size() && k < getItem.size(); ++k) {
        if (FlagSet(FOUND_FLAGS[k])) getItem[k] = true;
    }
}

void ItemManager::SetItem(int n, bool isSet) {
    if (n >= 0 && n < static_cast<int>(getItem.size())) getItem[static_cast<std::size_t>(n)] = isSet;
}

bool ItemManager::IsGetItem(int n) const {
    return n >= 0 && n < static_cast<int>(getItem.size()) && getItem[static_cast<std::size_t>(n)];
}

bool ItemManager::IsGetItemOne() const { return std::find(getItem.begin(), getItem.end(), true) != getItem.end(); }

// Unlike SetGetItem this can also clear the torch's entry, and it touches no other. The wait makes
// CheckUsableItemRoutine refresh the buttons a frame later.
eng::Task<> ItemManager::CheckGetItem() {
    if (!getItem.empty()) getItem[0] = FlagSet(ClientData::GET_ITEM__TORCH);
    co_await eng::NextFrame{};
}

int ItemManager::SlotsInPlay() {
    // Only the highest found item counts: items are found in order, so it says how many slots play.
    for (int k = ITEM_KINDS; k > 0; --k) {
        // If only the penguin's flag is set, k = 3 is returned and the two slots before it are in
        // play too.
        if (FlagSet(FOUND_FLAGS[static_cast<std::size_t>(k - 1)])) return k;
    }
    return 0;
}

// Adds in 64 bits so that large weights cannot overflow. Slots beyond the end of the list count as
// weight 0.
long long ItemManager::WeightSum(const std::vector<int>& weights, int count) {
    long long sum = 0;
    for (int k = 0; k < count && k < static_cast<int>(weights.size()); ++k) sum += weights[static_cast<std::size_t>(k)];
    return sum;
}

// Walks the running total until it passes r. With weights 50, 30, 20 and r = 60, 50 is not enough
// but 80 is, so slot 1 is chosen. A slot of weight 0 is passed over.
int ItemManager::SlotOfDraw(const std::vector<int>& weights, int count, long long r) {
    long long total = 0;
    for (int k = 0; k < count && k < static_cast<int>(weights.size()); ++k) {
        total += weights[static_cast<std::size_t>(k)];
        if (r < total) return k;
    }
    return -1;
}

int ItemManager::GetItemPercent() {
    const int count = SlotsInPlay();
    const long long sum = WeightSum(getItemPer, count);
    // With nothing found or no weight to share out there is no valid draw, and -1 stands for no
    // item.
    if (count == 0 || sum <= 0) return -1;
    // The upper bound is exclusive, so a sum of 100 draws 0 to 99 and SlotOfDraw finds a slot for
    // each. The sum is capped because the draw takes an int.
    const int r = Rng().Range(0, static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max())));
    return SlotOfDraw(getItemPer, count, r);
}
