/*
 * Keeps the base crosser's facing and logs its sign, 1 or -1.
 */
#include "creatures/Citrus.h"

#include <string>

#include "engine/Log.h"

float Citrus::Facing(int side) const {
    const float sign = Crosser::Facing(side);
    eng::Log::Info("Citrus faces " + std::to_string(static_cast<int>(sign)));
    return sign;
}
