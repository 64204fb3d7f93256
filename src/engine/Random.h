#pragma once
// The one random source of a world. Seeded, so a whole run can be replayed. The generator and both
// mappings are our own code (PCG32 and Lemire's unbiased bounded draw), not the standard library's
// distributions, whose output differs between library versions: a seed means the same game on
// every machine and compiler.
#include <cstdint>

namespace eng {

class Random {
public:
    // The generator's stream; any odd increment works, this one is the reference's demo stream,
    // so the raw draws can be checked against the published numbers.
    static constexpr std::uint64_t DEFAULT_STREAM = 54;

    explicit Random(std::uint64_t seed = 1, std::uint64_t stream = DEFAULT_STREAM) { Seed(seed, stream); }
    void Seed(std::uint64_t seed, std::uint64_t stream = DEFAULT_STREAM);

    // Uniform integer in [a, b): the upper bound is excluded; a when the range is empty.
    int Range(int a, int b);
    // Uniform float in [a, b]: both ends can be drawn.
    float Range(float a, float b);

    // The seed of the last Seed(), which a recording writes down so its replay starts alike.
    std::uint64_t SeedValue() const { return seed; }

    // The next raw 32-bit output of the generator.
    std::uint32_t Next();

private:
    // Uniform in [0, bound) without modulo bias; bound must be above 0.
    std::uint32_t Below(std::uint32_t bound);

    std::uint64_t seed = 0;
    std::uint64_t state = 0;
    std::uint64_t increment = 1;
};

}  // namespace eng
