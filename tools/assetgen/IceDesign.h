#pragma once

#include <cstdint>
#include <vector>

#include "Colour.h"
#include "Point.h"
#include "rules/MeltStages.h"
#include "rules/ScConst.h"

// The look of one level's block, fixed by the level number: outline family, tint, the thing
// frozen inside, and how many melt stages it has.
class IceDesign {
public:
    enum class Shape { Cube, Tower, Crystal, Slab, Boulder, Gem };
    enum class Inclusion { Fish, Star, Gem, Snowflake, Heart, Coin, Berry, Leaf, Candy };

    struct Tint {
        Colour light;
        Colour body;
        Colour deep;
    };

    static constexpr int LEVELS = ScConst::MAX_LEVEL;
    // The game maps hit points onto stages only for counts rules::MIN_STAGES to MAX_STAGES; any
    // other count would freeze the picture at stage 0. Later levels get more stages.
    static int StageCount(int level);
    static IceDesign ForLevel(int level);

    // Outline corners with the bottom edge centred on the origin, y up being negative.
    std::vector<Point> Outline() const;
    double Width() const;
    double Height() const;

    int level = 0;
    int stages = rules::MIN_STAGES;
    Shape shape = Shape::Cube;
    Inclusion inclusion = Inclusion::Fish;
    int tintIndex = 0;
    Tint tint;
    std::uint64_t seed = 0;
};
