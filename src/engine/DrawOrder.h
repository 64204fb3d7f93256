#pragma once
// The order in which the scene is drawn, shared by the renderer and the UI ray cast: objects in
// tree order, grouped by the sorting order of their nearest override canvas (stable), inactive
// subtrees skipped, with the alpha of enclosing canvas groups folded in.
#include <vector>

#include "engine/Affine2D.h"

namespace eng {

class Object;
class World;

struct DrawItem {
    Object* object = nullptr;
    Affine2D world;        // the object's world matrix
    float groupAlpha = 1;  // product of enclosing canvas-group alphas
    bool blocksRaycasts = true;
    int sortingOrder = 0;
};

class DrawOrder {
public:
    static std::vector<DrawItem> Collect(World& world);
};

}  // namespace eng
