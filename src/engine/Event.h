#pragma once
// A list of handlers called in subscription order. Handlers added while the event fires wait for
// the next firing; handlers ended while it fires are skipped.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Subscription.h"

namespace eng {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<detail::SubscriptionSlot>();
        handlers.push_back({slot, std::move(handler)});
        return Subscription(slot);
    }

    void Invoke(Args... args) {
        const std::size_t count = handlers.size();
        ++firingDepth;
        for (std::size_t i = 0; i < count; ++i) {
            if (!handlers[i].slot->active) continue;
            Handler h = handlers[i].handler;  // a handler may end or add subscriptions
            h(args...);
        }
        --firingDepth;
        if (firingDepth == 0) Sweep();
    }

    // Ends every connection; their handles become inactive.
    void Clear() {
        for (auto& h : handlers) h.slot->active = false;
        if (firingDepth == 0) handlers.clear();
    }

    std::size_t ActiveCount() const {
        std::size_t n = 0;
        for (const auto& h : handlers) n += h.slot->active ? 1 : 0;
        return n;
    }

    ~Event() {
        for (auto& h : handlers) h.slot->active = false;
    }

private:
    struct Entry {
        std::shared_ptr<detail::SubscriptionSlot> slot;
        Handler handler;
    };
    void Sweep() {
        std::erase_if(handlers, [](const Entry& e) { return !e.slot->active; });
    }
    std::vector<Entry> handlers;
    int firingDepth = 0;
};

}  // namespace eng
