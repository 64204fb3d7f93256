#pragma once
// A box that the 2D physics query can hit, in its object's local units.
#include "engine/Component.h"
#include "engine/Vector.h"

namespace eng {

class BoxCollider2D : public Component {
public:
    Vec2 size{100, 100};
    Vec2 offset{};
    // Point in world units inside the box (rotation and scale of the object apply).
    bool ContainsWorldPoint(Vec2 world) const;
};

}  // namespace eng
