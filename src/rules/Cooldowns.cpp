#include "rules/Cooldowns.h"

#include <algorithm>
#include <cmath>

namespace rules {

int CooldownSeconds(float tunedSeconds) { return static_cast<int>(tunedSeconds); }

float CooldownRate(int seconds) { return 1.0f / static_cast<float>(seconds); }

// An infinite rate empties the overlay even in a frame of no time, where it would give NaN.
float CooldownFillAfter(float fill, float rate, float deltaTime) {
    const float drop = std::isinf(rate) ? 1.0f : rate * deltaTime;
    return std::clamp(fill - drop, 0.0f, 1.0f);
}

bool IsCoolingDown(float fill) { return fill >= COOLDOWN_GUARD; }

int SantaStaySeconds(int tunedSeconds, float gloveExtraSeconds) {
    return static_cast<int>(gloveExtraSeconds + static_cast<float>(tunedSeconds));
}

}  // namespace rules
