/*
 * Keeps component pointers sorted by creation index. One binary search serves both Set and Walk,
 * which uses it to find its place again.
 */
#include "engine/OrderedComponents.h"

#include <algorithm>

#include "engine/Component.h"

namespace eng {

std::uint64_t OrderedComponents::IndexOf(const Component& component) { return component.CreationIndex(); }

std::size_t OrderedComponents::LowerBound(std::uint64_t creationIndex) const {
    // With members created as 3, 7 and 9, index 8 gives position 2 and 10 gives the size.
    auto it = std::lower_bound(members.begin(), members.end(), creationIndex,
                               [](const Component* c, std::uint64_t index) { return c->CreationIndex() < index; });
    return static_cast<std::size_t>(it - members.begin());
}

void OrderedComponents::Set(Component& component, bool member) {
    const std::size_t at = LowerBound(component.CreationIndex());
    const bool present = at < members.size() && members[at] == &component;
    if (present == member) return;
    if (member) {
        members.insert(members.begin() + static_cast<std::ptrdiff_t>(at), &component);
    } else {
        members.erase(members.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Positions after the edit have shifted, so a running Walk must search again.
    changed = true;
}

}  // namespace eng
