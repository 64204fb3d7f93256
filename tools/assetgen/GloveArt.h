#pragma once

#include "Svg.h"
#include "rules/ScConst.h"

// The ten gloves, each dressed after its ability, in the 100 x 100 box.
//   0 basic, 1 star, 2 Santa, 3 witch, 4 iron (the rare crushing blow), 5 golden (gold in fever),
//   6 light (lightning), 7 question, 8 snack (birds come often), 9 unicorn.
namespace GloveArt {

constexpr int COUNT = ScConst::MAX_GLOVE_COUNT;

// Upright, fingers up, the cuff on the bottom edge.
void Glove(Svg& svg, int glove);
// Particles around the hand that show the equipped glove's ability; transparent in the middle.
void Aura(Svg& svg, int glove);

}  // namespace GloveArt
