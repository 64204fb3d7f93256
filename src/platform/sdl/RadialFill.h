#pragma once
// The visible part of a radially filled picture: a wedge of the unit square (0..1, y up) that
// sweeps from the top centre around the middle, as a triangle fan.
#include <vector>

#include "engine/Vector.h"

namespace sdl {

class RadialFill {
public:
    // The fan's points: the centre first, then the rim from the start of the sweep to its end
    // (corners included, so the rim follows the square). Empty when nothing is visible.
    static std::vector<eng::Vec2> Fan(float amount, bool clockwise);

private:
    static eng::Vec2 RimPoint(float degrees, bool clockwise);
};

}  // namespace sdl
