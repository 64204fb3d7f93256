#pragma once
// A pressable widget. A click is a press and release of the primary pointer over the button;
// a disabled or non-interactable button ignores presses, reports them as refused, and is drawn
// dimmed with everything under it.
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
    // Multiplies every graphic of the button's subtree while it is disabled: darker and partly see-
    // through, its picture still recognisable. White where being unpressable means something else
    // (the open tab of a tab strip) and the button says so itself.
    Color disabledTint{0.55f, 0.55f, 0.55f, 0.7f};

    Event<>& OnClick() { return onClick; }
    // A press released over the button while it could not be pressed, so a control can answer a
    // press it refuses (a shake, a sound) instead of giving no sign at all.
    Event<>& OnRefused() { return onRefused; }
    // Delivers a press as the event system does (scripts, keyboard shortcuts): a click when the
    // button can be pressed, else a refusal while it is shown.
    void Press();
    bool IsPressed() const { return pressed; }
    bool CanPress() const;
    // Drawn in its disabled state: switched off or not interactable. A group that is not
    // interactable dims what it holds the same way.
    bool IsDisabled() const { return !interactable || !Enabled(); }

private:
    friend class UiEvents;
    Event<> onClick;
    Event<> onRefused;
    bool pressed = false;
};

}  // namespace eng
