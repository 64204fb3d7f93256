#pragma once

#include "Svg.h"

// The characters of the game, each in the 100 x 100 box. Frame arguments pick the pose of an
// animation; the side a character faces is part of its contract with the scene (see README).
namespace CharacterArt {

// costume 0 red, 1 green; run frames 0..3 (feet on the bottom edge); attack frames 0..2.
void SantaRun(Svg& svg, int costume, int frame);
void SantaAttack(Svg& svg, int costume, int frame);
void SantaHead(Svg& svg, int costume);

// Faces the viewer. Frame 1 is the attack pose.
void Penguin(Svg& svg, int frame);

// mood 0 calm, 1 in between, 2 firing.
void SunFace(Svg& svg, int mood);
void SunRays(Svg& svg);
void SunBorder(Svg& svg);
void Sunglasses(Svg& svg);

// Passing creatures; frames 0..3 of their travel cycle.
void Bird(Svg& svg, int frame);      // faces right
void Chicken(Svg& svg, int frame);   // faces right
void Citrus(Svg& svg, int frame);    // faces right
void Cloud(Svg& svg, int frame);     // faces left
void Icecream(Svg& svg, int frame);  // faces left
void Snowman(Svg& svg, int frame);   // faces right
// Rises out of an ice hole: frame 0 is the bare hole, 4 the bear fully up.
void Bear(Svg& svg, int frame);

}  // namespace CharacterArt
