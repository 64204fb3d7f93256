#pragma once
// A set of components kept in creation order, walked in that order while the walk's own visits add
// and remove members. The frame keeps one per phase, so that the many inactive pooled copies cost
// nothing per frame instead of a visit each.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

class OrderedComponents {
public:
    // Adds or removes `component` so that membership equals `member`; a no-op when it already does.
    void Set(Component& component, bool member);
    std::size_t Size() const { return members.size(); }

    // Visits, in creation order, every member created before `limit`, including members added
    // during the walk ahead of the visit point; a member removed before its turn is not visited.
    template <class Visit>
    void Walk(std::uint64_t limit, Visit&& visit) {
        std::uint64_t nextIndex = 0;
        std::size_t at = 0;
        for (;;) {
            if (changed) {
                at = LowerBound(nextIndex);
                changed = false;
            }
            if (at >= members.size()) return;
            Component* c = members[at];
            const std::uint64_t index = IndexOf(*c);
            if (index >= limit) return;
            nextIndex = index + 1;
            ++at;
            visit(*c);
        }
    }

private:
    std::size_t LowerBound(std::uint64_t creationIndex) const;
    static std::uint64_t IndexOf(const Component& component);

    std::vector<Component*> members;  // sorted by creation index
    bool changed = false;             // the walk finds its place again after any change
};

}  // namespace eng
