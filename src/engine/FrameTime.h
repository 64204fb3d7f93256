#pragma once
// Time as the game sees it, sampled once per frame.
#include <cstdint>

namespace eng {

struct FrameTime {
    static constexpr float FIXED_DELTA = 1.0f / 50.0f;

    float deltaTime = 0.0f;  // seconds since the previous frame
    double time = 0.0;       // seconds since the world began
    std::uint64_t frameCount = 0;
    int targetFrameRate = 60;
    int fixedStepsThisFrame = 0;
    double fixedAccumulator = 0.0;

    void Advance(float dt) {
        deltaTime = dt;
        time += dt;
        ++frameCount;
        fixedAccumulator += dt;
        fixedStepsThisFrame = 0;
        while (fixedAccumulator >= FIXED_DELTA) {
            fixedAccumulator -= FIXED_DELTA;
            ++fixedStepsThisFrame;
        }
    }
};

}  // namespace eng
