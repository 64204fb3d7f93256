#pragma once
// The scene in drawing order, built once a frame and shared: the renderer draws from it after the
// frame's step, and the ray cast of the next frame reads its raycast targets, which are where
// things were when the player saw them and touched. A run that draws nothing gathers the targets
// on the frame's first question instead, as the scene stands then.
#include <cstdint>
#include <vector>

#include "engine/DrawOrder.h"

namespace eng {

class World;

class DrawList {
public:
    explicit DrawList(World& world) : world(world) {}
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // The whole order, built now; the renderer's, once a frame. Valid until the next step.
    const std::vector<DrawItem>& Build();
    // The raycast targets of this frame, the topmost last: the last Build's since the last step,
    // else gathered now.
    const std::vector<RaycastTarget>& Targets();
    // Moves on whenever the targets change (a popup opens, a panel slides), so an answer worked
    // out from them may be kept while the count stays.
    std::uint64_t TargetsVersion() const { return version; }

    // A step ran: what was built describes the frame before it.
    void StepEnded() { targetsCurrent = false; }

private:
    void SetTargets(std::vector<RaycastTarget> next);

    World& world;
    std::vector<DrawItem> items;
    std::vector<RaycastTarget> targets;
    bool targetsCurrent = false;
    std::uint64_t version = 0;
};

}  // namespace eng
