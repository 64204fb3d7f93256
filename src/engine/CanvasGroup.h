#pragma once
// Alpha and interactivity over a whole subtree.
#include "engine/Component.h"

namespace eng {

class CanvasGroup : public Component {
public:
    static constexpr EngineKind KIND = EngineKind::CanvasGroup;
    using KindOwner = CanvasGroup;  // a subclass inherits KIND but is not every CanvasGroup
    KindSet Kinds() const override { return KindBit(KIND); }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace eng
