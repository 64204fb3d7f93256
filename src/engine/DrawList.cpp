/*
 * Keeps one frame's draw items and the raycast targets derived from them, gathering the targets
 * directly when no current ones exist.
 */
#include "engine/DrawList.h"

#include <algorithm>

namespace eng {

const std::vector<DrawItem>& DrawList::Build() {
    DrawOrder::CollectInto(world, items);
    SetTargets(DrawOrder::RaycastTargetsOf(items));
    return items;
}

const std::vector<RaycastTarget>& DrawList::Targets() {
    if (!targetsCurrent) SetTargets(DrawOrder::CollectRaycastTargets(world));
    return targets;
}

void DrawList::SetTargets(std::vector<RaycastTarget> next) {
    // Length and order count too: an added target, or two that swap places, moves the version on.
    const bool same = std::equal(next.begin(), next.end(), targets.begin(), targets.end(),
                                 [](const RaycastTarget& a, const RaycastTarget& b) { return a.SameAs(b); });
    if (!same) ++version;
    targets = std::move(next);
    targetsCurrent = true;
}

}  // namespace eng
