#pragma once
// Alpha and interactivity over a whole subtree.
#include "engine/Component.h"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace eng
