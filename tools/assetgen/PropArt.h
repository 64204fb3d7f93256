#pragma once

#include "Colour.h"
#include "Svg.h"

// Small reusable props. Each draws into the 100 x 100 box; place it with Svg::Place.
namespace PropArt {

void Fish(Svg& svg);
void Star(Svg& svg, Colour fill);
void Gem(Svg& svg, Colour fill);
void Snowflake(Svg& svg, Colour fill, Colour line);
void Heart(Svg& svg, Colour fill);
void Coin(Svg& svg);
// Edge-on stages of a spinning coin: 0 face, 1 and 3 turned, 2 edge.
void CoinTurned(Svg& svg, int frame);
void Berry(Svg& svg);
void Leaf(Svg& svg, Colour fill);
void Candy(Svg& svg, Colour stripe);
// Four-pointed twinkle.
void Sparkle(Svg& svg, Colour fill);
// phase 0..1 sways the tongues, so consecutive phases animate a flicker.
void Flame(Svg& svg, double phase, Colour outer, Colour inner);
void Bolt(Svg& svg);
void QuestionMark(Svg& svg, Colour fill, Colour line);
void Seed(Svg& svg);
void Cookie(Svg& svg);
// frame 0 wings up, 1 wings down; special bats are golden and crowned.
void Bat(Svg& svg, int frame, bool special);
void Feather(Svg& svg, Colour fill);
// A hand-held torch: wooden handle, metal cup and a flame at phase.
void Torch(Svg& svg, double phase);
void Trophy(Svg& svg);
void Gear(Svg& svg, Colour fill);
void Bag(Svg& svg);
void Note(Svg& svg, Colour fill);
void Speaker(Svg& svg, Colour fill);
void Cross(Svg& svg, Colour fill);
void Check(Svg& svg, Colour fill);
void Play(Svg& svg, Colour fill);
void Home(Svg& svg, Colour fill);
void Warning(Svg& svg);
void Padlock(Svg& svg, Colour fill);
void Arrow(Svg& svg, Colour fill);  // pointing up

}  // namespace PropArt
