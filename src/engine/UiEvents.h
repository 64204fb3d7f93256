#pragma once
// The UI event system: ray casts the raycast-target widgets under a screen point in drawing order
// (top first) and turns primary-pointer presses into button clicks and slider drags.
#include <cstdint>
#include <optional>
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

    // Every raycast-target graphic under the point, the topmost first, as the scene stands now.
    std::vector<Graphic*> RaycastAll(Vec2 screen) const;
    // Whether a raycast target lies under the point, against the frame's draw list. Asked every
    // frame of play, so the answer is kept until the point or the targets move.
    bool IsPointerOverUI(Vec2 screen);

    void Process();  // engine phase, before the updates

private:
    Vec2 WorldPoint(Vec2 screen) const;

    struct Hover {
        Vec2 point;  // in world units: a camera that moves moves the point
        std::uint64_t targetsVersion = 0;
        bool over = false;
    };

    World& world;
    std::optional<Hover> hover;
    ObjectId pressedObject;
    bool dragging = false;
};

}  // namespace eng
