#pragma once
// The order in which the scene is drawn, shared by the renderer and the UI ray cast: objects in
// tree order, grouped by the sorting order of their nearest override canvas (stable), inactive
// subtrees skipped, with the alpha of enclosing canvas groups folded in.
#include <vector>

#include "engine/Affine2D.h"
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
    bool blocksRaycasts = true;
    int sortingOrder = 0;

    // Whether the ray cast sees this item's graphic at a point in world units.
    bool TakesRayAt(const Graphic& graphic, Vec2 worldPoint) const;
};

class DrawOrder {
public:
    static std::vector<DrawItem> Collect(World& world);
    // Whether any raycast target lies under the point: the same walk, but it stops at the first
    // hit and neither collects nor sorts, as order does not matter to the question.
    static bool AnyRaycastTargetAt(World& world, Vec2 worldPoint);
};

}  // namespace eng
