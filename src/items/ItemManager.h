#pragma once
// The item stocks, their buttons, the torch and the cooldowns. Not built yet: every operation is a
// placeholder with no effect, so the play controller can already call it by its real name.
#include "engine/Component.h"

class ItemManager : public eng::Component {
public:
    bool usingTorch = false;

    void SetGetItem() {}
    void CheckUsableItem() {}
    void AddItemCount(int /*type*/, int /*amount*/) {}
    bool IsGetItemOne() const { return false; }
    int GetItemPercent() { return 0; }
};
