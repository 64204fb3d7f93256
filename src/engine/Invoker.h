#pragma once
// Delayed calls of a component's own work, cancelled together per component. A paused owner's
// calls wait without counting the time.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ObjectId.h"

namespace eng {

class Component;
class World;

class Invoker {
public:
    explicit Invoker(World& world) : world(world) {}

    void Invoke(const Component& component, std::function<void()> fn, float seconds);
    void CancelInvokes(const Component& component);
    bool IsInvoking(const Component& component) const;

    void RunDue();  // engine phase, after the timers
    void Clear() { calls.clear(); }

private:
    struct Call {
        const Component* component;
        ObjectId owner;
        double due;
        std::uint64_t scheduledFrame;
        std::function<void()> fn;
        bool cancelled = false;
    };
    World& world;
    std::vector<Call> calls;
};

}  // namespace eng
