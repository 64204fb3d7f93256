/*
 * Answers point and ray queries by collecting the enabled boxes of active objects afresh on each
 * call and testing them in turn. The point query takes the last match in tree order, while the ray
 * query keeps the nearest entry.
 */
#include "engine/Physics2D.h"

#include <cmath>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

namespace {

void CollectColliders(Object& o, std::vector<BoxCollider2D*>& out) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* box = o.GetComponent<BoxCollider2D>(); box && box->Enabled()) out.push_back(box);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectColliders(*o.Child(i), out);
}

std::vector<BoxCollider2D*> AllColliders(World& world) {
    std::vector<BoxCollider2D*> out;
    CollectColliders(world.SceneRoot(), out);
    // Collected last, so persistent boxes win over scene boxes in OverlapPoint and in ray ties.
    CollectColliders(world.PersistentRoot(), out);
    return out;
}

// Entry distance of a ray into a box given in the box's local frame (slab method).
bool RayHitsLocalBox(Vec2 o, Vec2 d, Vec2 half, float& tEnter) {
    // Starting at 0 drops boxes behind the origin and makes a ray that starts inside enter at 0.
    float tMin = 0.0f;
    float tMax = INFINITY;
    const float origin[2] = {o.x, o.y};
    const float dir[2] = {d.x, d.y};
    const float h[2] = {half.x, half.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(dir[axis]) < 1e-12f) {
            if (origin[axis] < -h[axis] || origin[axis] > h[axis]) return false;
            continue;
        }
        float t1 = (-h[axis] - origin[axis]) / dir[axis];
        float t2 = (h[axis] - origin[axis]) / dir[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        // The ray must be inside both slabs at once: from (-3, 0) along (1, 0) with half size (1,
        // 1), x gives 2 to 4, y passes as parallel, and entry is 2.
        if (tMin > tMax) return false;
    }
    tEnter = tMin;
    return true;
}

}  // namespace

RaycastHit2D Physics2D::OverlapPoint(World& world, Vec2 point) {
    const auto colliders = AllColliders(world);
    // Later in tree order is drawn on top, so it is the one a tap reaches first.
    for (auto it = colliders.rbegin(); it != colliders.rend(); ++it) {
        if ((*it)->ContainsWorldPoint(point)) return {*it, point};
    }
    return {};
}

RaycastHit2D Physics2D::Raycast(World& world, Vec2 origin, Vec2 direction) {
    if (direction.Length() < 1e-9f) return OverlapPoint(world, origin);
    RaycastHit2D best;
    float bestT = INFINITY;
    for (BoxCollider2D* box : AllColliders(world)) {
        const Affine2D m = box->Transform().WorldMatrix();
        if (m.Determinant() == 0.0f) continue;
        const Affine2D inv = m.Inverse();
        const Vec2 o = inv.Apply(origin) - box->offset;
        // Left unnormalised, so t means the same in local and world space and can be compared
        // between boxes.
        const Vec2 d = inv.ApplyVector(direction);
        float t = 0;
        // On equal t the later box wins, as it is drawn on top.
        if (RayHitsLocalBox(o, d, box->size * 0.5f, t) && t <= bestT) {
            bestT = t;
            best = {box, origin + direction * t};
        }
    }
    return best;
}

}  // namespace eng
