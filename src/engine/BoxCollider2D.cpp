/*
 * Tests a world point by bringing it into the object's local space, where the box is axis-aligned.
 */
#include "engine/BoxCollider2D.h"

#include "engine/Object.h"

namespace eng {

bool BoxCollider2D::ContainsWorldPoint(Vec2 world) const {
    const Affine2D m = Transform().WorldMatrix();
    // Without this, a flattened object's inverse would send each point to the origin, and a
    // centred box would count as hit.
    if (m.Determinant() == 0.0f) return false;
    const Vec2 local = m.Inverse().Apply(world) - offset;
    return local.x >= -size.x * 0.5f && local.x <= size.x * 0.5f && local.y >= -size.y * 0.5f &&
           local.y <= size.y * 0.5f;
}

}  // namespace eng
