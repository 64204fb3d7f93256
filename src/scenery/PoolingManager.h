#pragma once
// The pools of reusable effect objects and coins. Not built yet: every pool is empty, so effects
// and coins are skipped exactly as a full pool would skip them.
#include "engine/Component.h"

namespace eng {
class Object;
}

class PoolingManager : public eng::Component {
public:
    static inline PoolingManager* gPoolingManager = nullptr;

    eng::Object* GetEffTouch(int /*set*/) { return nullptr; }
    eng::Object* GetEffFeverTouch() { return nullptr; }
    eng::Object* GetEffLightTouch() { return nullptr; }
    eng::Object* GetEffBatNormal() { return nullptr; }
    eng::Object* GetEffBatSpecial() { return nullptr; }
    eng::Object* GetEffTouchBird() { return nullptr; }
    eng::Object* GetGold() { return nullptr; }

protected:
    void Awake() override { gPoolingManager = this; }
    void OnDestroy() override {
        if (gPoolingManager == this) gPoolingManager = nullptr;
    }
};
