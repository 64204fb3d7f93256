#pragma once
// A horizontal value slider. The fill and handle rectangles follow the value; dragging on the
// slider sets the value from the pointer.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector.h"

namespace eng {

class RectTransform;

class Slider : public Component {
public:
    static constexpr EngineKind KIND = EngineKind::Slider;
    using KindOwner = Slider;  // a subclass inherits KIND but is not every Slider
    KindSet Kinds() const override { return KindBit(KIND); }

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    float Value() const { return value; }
    // Clamps, moves the fill and handle, and fires OnValueChanged when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    Event<float>& OnValueChanged() { return onValueChanged; }

    // Sets the value from a point in screen pixels, as a drag does.
    void DragTo(Vec2 screen);

protected:
    void Start() override { UpdateVisuals(); }

private:
    float Clamp(float v) const;
    void UpdateVisuals();

    float value = 0.0f;
    Event<float> onValueChanged;
};

}  // namespace eng
