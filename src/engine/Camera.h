#pragma once
// The orthographic scene camera: 10 world units tall over the 1080 x 1920 logical screen, centred
// on its object's position. Converts between screen pixels (origin bottom left), world units and
// the 0..1 viewport.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector.h"

namespace eng {

struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};
};

class Camera : public Component {
public:
    static constexpr EngineKind KIND = EngineKind::Camera;
    using KindOwner = Camera;  // a subclass inherits KIND but is not every Camera
    KindSet Kinds() const override { return KindBit(KIND); }

    float orthographicSize = 5.0f;  // half the view height in world units
    Color backgroundColor{0.08f, 0.12f, 0.2f, 1.0f};

    float PixelsPerWorldUnit() const;
    // z passes through both ways unchanged, so the conversions are each other's inverse.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace eng
