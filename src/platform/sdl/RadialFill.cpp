/*
 * Turns a fill amount into fan points by casting rays from the square's centre at growing angles
 * and stretching each one to the edge.
 */
#include "platform/sdl/RadialFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {

eng::Vec2 RadialFill::RimPoint(float degrees, bool clockwise) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const eng::Vec2 dir{clockwise ? std::sin(r) : -std::sin(r), std::cos(r)};
    // Stretch the direction until it meets the square's edge.
    const float reach = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    // At 45 degrees both parts are 0.707, so reach is 0.707 and the point is the corner (1, 1).
    return {0.5f + dir.x * reach, 0.5f + dir.y * reach};
}

std::vector<eng::Vec2> RadialFill::Fan(float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return {};
    constexpr float CORNERS[] = {45.0f, 135.0f, 225.0f, 315.0f};
    const float end = amount * 360.0f;
    std::vector<eng::Vec2> fan{{0.5f, 0.5f}, RimPoint(0.0f, clockwise)};
    for (float corner : CORNERS) {
        // Strictly below, so a sweep ending on a corner adds it once.
        if (corner < end) fan.push_back(RimPoint(corner, clockwise));
    }
    fan.push_back(RimPoint(end, clockwise));
    return fan;
}

}  // namespace sdl
