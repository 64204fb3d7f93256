/*
 * Stores per-frame callbacks and one-shot timers in two lists and runs those whose owner is alive
 * and not paused. Each entry shares a slot with the Subscription handed to the caller, and
 * clearing the slot's active flag is how either side ends the connection. The run passes only mark
 * entries, then erase the inactive ones after the loop, so indexes stay valid while callbacks
 * subscribe or dispose.
 */
#include "engine/Streams.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

FrameStream FrameStream::Where(std::function<bool()> predicate) && {
    filters.push_back(std::move(predicate));
    return std::move(*this);
}

// Hands the collected filters over to the list; until this call nothing is registered.
Subscription FrameStream::Subscribe(std::function<void()> onFrame) && {
    return streams->AddFrameEntry(owner, std::move(filters), std::move(onFrame));
}

FrameStream Streams::EveryUpdate(const Object& owner) { return FrameStream(*this, owner.Id()); }

Subscription Streams::AddFrameEntry(ObjectId owner, std::vector<std::function<bool()>> filters,
                                    std::function<void()> fn) {
    auto slot = std::make_shared<detail::SubscriptionSlot>();
    frameEntries.push_back({slot, owner, std::move(filters), std::move(fn)});
    // The handle holds the slot weakly and ends the connection when it dies, so the caller must
    // keep it for as long as the callback should run.
    return Subscription(slot);
}

Subscription Streams::Timer(const Object& owner, float seconds, std::function<void()> fn) {
    auto slot = std::make_shared<detail::SubscriptionSlot>();
    const FrameTime& t = world.Time();
    // Set at time 10.0 for 0.5 seconds, it is due at 10.5. The frame number is kept so that a
    // zero-second timer still waits for the next frame.
    timers.push_back({slot, owner.Id(), t.time + seconds, t.frameCount, std::move(fn)});
    return Subscription(slot);
}

bool Streams::OwnerAlive(ObjectId owner) const { return world.Resolve(owner) != nullptr; }

void Streams::RunFrameSubscribers() {
    // Subscribers added during this pass start on the next frame.
    const std::size_t count = frameEntries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Catches an entry disposed by an earlier subscriber in this same pass.
        if (!frameEntries[i].slot->active) continue;
        if (!OwnerAlive(frameEntries[i].owner)) {
            frameEntries[i].slot->active = false;
            continue;
        }
        if (world.IsPaused(frameEntries[i].owner)) continue;
        bool pass = true;
        // Filters run in the order they were added, and the first false skips the rest.
        for (const auto& filter : frameEntries[i].filters) {
            if (!filter()) {
                pass = false;
                break;
            }
        }
        if (!pass) continue;
        auto fn = frameEntries[i].fn;  // the subscriber may add entries and move the vector
        fn();
    }
    std::erase_if(frameEntries, [](const FrameEntry& e) { return !e.slot->active; });
}

void Streams::RunDueTimers() {
    const FrameTime& t = world.Time();
    const std::size_t count = timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        TimerEntry& e = timers[i];
        if (!e.slot->active) continue;
        if (!OwnerAlive(e.owner)) {
            e.slot->active = false;
            continue;
        }
        if (world.IsPaused(e.owner)) {
            e.due += t.deltaTime;  // paused time does not count towards the wait
            continue;
        }
        // The small tolerance keeps rounding in the summed times from delaying a timer by a frame.
        if (t.frameCount <= e.scheduledFrame || t.time + 1e-9 < e.due) continue;
        e.slot->active = false;  // one-shot: ended before it runs, so the handle reads inactive inside
        // Moved out because the callback may add timers, and a growing vector would leave e
        // dangling.
        auto fn = std::move(e.fn);
        fn();
    }
    std::erase_if(timers, [](const TimerEntry& e) { return !e.slot->active; });
}

void Streams::Clear() {
    for (auto& e : frameEntries) e.slot->active = false;
    for (auto& e : timers) e.slot->active = false;
    frameEntries.clear();
    timers.clear();
}

}  // namespace eng
