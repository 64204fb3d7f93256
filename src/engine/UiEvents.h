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
    bool IsPointerOverUI(Vec2 screen) const { return !RaycastAll(screen).empty(); }

    void Process();  // engine phase, before the updates

private:
    World& world;
    ObjectId pressedObject;
    bool dragging = false;
};

}  // namespace eng
