#pragma once
// 2D queries against the box colliders of active objects, the topmost (last drawn) first.
#include <optional>

#include "engine/Vector.h"

namespace eng {

class BoxCollider2D;
class World;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vec2 point{};
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // A ray from origin along direction (x and y only) with no length limit; a zero direction
    // tests the origin point itself, as a camera ray straight into the screen does.
    static RaycastHit2D Raycast(World& world, Vec2 origin, Vec2 direction);
    static RaycastHit2D OverlapPoint(World& world, Vec2 point);
};

}  // namespace eng
