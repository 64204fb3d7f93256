#pragma once
// The shop screen. Not built yet: opening it only sends the birds away, as the real shop does.
#include "engine/Component.h"
#include "game/GameManager.h"

class ShopManager : public eng::Component {
public:
    static inline ShopManager* gShopManager = nullptr;

    void ShowShop() {
        if (GameManager::gGameManager) GameManager::gGameManager->FarAwayBird();
    }

protected:
    void Awake() override { gShopManager = this; }
    void OnDestroy() override {
        if (gShopManager == this) gShopManager = nullptr;
    }
};
