#pragma once
// The one random source of a world. Seeded, so a whole run can be replayed.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine(seed) {}
    void Seed(std::uint64_t seed) { engine.seed(seed); }

    // Uniform integer in [a, b): the upper bound is excluded; a when the range is empty.
    int Range(int a, int b);
    // Uniform float in [a, b]: both ends can be drawn.
    float Range(float a, float b);

private:
    std::mt19937_64 engine;
};

}  // namespace eng
