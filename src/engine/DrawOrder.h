#pragma once
// The order in which the scene is drawn, shared by the renderer and the UI ray cast: objects in
// tree order, grouped by the sorting order of their nearest override canvas (stable), inactive
// subtrees skipped, with the alpha of enclosing canvas groups and the dimming of enclosing disabled
// buttons folded in.
#include <vector>

#include "engine/Affine2D.h"
#include "engine/Color.h"
#include "engine/RectTransform.h"

namespace eng {

class Graphic;
class Object;
class World;

struct DrawItem {
    Object* object = nullptr;
    Affine2D world;        // the object's world matrix
    LocalRect rect;        // the object's rect, as laid out in its parent's
    float groupAlpha = 1;  // product of enclosing canvas-group alphas
    Color tint;            // product of the disabled tints of enclosing disabled buttons, the object's own included
    bool blocksRaycasts = true;
    int sortingOrder = 0;
};

// A graphic the ray cast sees, with what it takes to test a point against it.
struct RaycastTarget {
    Graphic* graphic = nullptr;
    Affine2D localFromWorld;  // the inverse of the object's world matrix
    LocalRect rect;
    int sortingOrder = 0;

    bool Contains(Vec2 worldPoint) const { return rect.Contains(localFromWorld.Apply(worldPoint)); }
    // Same graphic, same place: a ray at any point gets the same answer from both.
    bool SameAs(const RaycastTarget& other) const;
};

class DrawOrder {
public:
    static std::vector<DrawItem> Collect(World& world);
    // The same into a list kept from frame to frame, so its memory is not asked for anew each time.
    static void CollectInto(World& world, std::vector<DrawItem>& items);
    // The raycast targets in drawing order (the topmost last), as the scene stands now. Cheaper
    // than Collect: only the objects on the way to a target have their placement worked out.
    static std::vector<RaycastTarget> CollectRaycastTargets(World& world);
    // The raycast targets among items collected in drawing order.
    static std::vector<RaycastTarget> RaycastTargetsOf(const std::vector<DrawItem>& items);
};

}  // namespace eng
