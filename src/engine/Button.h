#pragma once
// A pressable widget. A click is a press and release of the primary pointer over the button;
// a disabled or non-interactable button ignores presses.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace eng {

class Graphic;

class Button : public Component {
public:
    static constexpr EngineKind KIND = EngineKind::Button;
    using KindOwner = Button;  // a subclass inherits KIND but is not every Button
    KindSet Kinds() const override { return KindBit(KIND); }

    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // tinted while pressed; the object's own Image when null
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};

    Event<>& OnClick() { return onClick; }
    // Delivers a click as the event system does (scripts, keyboard shortcuts).
    void Press();
    bool IsPressed() const { return pressed; }
    bool CanPress() const;

private:
    friend class UiEvents;
    Event<> onClick;
    bool pressed = false;
};

}  // namespace eng
