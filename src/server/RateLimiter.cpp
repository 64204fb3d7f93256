/*
 * Refills a key's bucket from the time since its last request, under one mutex, so no timer is
 * needed.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

int RateLimiter::Take(const std::string& key, Clock::time_point now) {
    if (perSecond <= 0) return 0;
    const std::lock_guard guard(lock);
    if (buckets.size() >= MAX_KEYS && !buckets.contains(key)) DropIdle(now);
    auto [it, added] = buckets.try_emplace(key, Bucket{burst, now});
    Bucket& b = it->second;
    const double elapsed = std::chrono::duration<double>(now - b.last).count();
    b.tokens = std::min(burst, b.tokens + elapsed * perSecond);
    b.last = now;
    if (b.tokens >= 1.0) {
        b.tokens -= 1.0;
        return 0;
    }
    // At 2 a second with 0.5 tokens left the wait is 0.25 s, rounded up to 1.
    return std::max(1, static_cast<int>(std::ceil((1.0 - b.tokens) / perSecond)));
}

void RateLimiter::DropIdle(Clock::time_point now) {
    std::erase_if(buckets, [&](const auto& entry) {
        // A bucket that would be full by now can go, since a new one starts at `burst` too.
        return entry.second.tokens + std::chrono::duration<double>(now - entry.second.last).count() * perSecond >=
               burst;
    });
}
