/*
 * Draws the winter scenery as vector art and registers each picture as a recipe: a sky, two panels
 * for each of six bands, the foreground, and drifting waves, floes and clouds. AddScenery is the
 * entry point; it wraps the painters in lambdas, and a tall panel runs its backdrop painter first
 * and its floor painter over it. Painters work back to front, so moving a call changes what covers
 * what. Each takes its randomness from generators with fixed seeds, so an extra draw in the middle
 * of a painter shifts the values that follow it. Panels are built to join their neighbours at the
 * left and right edges.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Palette.h"
#include "PropArt.h"
#include "Rng.h"

namespace Catalogue {

namespace {

// Sizes the two painter tables and the cloud table below, and ends the loops in AddScenery. A new
// band needs an entry in all three tables.
constexpr int BANDS = 6;
// Design width of the panels. Strips and clouds have other widths and ask the Svg for theirs
// instead.
constexpr double W = 1080;
constexpr double TALL = 2100;  // bands 1..5: the whole screen and a little more
// Height of the horizon in the tall panels: the block, centred slightly low, stands on it.
constexpr double GROUND = TALL * 0.6;

// Gives each layer of each panel its own random sequence. Layers below 10 belong to the backdrops,
// 20 and 21 to the floors; Seed(4, 1, 21) is 432. Layers 10 to 19 are not free: layer 10 of panel
// 0 would equal layer 0 of panel 1 and repeat its shape.
std::uint64_t Seed(int band, int panel, int layer) {
    return static_cast<std::uint64_t>(band * 100 + panel * 10 + layer + 1);
}

// A ridge across the panel. It meets its baseline at both edges, so any two panels of a band
// join without a step when they slide past each other.
std::vector<Point> Ridge(double base, double amplitude, std::uint64_t seed, int samples = 48, bool jagged = false) {
    Rng rng(seed);
    // Three sine waves are summed, each weaker than the last: the highest weights are 1, 0.5 and
    // 0.33.
    double a[3], phase[3];
    for (int k = 0; k < 3; ++k) {
        a[k] = rng.Range(0.4, 1.0) / (k + 1);
        phase[k] = rng.Range(0.0, 6.28);
    }
    std::vector<Point> points;
    for (int i = 0; i <= samples; ++i) {
        const double x = W * i / samples;
        // The square root makes the ridge climb steeply near the edges and stay broad in the
        // middle: a quarter of the way across the sine is 0.71, but the envelope is already 0.84.
        const double envelope = std::sqrt(std::sin(M_PI * i / samples));
        double f = 0;
        for (int k = 0; k < 3; ++k) {
            // Each term lies between 0 and a[k], so f is not negative and the ridge does not dip
            // below its base. The terms can add up to about 1.83, so a peak may rise well above
            // the nominal amplitude: 620 allows up to about 1137. The waves run 1.5, 3 and 4.5
            // times across the panel, so their values differ at the two edges; the envelope is
            // what makes the edges match.
            f += a[k] * (0.5 + 0.5 * std::sin(2 * M_PI * (k + 1) * x / W * 1.5 + phase[k]));
        }
        // Pulling down every second sample turns the curve into teeth once the points are joined
        // by straight lines. This takes extra random numbers, but only for jagged ridges.
        if (jagged && i % 2 == 1) {
            f *= rng.Range(0.5, 0.8);
        }
        points.push_back({x, base - amplitude * envelope * f});
    }
    return points;
}

// Closes the ridge with the two bottom corners and fills it, keeping the straight edges that
// jagged ridges need. The points must run from left to right, because the right corner is added
// first. The ridge is taken by value since it is extended here.
void Land(Svg& svg, std::vector<Point> ridge, double bottom, const Style& style) {
    ridge.push_back({W, bottom});
    ridge.push_back({0, bottom});
    svg.Draw(Path::Polygon(ridge), style);
}

// Like Land, but with a rounded skyline: points with odd indices become control points, and the
// curve passes through the even ones. That needs an odd number of points, so an even sample count.
// The default 48 samples give 49 points and 24 curves; with an even number the last point would be
// skipped.
void SmoothLand(Svg& svg, std::vector<Point> ridge, double bottom, const Style& style) {
    Path p;
    p.M({0, bottom}).L(ridge.front());
    for (std::size_t i = 1; i + 1 < ridge.size(); i += 2) {
        p.Q(ridge[i], ridge[i + 1]);
    }
    p.L({W, bottom}).Z();
    svg.Draw(p, style);
}

// The foot is the middle of the trunk's lower end. The tree is a little taller than the height
// given, since the top tier's tip is at 0.97 + 0.12 = 1.09 of it: a height of 600 reaches 654.
void Pine(Svg& svg, Point foot, double height, Colour green) {
    const double w = height * 0.5;
    svg.Rect(foot.x - w * 0.08, foot.y - height * 0.16, w * 0.16, height * 0.16, 2, Style::Fill(Palette::COCOA));
    // Tiers go from the bottom up, so each one hides the tip of the tier below: the lowest tip is
    // at 0.57 of the height, while the next tier starts at 0.36.
    for (int tier = 0; tier < 3; ++tier) {
        const double top = foot.y - height * (0.45 + 0.26 * tier);
        const double bottom = foot.y - height * (0.12 + 0.24 * tier);
        const double half = w * (0.5 - 0.12 * tier);
        svg.Draw(
            Path::RoundedPolygon({{foot.x, top - height * 0.12}, {foot.x + half, bottom}, {foot.x - half, bottom}}, 6),
            Style::Fill(green));
        // The snow is narrower than its tier and ends above its lower edge, so green stays visible
        // at the sides and beneath. It must follow its own tier and come before the next one,
        // which overlaps it.
        svg.Draw(Path()
                     .M({foot.x - half * 0.55, bottom - height * 0.1})
                     .Q({foot.x, bottom - height * 0.02}, {foot.x + half * 0.55, bottom - height * 0.1})
                     .L({foot.x, top - height * 0.1})
                     .Z(),
                 Style::Fill(Palette::SNOW));
    }
}

void Stars(Svg& svg, double top, double bottom, int count, std::uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Values in braces are evaluated left to right, so x is drawn from the generator before y.
        const Point p{rng.Range(20.0, W - 20), rng.Range(top, bottom)};
        // Every sixth star, beginning with the first, is the larger prop; 70 stars give 12 of
        // them. Begin and End must stay paired, or the placement would also apply to the stars
        // that follow.
        if (i % 6 == 0) {
            svg.Begin(Svg::Place(p, rng.Range(18.0, 30.0)));
            PropArt::Sparkle(svg, Palette::CREAM);
            svg.End();
        } else {
            svg.Circle(p, rng.Range(1.5, 3.5), Style::Fill(Palette::CREAM.WithAlpha(220)));
        }
    }
}

// --- band 0: the arctic sea ---------------------------------------------------------------

void ArcticBack(Svg& svg, int panel) {
    const double h = svg.Height();
    Land(svg, Ridge(h * 0.8, h * 0.5, Seed(0, panel, 0), 24, true), h, Style::Fill(Palette::LILAC.Lighter(0.45)));
    Land(svg, Ridge(h * 0.86, h * 0.32, Seed(0, panel, 1), 18, true), h,
         Style::Fill(Palette::SNOW).Line(Palette::SKY, 3));
    // The bergs are centred near 216, 540 and 864, shifted by at most 60 and reaching at most 110
    // to either side. They therefore span no more than 46 to 1034 and are not cut at a panel edge.
    Rng rng(Seed(0, panel, 2));
    for (int i = 0; i < 3; ++i) {
        const double x = W * (0.2 + 0.3 * i) + rng.Range(-60.0, 60.0);
        const double s = rng.Range(60.0, 110.0);
        svg.Draw(Path::RoundedPolygon({{x - s, h * 0.9},
                                       {x - s * 0.4, h * 0.9 - s * 0.9},
                                       {x + s * 0.2, h * 0.9 - s * 1.1},
                                       {x + s, h * 0.9}},
                                      10),
                 Style::Fill(Palette::ICE.Lighter(0.4)).Line(Palette::SKY, 3));
    }
    // The sea comes after the ridges and bergs, because it covers everything below the waterline
    // at 0.9 of the height, including the land that Land fills down to the bottom.
    svg.Rect(0, h * 0.9, W, h * 0.1, 0, Style::Fill(Palette::OCEAN.Lighter(0.2)));
    svg.Line({0, h * 0.9}, {W, h * 0.9}, Style::Stroke(Palette::SNOW.WithAlpha(200), 4));
}

void ArcticFore(Svg& svg, int panel) {
    const double h = svg.Height();
    svg.Rect(0, 0, W, h, 0, Style::Fill(svg.Linear({{0, Palette::OCEAN.Lighter(0.2)}, {1, Palette::DEEP}})));
    // The ripples and the floe's rim use separate generators, so changing the number of ripples
    // leaves the shape of the floe alone.
    Rng rng(Seed(0, panel, 5));
    for (int i = 0; i < 14; ++i) {
        const double y = rng.Range(h * 0.05, h * 0.95);
        const double x = rng.Range(0.0, W);
        const double len = rng.Range(40.0, 120.0);
        svg.Line({x, y}, {x + len, y}, Style::Stroke(Palette::SNOW.WithAlpha(70), 5));
    }
    // The floe the block stands on; its top surface is at 30% of the height.
    const double top = h * 0.3;
    svg.Ellipse({W / 2, top + 120}, W * 0.46, 90, Style::Fill(Palette::DEEP.Darker(0.25).WithAlpha(90)));
    std::vector<Point> rim;
    Rng edge(Seed(0, panel, 6));
    // Eighteen points, 20 degrees apart, on a flat ellipse whose radius varies by a few percent.
    // The widest is 0.42 * 1080 * 1.04, about 472 from the centre, which leaves some 68 units free
    // at each side of the panel.
    for (int i = 0; i < 18; ++i) {
        const double a = i * 20.0;
        const double wobble = edge.Range(0.94, 1.04);
        rim.push_back(Point{W / 2, top} +
                      Point{std::cos(a * M_PI / 180) * W * 0.42 * wobble, std::sin(a * M_PI / 180) * 70 * wobble});
    }
    // The side is the rim with its front half, the points below the centre line, moved down by 70.
    // The back halves coincide, so once the rim is painted on top only a front face about 70 thick
    // remains visible.
    std::vector<Point> side = rim;
    for (Point& p : side) {
        p.y += p.y > top ? 70 : 0;
    }
    svg.Draw(Path::SmoothClosed(side),
             Style::Fill(svg.Linear({{0, Palette::ICE}, {1, Palette::SKY}})).Line(Palette::OCEAN.Darker(0.1), 5));
    // These streaks on the front face are drawn before the top surface, which covers their upper
    // ends where it hangs lower than 60: at 0.4 of the width the rim reaches about 68 below the
    // centre.
    for (double x : {0.25, 0.4, 0.6, 0.72}) {
        svg.Line({W * x, top + 60}, {W * x + 10, top + 120}, Style::Stroke(Palette::SNOW.WithAlpha(150), 6));
    }
    svg.Draw(Path::SmoothClosed(rim),
             Style::Fill(svg.Linear({{0, Palette::SNOW}, {1, Palette::FROST}})).Line(Palette::SKY.Darker(0.1), 4));
    svg.Ellipse({W * 0.36, top - 18}, W * 0.12, 14, Style::Fill(Palette::ICE.WithAlpha(140)));
}

// A drifting strip shows its whole length on screen, so both ends roll down into the water and
// the body fades out above the bottom edge instead of ending in a straight cut.
void WaveStrip(Svg& svg, int n) {
    const double w = svg.Width();
    const double h = svg.Height();
    constexpr double EDGE = 3;
    const double end = w * 0.06;  // length of the roll at each end
    const double base = h * 0.45;
    // Higher n means more and narrower crests: 4, 5 and 6 for the three strips. Odd n also gets
    // lower ones, through the control height below.
    const int crests = 4 + n;
    // Expects the path to stand at {end, base} and leaves it at {w - end, base}. The body and the
    // foam both use it, so the white line follows the edge of the water exactly. A quadratic curve
    // rises only halfway to its control point: at height 90 the base is at 40.5, and even strips
    // crest at 22.5, odd ones at 27.
    const auto crestLine = [&](Path& p) {
        for (int i = 0; i < crests; ++i) {
            const double x0 = end + (w - 2 * end) * i / crests;
            const double x1 = end + (w - 2 * end) * (i + 1) / crests;
            p.Q({(x0 + x1) / 2, h * (0.05 + 0.1 * (n % 2))}, {x1, base});
        }
    };
    Path wave;
    wave.M({EDGE, h - EDGE}).Q({EDGE, base}, {end, base});
    crestLine(wave);
    wave.Q({w - EDGE, base}, {w - EDGE, h - EDGE}).Z();
    svg.Draw(wave, Style::Fill(svg.Linear({{0, Palette::SKY.WithAlpha(230)},
                                           {0.9, Palette::OCEAN.WithAlpha(0)},
                                           {1, Palette::OCEAN.WithAlpha(0)}})));
    // The foam is an open path over the crests only, so the rolled ends carry no white line.
    Path foam;
    foam.M({end, base});
    crestLine(foam);
    svg.Draw(foam, Style::Stroke(Palette::SNOW, 7));
}

void ArticStrip(Svg& svg, int n) {
    const double w = svg.Width();
    const double h = svg.Height();
    Rng rng(77 + n);
    for (int i = 0; i < 2 + n; ++i) {
        // Each floe starts in the middle of its own equal share of the strip and is then shifted
        // by up to 20.
        const double drifted = w * (i + 0.5) / (2 + n) + rng.Range(-20.0, 20.0);
        const double rx = w * 0.4 / (2 + n) + rng.Range(0.0, 20.0);
        // The floe and its shadow stay whole inside the strip.
        const double reach = rx * 1.05 + 4;
        // With two floes in a width of 480, rx can be 116 and reach about 126, so a floe that
        // drifted to 100 is moved back to 126. std::clamp requires that reach does not exceed w -
        // reach, so wider floes or a narrower strip must keep reach under half the width.
        const double cx = std::clamp(drifted, reach, w - reach);
        svg.Ellipse({cx, h * 0.62}, rx * 1.05, h * 0.28, Style::Fill(Palette::DEEP.WithAlpha(70)));
        svg.Draw(Path::RoundedPolygon({{cx - rx, h * 0.55},
                                       {cx - rx * 0.6, h * 0.25},
                                       {cx + rx * 0.7, h * 0.22},
                                       {cx + rx, h * 0.55},
                                       {cx + rx * 0.5, h * 0.72},
                                       {cx - rx * 0.5, h * 0.72}},
                                      10),
                 Style::Fill(Palette::SNOW).Line(Palette::SKY.Darker(0.1), 3));
        svg.Ellipse({cx, h * 0.4}, rx * 0.6, h * 0.08, Style::Fill(Palette::ICE.WithAlpha(160)));
    }
}

// --- bands 1..5 ---------------------------------------------------------------------------

void SnowGround(Svg& svg, int band, int panel, Colour snow, Colour shade) {
    // Two layers of snow, the shaded one showing behind the bright one. At the panel edges they
    // stand at 1260 and 1310 for every panel, which keeps the joins level. Everything from 1260
    // down is covered, so painters call this after whatever should have its foot buried and before
    // whatever stands in front.
    SmoothLand(svg, Ridge(GROUND, 60, Seed(band, panel, 9)), TALL, Style::Fill(shade));
    SmoothLand(svg, Ridge(GROUND + 50, 40, Seed(band, panel, 8)), TALL, Style::Fill(snow));
    Rng rng(Seed(band, panel, 7));
    for (int i = 0; i < 6; ++i) {
        svg.Ellipse({rng.Range(0.0, W), rng.Range(GROUND + 200, TALL - 80)}, rng.Range(80.0, 200.0),
                    rng.Range(14.0, 26.0), Style::Fill(shade.WithAlpha(120)));
    }
}

void Forest(Svg& svg, int panel) {
    Land(svg, Ridge(GROUND - 40, 620, Seed(1, panel, 0), 20, true), TALL, Style::Fill(Palette::LILAC.Lighter(0.1)));
    Land(svg, Ridge(GROUND - 40, 380, Seed(1, panel, 3), 16, true), TALL,
         Style::Fill(Palette::FROST).Line(Palette::LILAC.Darker(0.1), 4));
    SmoothLand(svg, Ridge(GROUND - 10, 220, Seed(1, panel, 1)), TALL, Style::Fill(Palette::FROST));
    Rng rng(Seed(1, panel, 2));
    // The far row has seven small, pale trees and the near row four large, darker ones. Their
    // feet, at 1270 and 1340, lie below the line from which SnowGround covers everything, so the
    // trunks appear to rise out of the snow.
    for (int row = 0; row < 2; ++row) {
        const Colour green = row == 0 ? Palette::PINE.Lighter(0.35) : Palette::PINE;
        const int count = row == 0 ? 7 : 4;
        for (int i = 0; i < count; ++i) {
            const double x = W * (i + 0.5) / count + rng.Range(-30.0, 30.0);
            const double hgt = (row == 0 ? 360 : 620) * rng.Range(0.8, 1.15);
            Pine(svg, {x, GROUND + 10 + row * 70}, hgt, green);
        }
    }
    SnowGround(svg, 1, panel, Palette::SNOW, Palette::ICE);
}

// A crystal of height s standing on its foot, lit from its left side.
void Crystal(Svg& svg, Point foot, double s, Colour c) {
    // The tip is s above the foot and the shoulders are at 0.7 of s. The widest part is 0.44 of s,
    // so a crystal of 150 is 66 wide.
    svg.Draw(Path::Polygon({{foot.x - s * 0.2, foot.y},
                            {foot.x - s * 0.22, foot.y - s * 0.7},
                            {foot.x, foot.y - s},
                            {foot.x + s * 0.22, foot.y - s * 0.7},
                            {foot.x + s * 0.2, foot.y}}),
             Style::Fill(svg.Linear({{0, c.Lighter(0.5)}, {1, c}}, 0, 0, 100, 0)).Line(c.Darker(0.3), 3));
}

void Cave(Svg& svg, int panel) {
    const Colour rock = Colour::Hex(0x2E6A80);
    const Colour wall = Colour::Hex(0x3F8AA0);
    // Ceiling with icicles, walls at both edges.
    Path ceiling;
    // The outline runs along the top and then back from right to left, alternating an icicle tip
    // with a return to 240. It is at 240 on both edges whatever the random lengths are, so
    // neighbouring ceilings join.
    ceiling.M({0, 0}).L({W, 0}).L({W, 240});
    Rng rng(Seed(2, panel, 0));
    for (int i = 12; i >= 0; --i) {
        const double x = W * i / 12;
        // Most tips hang between 260 and 480. The tip for i = 12 falls at W + 45, outside the
        // panel, and the one for i = 0 is kept to 200..260, next to the left wall.
        ceiling.L({x + W / 24, 200 + rng.Range(0.0, 60.0) + (i == 0 || i == 12 ? 0 : rng.Range(60.0, 220.0))});
        ceiling.L({x, 240});
    }
    svg.Draw(ceiling.Z(), Style::Fill(rock));
    // The same outline is mirrored by dir for the right edge. Where two panels meet, their walls
    // join into one pillar, 240 wide at its narrowest point at height 900.
    for (double side : {0.0, 1.0}) {
        const double x = side * W;
        const double dir = side == 0 ? 1 : -1;
        svg.Draw(
            Path::Polygon(
                {{x, 0}, {x + dir * 170, 300}, {x + dir * 120, 900}, {x + dir * 200, GROUND + 40}, {x, GROUND + 80}}),
            Style::Fill(wall));
    }
    Rng crystals(Seed(2, panel, 1));
    // Crystals stand about 120 apart with their feet between 1260 and 1320, so the snow painted at
    // the end hides the bases.
    for (int i = 0; i < 9; ++i) {
        const Point foot{W * (i + 0.5) / 9 + crystals.Range(-30.0, 30.0), GROUND + crystals.Range(0.0, 60.0)};
        const double s = crystals.Range(140.0, 320.0);
        const Colour c = i % 2 ? Palette::MINT : Palette::LILAC;
        Crystal(svg, foot, s, c);
    }
    SnowGround(svg, 2, panel, Palette::ICE.Lighter(0.3), Colour::Hex(0x7FC3D6));
}

void City(Svg& svg, int panel) {
    Rng rng(Seed(3, panel, 0));
    const Colour far = Colour::Hex(0xC9A7C7);
    const Colour near = Colour::Hex(0x8E7AA8);
    for (int row = 0; row < 2; ++row) {
        double x = row * -40.0;
        // Buildings are added until the panel is full, so the last one may run past the right
        // edge. The width is at least 130, which guarantees that the loop ends.
        while (x < W) {
            const double w = rng.Range(130.0, 220.0);
            const double hgt = (row == 0 ? rng.Range(520.0, 900.0) : rng.Range(260.0, 520.0));
            const double top = GROUND + 20 - hgt;
            const Colour c = row == 0 ? far : near;
            // The 10 taken off the width leaves a gap to the next building. The added 40 puts the
            // foot at GROUND + 60, under the snow.
            svg.Rect(x, top, w - 10, hgt + 40, 10, Style::Fill(c));
            svg.Rect(x - 4, top - 10, w - 2, 24, 12, Style::Fill(Palette::SNOW));
            for (double wy = top + 40; wy < GROUND - 30; wy += 60) {
                for (double wx = x + 22; wx < x + w - 40; wx += 40) {
                    // About six windows in ten are lit. One number is drawn per window position,
                    // so the size of a building decides how many are used, and changing the size
                    // ranges alters everything after it.
                    if (rng.Unit() < 0.6) {
                        svg.Rect(wx, wy, 18, 26, 4,
                                 Style::Fill(Palette::GOLD.Lighter(0.4).WithAlpha(row == 0 ? 150 : 230)));
                    }
                }
            }
            x += w;
        }
    }
    SnowGround(svg, 3, panel, Palette::SNOW, Colour::Hex(0xE7D5E8));
    // The lamps come after the snow because they stand in front of it. At 0.12 of the width they
    // are about 130 from the side, so the glow of radius 90 is not cut by the panel edge.
    for (double x : {W * 0.12, W * 0.88}) {
        svg.Rect(x - 12, GROUND - 260, 24, 420, 10, Style::Fill(Palette::CHARCOAL));
        svg.Circle({x, GROUND - 280}, 90,
                   Style::Fill(svg.Radial({{0, Palette::GOLD.WithAlpha(210)}, {1, Palette::GOLD.WithAlpha(0)}})));
        svg.Rect(x - 34, GROUND - 320, 68, 80, 14, Style::Fill(Palette::CREAM).Line(Palette::CHARCOAL, 8));
        svg.Rect(x - 44, GROUND - 336, 88, 22, 11, Style::Fill(Palette::SNOW));
    }
}

void Aurora(Svg& svg, int panel) {
    Stars(svg, 40, GROUND - 300, 70, Seed(4, panel, 0));
    Rng rng(Seed(4, panel, 1));
    for (int i = 0; i < 3; ++i) {
        const double y = 380 + i * 170;
        const Colour c = i == 1 ? Palette::VIOLET : Palette::MINT;
        // Only one inner control point is random; the ends are fixed at y and y + 170 on both
        // edges, so the ribbons of neighbouring panels line up. The lower edge does not follow the
        // random shift, which makes the ribbon thicker or thinner from panel to panel.
        Path ribbon;
        ribbon.M({0, y})
            .C({W * 0.3, y - 160 + rng.Range(-40.0, 40.0)}, {W * 0.6, y + 140}, {W, y})
            .L({W, y + 170})
            .C({W * 0.6, y + 310}, {W * 0.3, y + 10}, {0, y + 170})
            .Z();
        svg.Draw(ribbon, Style::Fill(svg.Linear({{0, c.WithAlpha(0)}, {0.5, c.WithAlpha(120)}, {1, c.WithAlpha(0)}})));
    }
    Land(svg, Ridge(GROUND, 640, Seed(4, panel, 2), 22, true), TALL, Style::Fill(Colour::Hex(0x2B3A6B)));
    Land(svg, Ridge(GROUND + 20, 320, Seed(4, panel, 3), 16, true), TALL, Style::Fill(Colour::Hex(0x3C4F86)));
    SnowGround(svg, 4, panel, Colour::Hex(0xC9D6F2), Colour::Hex(0x8FA3D6));
}

void Candy(Svg& svg, int panel) {
    SmoothLand(svg, Ridge(GROUND - 30, 480, Seed(5, panel, 0)), TALL, Style::Fill(Palette::PINK.Lighter(0.35)));
    SmoothLand(svg, Ridge(GROUND - 10, 260, Seed(5, panel, 2)), TALL, Style::Fill(Palette::LILAC.Lighter(0.5)));
    Rng rng(Seed(5, panel, 1));
    for (int i = 0; i < 4; ++i) {
        const double x = W * (i + 0.5) / 4 + rng.Range(-40.0, 40.0);
        const double hgt = rng.Range(420.0, 640.0);
        // Even positions get a lollipop and odd ones a cane. Only a lollipop draws a random
        // radius. Both stand at GROUND + 40, which the snow at the end covers.
        if (i % 2 == 0) {
            svg.Rect(x - 10, GROUND + 40 - hgt, 20, hgt, 10, Style::Fill(Palette::SNOW).Line(Palette::ROSE, 3));
            const double r = rng.Range(90.0, 130.0);
            svg.Circle({x, GROUND + 40 - hgt}, r,
                       Style::Fill(i % 4 == 0 ? Palette::MINT : Palette::LILAC).Line(Palette::SNOW, 10));
            svg.Circle({x, GROUND + 40 - hgt}, r * 0.55, Style::Stroke(Palette::SNOW, 10));
        } else {
            Path cane;
            cane.M({x, GROUND + 40})
                .L({x, GROUND + 40 - hgt})
                .Q({x, GROUND - hgt - 40}, {x + 60, GROUND - hgt - 40})
                .Q({x + 110, GROUND - hgt - 40}, {x + 110, GROUND + 20 - hgt});
            // The same path is stroked three times, and the order matters: a 40-wide dark stroke
            // leaves a border of 4 on each side of the 32-wide white one, and red dashes form the
            // stripes. The dashes need flat ends, since round caps would add 16 at each end and
            // close the 26-long gaps.
            svg.Draw(cane, Style::Stroke(Palette::CRIMSON.Darker(0.2), 40));
            svg.Draw(cane, Style::Stroke(Palette::SNOW, 32));
            svg.Draw(cane, Style::Stroke(Palette::RED, 32).Butt().Dash(26, 26));
        }
    }
    // A gingerbread cottage.
    const double hx = panel == 0 ? W * 0.62 : W * 0.3;
    // The wall is 220 wide and the roof 300, so the eaves overhang by 40 on each side. The roof is
    // drawn after the wall to cover its top edge, and the snow later buries the foot of wall and
    // door.
    svg.Rect(hx - 110, GROUND - 150, 220, 190, 10,
             Style::Fill(Palette::ORANGE.Mix(Palette::BROWN, 0.5)).Line(Palette::COCOA, 5));
    svg.Draw(Path::RoundedPolygon({{hx - 150, GROUND - 140}, {hx, GROUND - 290}, {hx + 150, GROUND - 140}}, 16),
             Style::Fill(Palette::SNOW).Line(Palette::PINK.Darker(0.2), 5));
    svg.Rect(hx - 30, GROUND - 60, 60, 100, 30, Style::Fill(Palette::COCOA));
    for (double dx : {-75.0, 75.0}) {
        svg.Rect(hx + dx - 22, GROUND - 110, 44, 44, 8, Style::Fill(Palette::GOLD.Lighter(0.3)).Line(Palette::SNOW, 6));
    }
    SnowGround(svg, 5, panel, Palette::SNOW, Palette::PINK.Lighter(0.3));
}

// --- the ground in front of the block (bands 1..5) -----------------------------------------
// Below the block the screen shows a third of its height of ground: each band gives it
// something of its own. Everything stays clear of the panel's sides, where two panels meet.

constexpr double NEAR_TOP = GROUND + 190;     // just under the block's foot
// NEAR_TOP is 1450 and this is 1780; the floor painters choose their heights between the two.
constexpr double NEAR_BOTTOM = GROUND + 520;  // the top of the play controls
// Margin used when props are scattered at random. Larger props add an allowance of their own, such
// as SIDE + 60, because their width extends beyond the point chosen.
constexpr double SIDE = 90;

// The rim ellipse is larger but shifted down, so it shows as a bank in front and not behind. With
// ry = 55 it reaches about 70 below the centre, 15 past the water, while its top at about 51 above
// stays hidden under the water.
void FrozenPond(Svg& svg, Point c, double rx, double ry, Colour water, Colour rim) {
    svg.Ellipse(c + Point{0, ry * 0.18}, rx * 1.04, ry * 1.1, Style::Fill(rim.WithAlpha(150)));
    svg.Ellipse(c, rx, ry, Style::Fill(svg.Linear({{0, water.Lighter(0.35)}, {1, water}})).Line(rim, 5));
    for (double k : {-0.35, 0.1}) {
        svg.Line(c + Point{rx * k, -ry * 0.3}, c + Point{rx * (k + 0.25), -ry * 0.45},
                 Style::Stroke(Palette::SNOW.WithAlpha(170), 8));
    }
}

void Mound(Svg& svg, Point foot, double width, double height, Colour fill, Colour shade) {
    svg.Ellipse(foot + Point{0, 6}, width * 0.55, height * 0.16, Style::Fill(shade.WithAlpha(110)));
    // Both control points are at the full height, so the curve peaks at three quarters of it: a
    // mound of height 80 stands 60 tall. The foot is the middle of the base.
    svg.Draw(
        Path()
            .M(foot + Point{-width / 2, 0})
            .C(foot + Point{-width * 0.45, -height}, foot + Point{width * 0.45, -height}, foot + Point{width / 2, 0})
            .Z(),
        Style::Fill(svg.Linear({{0, fill.Lighter(0.3)}, {1, fill}})).Line(shade, 4));
}

void Footprints(Svg& svg, Point from, Point to, Colour shade) {
    for (int i = 0; i <= 9; ++i) {
        // Ten prints including both ends, placed alternately 14 above and below the line. The
        // offset is vertical, so it separates left and right feet only on tracks that run mostly
        // sideways.
        const Point p = from.Lerp(to, i / 9.0) + Point{0, i % 2 ? 14.0 : -14.0};
        svg.Ellipse(p, 11, 6, Style::Fill(shade.WithAlpha(130)));
    }
}

void ForestFloor(Svg& svg, int panel) {
    Rng rng(Seed(1, panel, 20));
    FrozenPond(svg, {panel == 0 ? W * 0.3 : W * 0.66, NEAR_TOP + 170}, 230, 55, Palette::SKY, Palette::OCEAN);
    // The usable width of 780 is split into three slots of 260 with one tree in each. Positions
    // between 0.1 and 0.9 of a slot keep neighbouring trunks at least 52 apart.
    for (int i = 0; i < 3; ++i) {
        const double x = SIDE + 60 + (W - 2 * SIDE - 120) * (i + rng.Range(0.1, 0.9)) / 3;
        Pine(svg, {x, rng.Range(NEAR_TOP + 220, NEAR_BOTTOM)}, rng.Range(170.0, 240.0), Palette::PINE.Lighter(0.15));
    }
    // A short fence of logs capped with snow.
    const double fx = panel == 0 ? W * 0.62 : W * 0.16;
    // Four posts cover 230 units, and the rail drawn over them afterwards is 250 long, so it
    // sticks out by 10 at both ends. The position chosen for each panel keeps the fence beside the
    // pond: in panel 0 it starts near 670, and the pond's bank ends near 561.
    for (int post = 0; post < 4; ++post) {
        svg.Rect(fx + post * 70, NEAR_TOP + 10, 20, 110, 8, Style::Fill(Palette::BROWN).Line(Palette::COCOA, 3));
        svg.Circle({fx + post * 70 + 10, NEAR_TOP + 10}, 14, Style::Fill(Palette::SNOW));
    }
    svg.Rect(fx - 10, NEAR_TOP + 50, 250, 16, 8, Style::Fill(Palette::BROWN.Lighter(0.1)).Line(Palette::COCOA, 3));
    Footprints(svg, {SIDE + 40, NEAR_BOTTOM}, {W * 0.55, NEAR_TOP + 60}, Palette::ICE.Darker(0.2));
}

void CaveFloor(Svg& svg, int panel) {
    Rng rng(Seed(2, panel, 20));
    FrozenPond(svg, {panel == 0 ? W * 0.62 : W * 0.36, NEAR_TOP + 150}, 250, 65, Palette::MINT, Colour::Hex(0x3F8AA0));
    for (int cluster = 0; cluster < 3; ++cluster) {
        const Point foot{SIDE + 80 + (W - 2 * SIDE - 160) * (cluster + rng.Range(0.2, 0.8)) / 3,
                         rng.Range(NEAR_TOP + 200, NEAR_BOTTOM)};
        const Colour c = cluster % 2 ? Palette::LILAC : Palette::MINT;
        svg.Ellipse(foot + Point{0, 4}, 90, 16, Style::Fill(Colour::Hex(0x2E6A80).WithAlpha(90)));
        Crystal(svg, foot + Point{-40, 0}, 110, c);
        Crystal(svg, foot + Point{35, 0}, 150, c.Lighter(0.1));
        // The smallest crystal comes last and stands 6 lower, so it appears in front of the other
        // two.
        Crystal(svg, foot + Point{0, 6}, 80, c.Darker(0.05));
    }
    for (int i = 0; i < 10; ++i) {
        const Point p{rng.Range(SIDE, W - SIDE), rng.Range(NEAR_TOP, NEAR_BOTTOM)};
        svg.Circle(p, rng.Range(5.0, 10.0), Style::Fill(Palette::MINT.Lighter(0.4).WithAlpha(200)));
    }
}

void CityFloor(Svg& svg, int panel) {
    // A skating rink with its rail, a bench under snow and a few wrapped presents.
    const Point rink{panel == 0 ? W * 0.4 : W * 0.58, NEAR_TOP + 160};
    FrozenPond(svg, rink, 300, 70, Colour::Hex(0xB9D7EE), Colour::Hex(0x8E7AA8));
    // Seven skate marks, 70 apart. The outermost end 250 from the centre, inside the rink's
    // half-width of 300.
    for (int k = -3; k <= 3; ++k) {
        svg.Draw(
            Path().M(rink + Point{k * 70.0 - 40, -20}).Q(rink + Point{k * 70.0, 10}, rink + Point{k * 70.0 + 40, -10}),
            Style::Stroke(Palette::SNOW.WithAlpha(160), 3));
    }
    const double bx = panel == 0 ? W * 0.78 : W * 0.2;
    const double by = NEAR_TOP + 280;
    svg.Rect(bx - 90, by - 70, 180, 22, 6, Style::Fill(Palette::BROWN).Line(Palette::COCOA, 3));
    svg.Rect(bx - 90, by - 30, 180, 22, 6, Style::Fill(Palette::BROWN).Line(Palette::COCOA, 3));
    for (double dx : {-70.0, 70.0}) svg.Rect(bx + dx - 6, by - 30, 12, 60, 4, Style::Fill(Palette::CHARCOAL));
    svg.Rect(bx - 96, by - 82, 192, 18, 9, Style::Fill(Palette::SNOW));
    Rng rng(Seed(3, panel, 20));
    // One colour per present, indexed directly by the loop below, so more presents need more
    // colours here.
    const Colour wraps[] = {Palette::RED, Palette::GREEN, Palette::OCEAN};
    for (int i = 0; i < 3; ++i) {
        const double s = rng.Range(60.0, 90.0);
        // p is the middle of the present's lower edge. Presents are 90 apart and at most 90 wide,
        // so the boxes can touch but not overlap; only the snow on top, 8 wider, can.
        const Point p{(panel == 0 ? W * 0.16 : W * 0.66) + i * 90, NEAR_BOTTOM - rng.Range(0.0, 80.0)};
        svg.Rect(p.x - s / 2, p.y - s, s, s, 6, Style::Fill(wraps[i]).Line(wraps[i].Darker(0.3), 3));
        svg.Rect(p.x - 6, p.y - s, 12, s, 2, Style::Fill(Palette::GOLD));
        svg.Rect(p.x - s / 2 - 4, p.y - s - 10, s + 8, 16, 8, Style::Fill(Palette::SNOW));
    }
}

void NightFloor(Svg& svg, int panel) {
    // A frozen lake that catches the lights, snowy rocks and an igloo with a warm doorway.
    const Point lake{panel == 0 ? W * 0.38 : W * 0.6, NEAR_TOP + 150};
    svg.Ellipse(lake, 330, 80,
                Style::Fill(svg.Linear({{0, Colour::Hex(0x2B3A6B)}, {1, Colour::Hex(0x3C4F86)}}))
                    .Line(Colour::Hex(0x8FA3D6), 5));
    // The reflections repeat the ribbons painted by Aurora, mint, violet, mint, and the lake uses
    // the colours of its two mountain ridges. A change of colour there should be made here too.
    for (int k = 0; k < 3; ++k) {
        const Colour c = k == 1 ? Palette::VIOLET : Palette::MINT;
        svg.Ellipse(lake + Point{-120.0 + k * 120, -10.0 + k * 12}, 90, 12, Style::Fill(c.WithAlpha(110)));
    }
    Rng glints(Seed(4, panel, 21));
    for (int i = 0; i < 8; ++i) {
        svg.Circle(lake + Point{glints.Range(-260.0, 260.0), glints.Range(-50.0, 50.0)}, glints.Range(2.0, 4.0),
                   Style::Fill(Palette::CREAM.WithAlpha(220)));
    }
    const double ix = panel == 0 ? W * 0.8 : W * 0.22;
    const double iy = NEAR_TOP + 300;
    svg.Draw(Path().M({ix - 130, iy}).A(130, 120, 0, false, true, {ix + 130, iy}).Z(),
             Style::Fill(Colour::Hex(0xE6ECFA)).Line(Colour::Hex(0x8FA3D6), 4));
    for (double up : {32.0, 64.0, 96.0}) {  // rows of snow blocks, each as wide as the dome there
        // Half-width of an ellipse at height up, where up must not exceed the dome's 120. Using
        // 126 in place of the dome's 130 keeps the lines inside the outline: at 96 the root is 0.6
        // and the half-width 75.6.
        const double half = 126 * std::sqrt(1 - (up / 120) * (up / 120));
        svg.Line({ix - half, iy - up}, {ix + half, iy - up}, Style::Stroke(Colour::Hex(0xB5C3E6), 3));
    }
    // The doorway follows the block lines so that it covers them.
    svg.Draw(Path().M({ix - 42, iy}).A(42, 52, 0, false, true, {ix + 42, iy}).Z(),
             Style::Fill(Palette::GOLD.Lighter(0.2)));
    Rng rng(Seed(4, panel, 20));
    for (int i = 0; i < 3; ++i) {
        Mound(svg, {rng.Range(SIDE + 60, W - SIDE - 60), rng.Range(NEAR_TOP + 220, NEAR_BOTTOM)},
              rng.Range(90.0, 150.0), rng.Range(50.0, 80.0), Colour::Hex(0x5A6BA3), Colour::Hex(0x33416F));
    }
}

void CandyFloor(Svg& svg, int panel) {
    Rng rng(Seed(5, panel, 20));
    const Colour drops[] = {Palette::MINT, Palette::ROSE, Palette::GOLD, Palette::LILAC};
    for (int i = 0; i < 5; ++i) {
        const Point foot{SIDE + 60 + (W - 2 * SIDE - 120) * (i + rng.Range(0.2, 0.8)) / 5,
                         rng.Range(NEAR_TOP + 60, NEAR_BOTTOM)};
        const double s = rng.Range(80.0, 130.0);
        const Colour c = drops[i % 4];
        // Passing 0.8 of s as the height gives a drop that peaks at 0.6 of s. The white dots reach
        // at most 0.5 of s, so they stay below the crown.
        Mound(svg, foot, s, s * 0.8, c, c.Darker(0.3));
        for (int d = 0; d < 5; ++d) {
            svg.Circle(foot + Point{rng.Range(-s * 0.3, s * 0.3), -rng.Range(s * 0.1, s * 0.5)}, 4,
                       Style::Fill(Palette::SNOW.WithAlpha(220)));
        }
    }
    // Small lollipops planted in the snow.
    for (int i = 0; i < 2; ++i) {
        const double x = (panel == 0 ? W * 0.3 : W * 0.7) + i * 150 - 75;
        const double y = NEAR_TOP + 220 + i * 100;
        svg.Rect(x - 7, y - 180, 14, 180, 7, Style::Fill(Palette::SNOW).Line(Palette::ROSE, 2));
        // The disc's lower edge is at y - 130 and the stick's top at y - 180, so the disc covers
        // the end of the stick and has to be drawn after it.
        svg.Circle({x, y - 190}, 60, Style::Fill(i ? Palette::PINK : Palette::MINT).Line(Palette::SNOW, 8));
        svg.Circle({x, y - 190}, 32, Style::Stroke(Palette::SNOW, 8));
    }
    for (int i = 0; i < 40; ++i) {
        const Point p{rng.Range(SIDE, W - SIDE), rng.Range(NEAR_TOP, NEAR_BOTTOM)};
        svg.Line(p, p + Point::Polar(14, rng.Range(0.0, 180.0)), Style::Stroke(drops[i % 4].WithAlpha(200), 6));
    }
}

// The panels' heights in a 1080 x 1920 window, where a software renderer copies a picture of
// exactly that size several times faster than it stretches one: the layout gives the two panels
// of a band heights a few pixels apart, so each is made at its own.
constexpr int LOW_PANEL_SHOWN[2] = {690, 695};
// Indexed by panel, like the array above. The painters still work in 2100 units, so panel 0 comes
// out at about 0.995 of its design height.
constexpr int TALL_PANEL_SHOWN[2] = {2090, 2100};

using Painter = void (*)(Svg&, int);
// Both tables are indexed by band. Band 0 has its own painters with a different layout, so its
// entries are null and the loop in AddScenery must start at 1. An entry left out at the end would
// also be null, and calling it would crash.
constexpr Painter TALL_BANDS[BANDS] = {nullptr, Forest, Cave, City, Aurora, Candy};
constexpr Painter FLOORS[BANDS] = {nullptr, ForestFloor, CaveFloor, CityFloor, NightFloor, CandyFloor};

// --- clouds -------------------------------------------------------------------------------

struct CloudLook {
    Colour top;
    Colour bottom;
    Colour rim;
};

// One look for every band, including band 0.
constexpr CloudLook CLOUDS[BANDS] = {
    {Palette::SNOW, Palette::FROST, Palette::SKY},
    {Palette::SNOW, Colour::Hex(0xD8E2EE), Colour::Hex(0xA9BBD3)},
    {Palette::MINT.Lighter(0.6).WithAlpha(200), Palette::ICE.WithAlpha(140), Palette::MINT.WithAlpha(120)},
    {Palette::CREAM, Palette::PINK.Lighter(0.3), Palette::ORANGE.Lighter(0.3)},
    {Colour::Hex(0x4A5A92).WithAlpha(220), Colour::Hex(0x33416F).WithAlpha(200), Palette::LILAC.WithAlpha(160)},
    {Palette::PINK.Lighter(0.4), Palette::LILAC.Lighter(0.3), Palette::ROSE.Lighter(0.3)},
};

void CloudShape(Svg& svg, const CloudLook& look, int variant) {
    const double w = svg.Width();
    const double h = svg.Height();
    // The seed depends on the variant alone, so the six bands share the same three outlines and
    // differ only in colour.
    Rng rng(900 + variant);
    std::vector<std::pair<Point, double>> puffs;
    // Four to six puffs, spread from 0.18 to 0.82 of the width. The division by n - 1 needs at
    // least two. The first and last puffs are smaller, which tapers the cloud towards its ends.
    const int n = 4 + variant;
    for (int i = 0; i < n; ++i) {
        const double x = w * (0.18 + 0.64 * i / (n - 1));
        // The largest puff and its rim stay a pixel inside the top edge at the size the cloud is made.
        const double r = h * (i == 0 || i == n - 1 ? 0.24 : rng.Range(0.3, 0.41));
        puffs.push_back({{x, h * 0.7 - r * 0.6}, r});
    }
    const std::string fill = svg.Linear({{0, look.top}, {1, look.bottom}});
    // All shapes are first painted in the rim colour with an outline that adds 4 around them, then
    // all again in the fill. Finishing one puff at a time would leave rim lines inside the cloud
    // where puffs overlap.
    for (const auto& [c, r] : puffs) {
        svg.Circle(c, r, Style::Fill(look.rim).Line(look.rim, 8));
    }
    svg.Rect(w * 0.16, h * 0.5, w * 0.68, h * 0.34, h * 0.17, Style::Fill(look.rim).Line(look.rim, 8));
    for (const auto& [c, r] : puffs) {
        svg.Circle(c, r, Style::Fill(fill));
    }
    svg.Rect(w * 0.16, h * 0.5, w * 0.68, h * 0.34, h * 0.17, Style::Fill(fill));
}

constexpr double STRIP_SHOWN = 0.75;

}  // namespace

void AddScenery(RecipeList& list) {
    // The sky changes only from top to bottom, so 16 columns are enough to hold it.
    list.Vector("Scenery/Sky", 16, 512, [](Svg& svg) {
        svg.Rect(0, 0, 16, 512, 0, Style::Fill(svg.Linear({{0, Colour::Hex(0xD9DEE6)}, {1, Palette::SNOW}})));
    });
    for (int panel = 0; panel < 2; ++panel) {
        const std::string n = std::to_string(panel);
        // The lambda captures the panel by value, so each recipe keeps its own number after the
        // loop has moved on.
        list.Add(PictureRecipe::Stretched("Background/0/" + n, 1080, LOW_PANEL_SHOWN[panel], 1080, 690,
                                          [panel](Svg& svg) { ArcticBack(svg, panel); }));
        list.Vector("Foreground/" + n, 1080, 1000, [panel](Svg& svg) { ArcticFore(svg, panel); });
        for (int band = 1; band < BANDS; ++band) {
            list.Add(PictureRecipe::Stretched("Background/" + std::to_string(band) + "/" + n, 1080,
                                              TALL_PANEL_SHOWN[panel], 1080, 2100, [band, panel](Svg& svg) {
                                                  // The backdrop ends with a snow layer that fills the
                                                  // lower part of the panel, so the floor has to be
                                                  // painted second.
                                                  TALL_BANDS[band](svg, panel);
                                                  FLOORS[band](svg, panel);
                                              }));
        }
    }
    // Drifting strips are designed at these sizes and made at the three quarters of them that
    // the screen shows, so they are copied unscaled.
    const auto strip = [&list](std::string path, double w, double h, std::function<void(Svg&)> draw) {
        // Sizes are rounded to whole pixels with halves going up: a wave of 560 x 90 becomes 420 x
        // 68, from 67.5. The drawing itself keeps using the design size.
        list.Add(PictureRecipe::Stretched(std::move(path), static_cast<int>(std::lround(w * STRIP_SHOWN)),
                                          static_cast<int>(std::lround(h * STRIP_SHOWN)), w, h, std::move(draw)));
    };
    for (int n = 0; n < 3; ++n) {
        strip("Wave/" + std::to_string(n), 560, 90, [n](Svg& svg) { WaveStrip(svg, n); });
    }
    for (int n = 0; n < 2; ++n) {
        strip("Artic/" + std::to_string(n), 480, 140, [n](Svg& svg) { ArticStrip(svg, n); });
    }
    for (int band = 0; band < BANDS; ++band) {
        for (int v = 0; v < 3; ++v) {
            // Wider clouds also get more puffs, since CloudShape derives its count from the same
            // v: four at 300, five at 360 and six at 420.
            strip("Cloud/" + std::to_string(band) + "/" + std::to_string(v), 300 + 60 * v, 160,
                  [band, v](Svg& svg) { CloudShape(svg, CLOUDS[band], v); });
        }
    }
}

}  // namespace Catalogue
