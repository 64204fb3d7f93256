/*
 * Queues callbacks with a due time and runs them from RunDue. Cancelling only marks an entry, so
 * positions in the list hold while callbacks run; RunDue erases the marked entries once its walk
 * is over.
 */
#include "engine/Invoker.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

void Invoker::Invoke(const Component& component, std::function<void()> fn, float seconds) {
    const FrameTime& t = world.Time();
    calls.push_back({&component, component.GetObject().Id(), t.time + seconds, t.frameCount, std::move(fn)});
}

void Invoker::CancelInvokes(const Component& component) {
    for (Call& c : calls) {
        if (c.component == &component) c.cancelled = true;
    }
}

bool Invoker::IsInvoking(const Component& component) const {
    for (const Call& c : calls) {
        if (c.component == &component && !c.cancelled) return true;
    }
    return false;
}

void Invoker::RunDue() {
    const FrameTime& t = world.Time();
    // Calls queued by a callback land past this count and wait for a later run.
    const std::size_t count = calls.size();
    for (std::size_t i = 0; i < count; ++i) {
        Call& c = calls[i];
        if (c.cancelled) continue;
        if (!world.Resolve(c.owner)) {
            c.cancelled = true;
            continue;
        }
        if (world.IsPaused(c.owner)) {
            c.due += t.deltaTime;  // paused time does not count towards the delay
            continue;
        }
        if (t.frameCount <= c.scheduledFrame || t.time + 1e-9 < c.due) continue;
        c.cancelled = true;
        // Moved out first, because fn may queue calls and reallocate the vector that c points
        // into.
        auto fn = std::move(c.fn);
        fn();
    }
    std::erase_if(calls, [](const Call& c) { return c.cancelled; });
}

}  // namespace eng
