#pragma once
// The item stocks, their buttons, the torch and the cooldowns. Not built yet: every operation is a
// placeholder with no effect, so the play controller can already call it by its real name.
#include <array>

#include "engine/Component.h"

class ItemManager : public eng::Component {
public:
    bool usingTorch = false;

    void SetGetItem() {}
    void CheckUsableItem() {}
    void AddItemCount(int /*type*/, int /*amount*/) {}
    bool IsGetItemOne() const { return false; }
    int GetItemPercent() { return 0; }

    // placeholders the shop and popups call: the discovery flags are kept in memory only, so the
    // item gifts and the item shop can be played before the real item manager arrives.
    void SetItem(int n, bool isSet) {
        if (n >= 0 && n < static_cast<int>(discovered.size())) discovered[static_cast<std::size_t>(n)] = isSet;
    }
    bool IsGetItem(int n) const { return n >= 0 && n < static_cast<int>(discovered.size()) && discovered[static_cast<std::size_t>(n)]; }

private:
    std::array<bool, 4> discovered{};
};
