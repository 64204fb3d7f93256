/*
 * Sorts a press into click, refusal or silence by the button's state and enclosing canvas groups.
 */
#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/Object.h"

namespace eng {

bool Button::CanPress() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // Starts at the button's own object, so a group there counts too.
    for (const Object* o = &GetObject(); o; o = o->Parent()) {
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->Enabled() && !group->interactable)
            return false;
    }
    return true;
}

void Button::Press() {
    if (CanPress()) {
        onClick.Invoke();
    } else if (GetObject().ActiveInHierarchy()) {
        onRefused.Invoke();
    }
}

}  // namespace eng
