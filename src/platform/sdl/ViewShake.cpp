#include "platform/sdl/ViewShake.h"

#include <cmath>
#include <numbers>

namespace sdl {

eng::Vec2 ViewShake::Offset() const {
    if (!Active()) return {};
    constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
    const float fade = 1.0f - elapsed / DURATION;
    // Two unrelated frequencies so the view rattles rather than swings along a line.
    return {AMPLITUDE * fade * std::sin(TWO_PI * 31.0f * elapsed),
            0.5f * AMPLITUDE * fade * std::sin(TWO_PI * 23.0f * elapsed)};
}

}  // namespace sdl
