#pragma once
// The popup table. Not built yet: no popup opens, so tutorial hints and offers are skipped.
#include "engine/Component.h"
#include "engine/Event.h"

namespace eng {
class Object;
}

class PopupManager : public eng::Component {
public:
    static inline PopupManager* gPopupManager = nullptr;

    eng::Event<> onClosedPopup;

    void ShowPopup(int /*n*/) {}
    void ClosePopup() {}
    bool IsOpenPopup() const { return false; }
    int OpenPopupId() const { return -1; }
    eng::Object* GetPopup(int /*n*/) const { return nullptr; }

protected:
    void Awake() override { gPopupManager = this; }
    void OnDestroy() override {
        if (gPopupManager == this) gPopupManager = nullptr;
    }
};
