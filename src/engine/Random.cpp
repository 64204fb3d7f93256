#include "engine/Random.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {
constexpr std::uint64_t PCG_MULTIPLIER = 6364136223846793005ULL;
}

void Random::Seed(std::uint64_t newSeed, std::uint64_t stream) {
    seed = newSeed;
    // The reference seeding: the increment must be odd, and the seed is mixed in after one step
    // so that nearby seeds do not start on nearby states.
    state = 0;
    increment = (stream << 1u) | 1u;
    Next();
    state += newSeed;
    Next();
}

std::uint32_t Random::Next() {
    const std::uint64_t old = state;
    state = old * PCG_MULTIPLIER + increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Lemire's multiply-and-shift: the high word of draw * bound is the result; low words that
    // fall in the short first stretch are redrawn, which removes the bias a modulo would have.
    std::uint64_t product = static_cast<std::uint64_t>(Next()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Next()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32u);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // The span of two ints always fits in 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(static_cast<std::int64_t>(a) + Below(span));
}

float Random::Range(float a, float b) {
    // A draw over the closed unit interval, so b itself is reachable.
    constexpr double TOP = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    const double unit = static_cast<double>(Next()) / TOP;
    const auto v = static_cast<float>(a + (static_cast<double>(b) - a) * unit);
    return b < a ? v : std::clamp(v, a, b);
}

}  // namespace eng
