#pragma once
// Frame streams and one-shot timers. Every connection belongs to an owner object and ends with it,
// or when its Subscription is disposed. While the owner is paused its subscribers are not called
// and its timers wait without counting the time.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ObjectId.h"
#include "engine/Subscription.h"

namespace eng {

class Object;
class Streams;
class World;

// A per-frame stream under construction: EveryUpdate(owner).Where(pred).Subscribe(fn).
class [[nodiscard]] FrameStream {
public:
    FrameStream(Streams& streams, ObjectId owner) : streams(&streams), owner(owner) {}
    // Adds a filter; all filters must pass for the subscriber to run.
    FrameStream Where(std::function<bool()> predicate) &&;
    Subscription Subscribe(std::function<void()> onFrame) &&;

private:
    Streams* streams;
    ObjectId owner;
    std::vector<std::function<bool()>> filters;
};

class Streams {
public:
    explicit Streams(World& world) : world(world) {}

    FrameStream EveryUpdate(const Object& owner);
    // Calls fn once, on the first frame at least `seconds` after now (never the current frame).
    Subscription Timer(const Object& owner, float seconds, std::function<void()> fn);

    // Engine phases; the world runs due timers before the subscribers, so a zero-second timer set by
    // a subscriber runs ahead of its next call and per-frame logic cannot keep postponing it.
    void RunDueTimers();
    void RunFrameSubscribers();
    void Clear();
    std::size_t FrameSubscriberCount() const { return frameEntries.size(); }

private:
    friend class FrameStream;
    struct FrameEntry {
        std::shared_ptr<detail::SubscriptionSlot> slot;
        ObjectId owner;
        std::vector<std::function<bool()>> filters;
        std::function<void()> fn;
    };
    struct TimerEntry {
        std::shared_ptr<detail::SubscriptionSlot> slot;
        ObjectId owner;
        double due = 0;
        std::uint64_t scheduledFrame = 0;
        std::function<void()> fn;
    };
    Subscription AddFrameEntry(ObjectId owner, std::vector<std::function<bool()>> filters, std::function<void()> fn);
    bool OwnerAlive(ObjectId owner) const;

    World& world;
    std::vector<FrameEntry> frameEntries;
    std::vector<TimerEntry> timers;
};

}  // namespace eng
