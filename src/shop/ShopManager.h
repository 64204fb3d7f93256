#pragma once
// The shop screen. Not built yet: opening it does nothing.
#include "engine/Component.h"

class ShopManager : public eng::Component {
public:
    static inline ShopManager* gShopManager = nullptr;

    void ShowShop() {}

protected:
    void Awake() override { gShopManager = this; }
    void OnDestroy() override {
        if (gShopManager == this) gShopManager = nullptr;
    }
};
