/*
 * Keeps a clamped value and shows it by moving the horizontal anchors of the fill and handle. A
 * drag is turned from screen to world to local space, then to a share of the width, and goes
 * through SetValue like other changes.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

float Slider::Clamp(float v) const {
    // std::clamp needs its bounds in order, so a reversed range such as 10 to 0 is sorted first.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return (value - minValue) / (maxValue - minValue);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float next = Clamp(v);
    if (next == value) {
        // The range fields are public and may have changed, moving the handle even when the value
        // stays.
        UpdateVisuals();
        return;
    }
    value = next;
    UpdateVisuals();
    onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0, fillRect->anchorMin.y};
        fillRect->anchorMax = {n, fillRect->anchorMax.y};
    }
    if (handleRect) {
        handleRect->anchorMin = {n, handleRect->anchorMin.y};
        handleRect->anchorMax = {n, handleRect->anchorMax.y};
    }
}

void Slider::DragTo(Vec2 screen) {
    Camera* camera = GetWorld().MainCamera();
    if (!camera) return;
    const Vec2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
    const Affine2D m = Transform().WorldMatrix();
    if (m.Determinant() == 0.0f) return;
    const Vec2 local = m.Inverse().Apply(world);
    const LocalRect r = Transform().Rect();
    if (r.width <= 0) return;
    const float n = std::clamp((local.x - r.xMin) / r.width, 0.0f, 1.0f);
    // For a range of 10 to 20, a pointer a quarter along gives 12.5 before clamping and rounding.
    SetValue(minValue + (maxValue - minValue) * n);
}

}  // namespace eng
