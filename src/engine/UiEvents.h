#pragma once
// The UI event system: ray casts the raycast-target widgets under a screen point in drawing order
// (top first) and turns primary-pointer presses into button clicks and slider drags.
#include <vector>

#include "engine/ObjectId.h"
#include "engine/Vector.h"

namespace eng {

class Graphic;
class Object;
class World;

class UiEvents {
public:
    explicit UiEvents(World& world) : world(world) {}

    // Every raycast-target graphic under the point, the topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screen) const;
    bool IsPointerOverUI(Vec2 screen) const;

    void Process();  // engine phase, before the updates

private:
    Vec2 WorldPoint(Vec2 screen) const;

    World& world;
    ObjectId pressedObject;
    bool dragging = false;
};

}  // namespace eng
