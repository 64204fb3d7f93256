#pragma once
// Token buckets by key (a player id, an address): each key may make `perSecond` requests a second
// on average and `burst` at once. A rate of zero turns the limit off.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    // Idle buckets are dropped past this many keys, so a flood of new keys cannot fill memory.
    static constexpr std::size_t MAX_KEYS = 100000;

    RateLimiter(double perSecond, double burst) : perSecond(perSecond), burst(burst) {}

    // 0 when the request may go on; otherwise the whole seconds to wait (the Retry-After value).
    int Take(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point last;
    };
    void DropIdle(Clock::time_point now);

    double perSecond;
    double burst;
    std::mutex lock;
    std::unordered_map<std::string, Bucket> buckets;
};
