#pragma once

#include "IceDesign.h"
#include "Svg.h"

// Paints one melt stage of a level's block. Stages 0 .. stages-2 melt progressively (the block
// shrinks, rounds, cracks, runs with water and stands in a growing puddle); the last stage is
// the block bursting into shards, shown while the level is cleared.
class IceArt {
public:
    static constexpr int SIZE = 512;     // square picture, pixels
    static constexpr double BASE = 432;  // the block stands on this line

    static void Stage(Svg& svg, const IceDesign& design, int stage);
    // The thing frozen inside, in the 100-unit box.
    static void Inclusion(Svg& svg, IceDesign::Inclusion kind);
    // A white glint laid over the block and animated by the scene.
    static void Shine(Svg& svg);

private:
    static void Melting(Svg& svg, const IceDesign& design, double melt);
    static void Shattered(Svg& svg, const IceDesign& design);
};
