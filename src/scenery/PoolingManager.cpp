/*
 * Fills the effect and coin pools from the asset manager's templates on Awake, then answers
 * requests by scanning a pool for an inactive copy. SetPooling sends each template through a
 * SetPool overload to Fill, and the getters end in FirstFree. Handing out a copy marks nothing, so
 * a borrower must activate it before asking the same pool again, or it gets the same copy. The
 * AssetManager must be registered before this component awakes.
 */
#include "scenery/PoolingManager.h"

#include <string>

#include "data/AssetManager.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "scenery/ScEnable.h"

namespace {

// Coins must draw by their own order above the gold display, not by the order of their parent.
constexpr const char* COIN_TEMPLATE = "Gold";

// Uses find, not operator[], so asking for an unknown kind leaves the map unchanged.
eng::Object* FreeIn(const std::map<int, PoolingManager::Pool>& d, int n) {
    const auto it = d.find(n);
    return it == d.end() ? nullptr : PoolingManager::FirstFree(it->second);
}

}  // namespace

void PoolingManager::Awake() {
    gPoolingManager = this;
    if (!pooling) pooling = &GetObject();
    SetPooling();
}

void PoolingManager::OnDestroy() {
    // The check keeps the registration of another manager that has taken over in the meantime.
    if (gPoolingManager == this) gPoolingManager = nullptr;
}

void PoolingManager::SetPooling() {
    const AssetManager* assets = AssetManager::gAssetManager;
    if (!assets) {
        eng::Log::Error("PoolingManager: no AssetManager in the scene; create it first. Every pool stays empty");
        return;
    }
    for (int n = 0; n < 3; ++n) SetPool(lEffTouch_Normal, n, assets->GetEffTouch(n), MAX_BIG_COUNT);
    SetPool(lEffTouch_Special, 0, assets->GetEffSpecialTouch(0), MAX_BIG_COUNT);
    SetPool(lEffTouch_Fever, assets->GetEffFeverTouch(), MAX_BIG_COUNT);
    SetPool(lEffTouch_Light, assets->GetEffLightTouch(), LIGHT_COUNT);
    SetPool(lEffTouch_Bat_Normal, assets->GetEffBatNormal(), MAX_SMALL_COUNT);
    SetPool(lEffTouch_Bat_Special, assets->GetEffBatSpecial(), MAX_SMALL_COUNT);
    SetPool(lEffTouch_Bird, assets->GetEFfTouchBird(), MAX_SMALL_COUNT);
    SetPool(lGold, assets->GetGold(), GOLD_COUNT);
}

// A missing template leaves its pool empty (the asset manager has already named it), so its
// effect is skipped as if the pool were exhausted.
void PoolingManager::SetPool(std::map<int, Pool>& d, int n, const eng::Template* obj, int maxCount) {
    Pool& list = d[n];
    list.clear();
    if (obj) Fill(list, *obj, maxCount, false);
}

// Appends to the list, where the map overload starts from an empty one. Only a template with the
// coin's name gets its own sorting.
void PoolingManager::SetPool(Pool& l, const eng::Template* obj, int maxCount) {
    if (obj) Fill(l, *obj, maxCount, obj->name == COIN_TEMPLATE);
}

void PoolingManager::Fill(Pool& pool, const eng::Template& obj, int maxCount, bool ownSorting) {
    pool.reserve(pool.size() + static_cast<std::size_t>(maxCount));
    // One flag for the whole batch, so a template without ScEnable is reported once and not for
    // each copy. Its copies still join the pool.
    bool returns = true;
    for (int i = 0; i < maxCount; ++i) {
        eng::Object* copy = GetWorld().GetResources().Instantiate(&obj, *pooling);
        if (ownSorting) {
            if (auto* canvas = copy->GetComponent<eng::Canvas>()) canvas->overrideSorting = true;
        }
        copy->Transform().localScale = {1, 1, 1};
        // FirstFree takes inactive as free, so a copy has to enter the pool switched off.
        copy->SetActive(false);
        if (auto* back = copy->GetComponent<ScEnable>()) {
            back->SetTransform(pooling);
        } else {
            returns = false;
        }
        pool.push_back(copy);
    }
    if (!returns)
        eng::Log::Error("template \"" + obj.name +
                        "\" is pooled but carries no ScEnable, so its copies never return; add one");
}

eng::Object* PoolingManager::GetTouchEff(int n) const { return FreeIn(lEffTouch_Normal, n); }

eng::Object* PoolingManager::GetTouchEffSpecial(int n) const { return FreeIn(lEffTouch_Special, n); }

eng::Object* PoolingManager::FirstFree(const Pool& pool) {
    for (eng::Object* o : pool) {
        // Looks at the whole hierarchy, so a copy under a hidden parent counts as free too.
        if (!o->ActiveInHierarchy()) return o;
    }
    return nullptr;
}
