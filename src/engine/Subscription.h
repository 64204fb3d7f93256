#pragma once
// A move-only handle to a live connection (stream, timer, event). Disposing it, replacing it or
// letting it die ends the connection; the source may also end it first (owner destroyed).
#include <memory>

namespace eng {

namespace detail {
struct SubscriptionSlot {
    bool active = true;
};
}  // namespace detail

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<detail::SubscriptionSlot> slot) : slot(std::move(slot)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            slot = std::move(other.slot);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose() {
        if (auto s = slot.lock()) s->active = false;
        slot.reset();
    }
    // True while the source still holds the connection and nobody ended it.
    bool IsActive() const {
        auto s = slot.lock();
        return s && s->active;
    }
    explicit operator bool() const { return IsActive(); }

private:
    std::weak_ptr<detail::SubscriptionSlot> slot;
};

}  // namespace eng
