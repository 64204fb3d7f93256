#include "engine/Random.h"

#include <limits>

namespace eng {

int Random::Range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<long long> dist(a, static_cast<long long>(b) - 1);
    return static_cast<int>(dist(engine));
}

float Random::Range(float a, float b) {
    // A draw over the closed unit interval, so b itself is reachable.
    constexpr double TOP = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    const double unit = static_cast<double>(engine() >> 32) / TOP;
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

}  // namespace eng
