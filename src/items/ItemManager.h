#pragma once
// The four item stocks and their buttons: counts mirrored to the store after every change, the
// count labels, spending a unit (the torch burn or a summoned attacker), the radial cooldowns,
// and which items the player has found so far with the weighted choice of a bird's item.
// Sits on the play controller's object; its widgets are found when it starts, which is before
// the play controller starts because the scene adds it first.
#include <array>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "rules/ScConst.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class ItemManager : public eng::Component {
public:
    static constexpr int ITEM_KINDS = 4;  // TORCH .. SUN have stocks and buttons
    static constexpr float PRESS_PITCH = 0.7f;

    std::array<eng::Button*, ITEM_KINDS> btnItem{};
    std::array<eng::Image*, ITEM_KINDS> imgItem{};
    std::array<eng::Image*, ITEM_KINDS> imgCoolTime{};
    std::array<eng::Text*, ITEM_KINDS> txItemCount{};
    std::vector<bool> getItem = std::vector<bool>(ITEM_KINDS, false);  // scene-set, at least 4
    std::vector<int> getItemPer = std::vector<int>(ITEM_KINDS, 0);     // scene-set weights by slot
    std::array<int, ScConst::MAX_ITEM_COUNT> itemCount{};
    std::vector<int> duration = std::vector<int>(ITEM_KINDS, 0);  // burn seconds; only the torch's is read
    std::vector<float> durationTimer = std::vector<float>(ITEM_KINDS, 0.0f);
    std::array<bool, ScConst::MAX_ITEM_COUNT> clickDelay{};
    eng::Subscription query;  // the burning torch
    float cooltime_Torch = 0;
    bool usingTorch = false;
    float cooltime_Santa = 0, cooltime_Penguin = 0, cooltime_Sun = 0;
    std::array<eng::Subscription, ITEM_KINDS> queryCoolTime{};
    eng::Color nonActiveCountColor{0.411f, 0.78f, 0.874f, 1.0f};

    // ---- inventory and use ----
    void UseItem(int n);
    // A press the item's disabled button refused (no units, or not found yet): the click and the
    // shake of an empty press, so a dimmed button never seems dead. A cooldown shows its wedge
    // and stays silent.
    void RefusedPress(int n);
    int GetItemCount(int n) const;
    void AddItemCount(int n, int count);
    void RemoveItemCount(int n);
    void SettingItemCountUI();
    bool UsingTorch() const { return usingTorch; }

    // ---- cooldowns ----
    int GetCoolTime(int n) const;
    void CoolTime(int n, int delay);
    void CheckUsableItem();
    // The overlay's fill, 0 when idle; 0 for an item without a button.
    float CoolTimeFill(int n) const;

    // ---- discovery ----
    void SetGetItem();
    void SetItem(int n, bool isSet);
    bool IsGetItem(int n) const;
    bool IsGetItemOne() const;
    eng::Task<> CheckGetItem();
    int GetItemPercent();
    // The parts of the draw: slots in play from the found flags, the weight of those slots, and
    // the slot a draw r in [0, sum) lands on (-1 past the end).
    static int SlotsInPlay();
    static long long WeightSum(const std::vector<int>& weights, int count);
    static int SlotOfDraw(const std::vector<int>& weights, int count, long long r);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static bool IsItem(int n) { return n >= ScConst::TORCH && n <= ScConst::SUN; }
    void FindWidgets();
    void BindButtons();
    void Shake(int n);
    void BurnTorch();
    void EndTorch();
    void CoolTimeStep(int n, float rate);
    void FlashCount(int n, bool refreshOutline, bool refreshShown);
    void SetOutline(int n);
    void ShowCount(int n);
    void Save(int n) const;
    void PlayClip(ScConst::Clip clip) const;
    eng::Task<> CheckUsableItemRoutine();

    std::array<eng::Subscription, ITEM_KINDS> clicks{};
    std::array<eng::Subscription, ITEM_KINDS> refusals{};
};
