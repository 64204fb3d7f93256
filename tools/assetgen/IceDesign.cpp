/*
 * Derives a block's look from the level number alone, by modular arithmetic and a seeded
 * generator, so the same level gives the same design each time. Shapes are stored as unit outlines
 * and scaled on request, while tint and seed are copied into the design for the painter.
 */
#include "IceDesign.h"

#include <algorithm>
#include <stdexcept>

#include "Rng.h"

namespace {

// The modulus 8 in ForLevel must match the number of rows.
constexpr IceDesign::Tint TINTS[] = {
    {Colour::Hex(0xEFFAFF), Colour::Hex(0xB5E3FA), Colour::Hex(0x6FB7E6)},  // glacier blue
    {Colour::Hex(0xEFFFFB), Colour::Hex(0xADEDE3), Colour::Hex(0x5CC3B8)},  // aqua
    {Colour::Hex(0xF6F0FF), Colour::Hex(0xD6C8F7), Colour::Hex(0x9D86DE)},  // lilac
    {Colour::Hex(0xFFF2F7), Colour::Hex(0xF9CBDD), Colour::Hex(0xE08AAE)},  // rose
    {Colour::Hex(0xF1FFF4), Colour::Hex(0xC4F0CF), Colour::Hex(0x79C99A)},  // mint
    {Colour::Hex(0xFFFFFF), Colour::Hex(0xE3ECF5), Colour::Hex(0xA4B6CC)},  // frost silver
    {Colour::Hex(0xE6F1FF), Colour::Hex(0x98BFF2), Colour::Hex(0x4F7FD0)},  // deep blue
    {Colour::Hex(0xFFF9EC), Colour::Hex(0xFBE2B2), Colour::Hex(0xE3AE5F)},  // honey
};

struct ShapeSpec {
    double width;
    double height;
    std::vector<Point> unit;  // x in [-0.5, 0.5], y in [-1, 0]
};

// Rows follow the order of IceDesign::Shape. Each outline touches x -0.5 and 0.5 and y -1 and 0,
// so width and height are its true extents.
const ShapeSpec& Spec(IceDesign::Shape shape) {
    static const ShapeSpec SPECS[] = {
        {340, 330, {{-0.5, 0}, {0.5, 0}, {0.5, -1}, {-0.5, -1}}},
        {250, 400, {{-0.5, 0}, {0.5, 0}, {0.5, -1}, {-0.5, -1}}},
        {320, 400, {{-0.5, 0}, {0.5, 0}, {0.5, -0.68}, {0, -1}, {-0.5, -0.68}}},
        {420, 270, {{-0.5, 0}, {0.5, 0}, {0.44, -1}, {-0.44, -1}}},
        {360, 350, {{-0.3, 0}, {0.3, 0}, {0.5, -0.3}, {0.5, -0.7}, {0.3, -1}, {-0.3, -1}, {-0.5, -0.7}, {-0.5, -0.3}}},
        {380, 340, {{-0.3, 0}, {0.3, 0}, {0.5, -0.55}, {0.32, -1}, {-0.32, -1}, {-0.5, -0.55}}},
    };
    return SPECS[static_cast<int>(shape)];
}

void CheckLevel(int level) {
    // Must run before any table lookup, as a negative level would give a negative index.
    if (level < 0 || level >= IceDesign::LEVELS) {
        throw std::out_of_range("level " + std::to_string(level) + " is outside 0..89");
    }
}

}  // namespace

int IceDesign::StageCount(int level) {
    CheckLevel(level);
    // Multiplies before dividing, since the integer quotient would otherwise be lost. Level 0
    // gives the minimum, the last level the maximum.
    const int ramp = rules::MIN_STAGES + level * (rules::MAX_STAGES - rules::MIN_STAGES) / (LEVELS - 1);
    // Shifts the count by -1, 0 or 1, so a later level can have fewer stages than the one before.
    const int jitter = static_cast<int>(Rng(static_cast<std::uint64_t>(level) + 7001).Next() % 3) - 1;
    return std::clamp(ramp + jitter, rules::MIN_STAGES, rules::MAX_STAGES);
}

IceDesign IceDesign::ForLevel(int level) {
    CheckLevel(level);
    // Six shapes cycle level by level; within one shape the inclusion and the tint step with
    // different periods (9 and 8), so no two levels share all three.
    const int shape = level % 6;
    // Level 20 has shape 2 and round 3, hence inclusion (3 + 4) % 9 = 7 and tint (3 + 6) % 8 = 1.
    const int round = level / 6;
    IceDesign d;
    d.level = level;
    d.stages = StageCount(level);
    d.shape = static_cast<Shape>(shape);
    d.inclusion = static_cast<Inclusion>((round + 2 * shape) % 9);
    d.tintIndex = (round + 3 * shape) % 8;
    d.tint = TINTS[d.tintIndex];
    // Levels lie 7919 apart, so the small offsets IceArt adds cannot run into another level's
    // seed.
    d.seed = static_cast<std::uint64_t>(level) * 7919 + 17;
    return d;
}

std::vector<Point> IceDesign::Outline() const {
    const ShapeSpec& spec = Spec(shape);
    std::vector<Point> points;
    for (Point p : spec.unit) {
        points.push_back({p.x * spec.width, p.y * spec.height});
    }
    return points;
}

double IceDesign::Width() const { return Spec(shape).width; }
double IceDesign::Height() const { return Spec(shape).height; }
