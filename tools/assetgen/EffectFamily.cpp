/*
 * Registers the touch bursts, lightning, bats, coins, flames, banner and full-screen effects in
 * the recipe list. Burst is the shared three-frame explosion: callers choose its ring colour,
 * particle count and a callback that draws one particle, while Burst places, turns and scales it.
 * Burst, Flames and Glory work in a 100-unit box centred on 50,50, whereas Lightning, Banner,
 * Curtain and FeverGlow measure from the Svg's own width and height. Random shapes use fixed
 * seeds. The resource paths matter beyond this code, since EdgeMargin matches their prefixes to
 * decide which pictures may touch their edges.
 */
#include <cmath>
#include <functional>
#include <string>

#include "Catalogue.h"
#include "Palette.h"
#include "PropArt.h"
#include "Rng.h"

namespace Catalogue {

namespace {

using Particle = std::function<void(Svg&, int index)>;

// Growth of a three-frame burst: small and bright, spread out, fading at the rim.
constexpr double BURST_STEP[] = {0.25, 0.6, 1.0};

// Draws one step of the explosion from back to front: ring, core, particles, central sparkle.
// Frames are expected in 0 to 2. From first to last the ring's radius grows 19.5, 30, 42 while its
// stroke thins from about 4.6 to 1.2. An even count keeps large and small particles alternating;
// with 5, the large ones at indices 4 and 0 would be neighbours.
void Burst(Svg& svg, int frame, Colour ring, int count, const Particle& particle) {
    const double t = BURST_STEP[frame % 3];
    const Point c{50, 50};
    svg.Circle(c, 12 + 30 * t,
               Style::Stroke(ring.WithAlpha(static_cast<std::uint8_t>(200 - 150 * t)), 4.5 * (1 - t) + 1.2));
    // The glowing core shrinks from radius 16 to 10.4 and is left out of the last frame, where the
    // burst has opened up.
    if (frame < 2) {
        svg.Circle(c, 16 * (1 - t) + 4, Style::Fill(svg.Radial({{0, Palette::SNOW}, {1, ring.WithAlpha(0)}})));
    }
    for (int i = 0; i < count; ++i) {
        // Odd particles are turned 8 degrees further, sit closer in and are smaller, which breaks
        // up the regular circle. With six, the first angles are -90, -22 and 30. Adding 90 when
        // placing them leaves the first one unrotated and turns the others to follow the circle.
        const double angle = i * 360.0 / count - 90 + (i % 2) * 8;
        const double radius = 12 + 30 * t * (i % 2 == 0 ? 1.0 : 0.8);
        // In the last frame an even particle has size 14.85 at radius 42, so half its size reaches
        // about 49.4 of the 50 units available.
        const double size = 27 * (1 - 0.45 * t) * (i % 2 == 0 ? 1.0 : 0.72);
        svg.Begin(Svg::Place(c + Point::Polar(radius, angle), size, angle + 90), frame == 2 ? 0.7 : 1.0);
        particle(svg, i);
        svg.End();
    }
    svg.Begin(Svg::Place(c, 46 * (1 - 0.6 * t)));
    PropArt::Sparkle(svg, Palette::SNOW);
    svg.End();
}

struct TouchSet {
    Colour ring;
    Particle particle;
};

// One entry for each value of set in AddEffects. Burst draws even indices larger, so the second
// set has large pink and small lilac stars, and the third large gold and small mint gems.
const TouchSet NORMAL_SETS[] = {
    {Palette::SKY, [](Svg& s, int) { PropArt::Snowflake(s, Palette::SNOW, Palette::OCEAN); }},
    {Palette::PINK, [](Svg& s, int i) { PropArt::Star(s, i % 2 ? Palette::LILAC : Palette::PINK); }},
    {Palette::MINT, [](Svg& s, int i) { PropArt::Gem(s, i % 2 ? Palette::MINT : Palette::GOLD); }},
};

constexpr Colour RAINBOW[] = {Palette::ROSE,  Palette::ORANGE, Palette::GOLD,
                              Palette::GREEN, Palette::SKY,    Palette::VIOLET};

// Fire version of the burst, with eight flames 45 degrees apart over a glow. The glow's radius of
// 20 + 26t stays ahead of the flames' 12 + 26t, ending at 46 against 38.
void Flames(Svg& svg, int frame) {
    const double t = BURST_STEP[frame % 3];
    const Point c{50, 50};
    svg.Circle(c, 20 + 26 * t,
               Style::Fill(svg.Radial({{0, Palette::GOLD.WithAlpha(200)},
                                       {0.6, Palette::FLAME.WithAlpha(120)},
                                       {1, Palette::FLAME.WithAlpha(0)}})));
    for (int i = 0; i < 8; ++i) {
        const double angle = i * 45.0 - 90;
        svg.Begin(Svg::Place(c + Point::Polar(12 + 26 * t, angle), 26 * (1 - 0.4 * t), angle + 90),
                  frame == 2 ? 0.75 : 1.0);
        // The second argument differs for each flame, running from 0 to 0.91 in frame 0, and moves
        // on by 0.3 per frame.
        PropArt::Flame(svg, i * 0.13 + frame * 0.3, Palette::FLAME, Palette::GOLD);
        svg.End();
    }
    svg.Begin(Svg::Place(c, 40 * (1 - 0.5 * t)));
    PropArt::Sparkle(svg, Palette::CREAM);
    svg.End();
}

// A jagged stroke from the top edge to the impact point at the bottom.
void Lightning(Svg& svg, int frame) {
    const double w = svg.Width();
    const double h = svg.Height();
    // Frames 0, 1 and 2 get seeds 7, 138 and 269, so each has its own zigzag.
    Rng rng(static_cast<std::uint64_t>(frame) * 131 + 7);
    // The bolt fades in from above instead of starting at the picture's top edge.
    std::vector<Point> bolt{{w * 0.5, w * 0.16}};
    for (int k = 1; k < 9; ++k) {
        // Heights advance evenly while x wanders. At 192 by 640 the steps are 64 apart, and x
        // stays within 38.4 to 153.6, leaving room for half of the widest stroke, about 27.
        bolt.push_back({w * 0.5 + rng.Range(-w * 0.3, w * 0.3), h * 0.9 * k / 9});
    }
    bolt.push_back({w * 0.5, h * 0.9});
    const Point hit{w * 0.5, h * 0.9};
    // The radius is the space below the impact point less 4: at height 640 the point is at 576 and
    // the radius is 60, so the glow ends at 636.
    svg.Circle(hit, h - hit.y - 4,
               Style::Fill(svg.Radial({{0, Palette::SNOW.WithAlpha(230)},
                                       {0.4, Palette::GOLD.WithAlpha(150)},
                                       {1, Palette::GOLD.WithAlpha(0)}})));
    const auto fadeIn = [&](Colour c) { return svg.Linear({{0, c.WithAlpha(0)}, {0.15, c}, {1, c}}, 0, 0, 0, 100); };
    // The same path is stroked three times, widest first, to build a halo, a gold body and a white
    // core.
    svg.Draw(Path::Polyline(bolt), Style::Stroke(fadeIn(Palette::SKY.WithAlpha(90)), w * 0.28));
    svg.Draw(Path::Polyline(bolt), Style::Stroke(fadeIn(Palette::GOLD), w * 0.13));
    svg.Draw(Path::Polyline(bolt), Style::Stroke(fadeIn(Palette::SNOW), w * 0.06));
    // A forked branch gives each frame its own silhouette.
    const std::size_t from = 3 + frame % 3;
    // Picks point 3, 4 or 5 of the ten in the bolt, at heights 192, 256 and 320 in a 640-high
    // picture.
    const Point fork = bolt[from];
    const double side = fork.x < w / 2 ? 1 : -1;  // towards the middle, so it stays in the picture
    // Even a fork at the middle stays inside: at width 192 it runs from 96 to 34.56, and half of
    // the gold stroke leaves 27.84.
    const std::vector<Point> branch{fork, fork + Point{side * w * 0.26, h * 0.08},
                                    fork + Point{side * w * 0.32, h * 0.16}};
    svg.Draw(Path::Polyline(branch), Style::Stroke(Palette::GOLD, w * 0.07));
    svg.Draw(Path::Polyline(branch), Style::Stroke(Palette::SNOW, w * 0.03));
    svg.Begin(Svg::Place(hit, w * 0.5));
    PropArt::Sparkle(svg, Palette::SNOW);
    svg.End();
}

// The two ribbon tails come first so that the body hides their inner ends. At 800 wide the left
// tail reaches in to 128 while the body starts at 80. Side mirrors the notch, putting it at 56 on
// the left and 744 on the right.
void Banner(Svg& svg) {
    const double w = svg.Width();
    const double h = svg.Height();
    const Colour edge = Palette::DEEP.Darker(0.2);
    for (double side : {-1.0, 1.0}) {
        const double x = side < 0 ? w * 0.02 : w * 0.98;
        const double inner = side < 0 ? w * 0.16 : w * 0.84;
        svg.Draw(
            Path::Polygon(
                {{inner, h * 0.38}, {x, h * 0.38}, {x + side * -w * 0.05, h * 0.58}, {x, h * 0.78}, {inner, h * 0.78}}),
            Style::Fill(Palette::OCEAN).Line(edge, 5));
    }
    svg.Rect(w * 0.1, h * 0.22, w * 0.8, h * 0.5, h * 0.12,
             Style::Fill(svg.Linear({{0, Palette::SKY.Lighter(0.3)}, {1, Palette::OCEAN}})).Line(edge, 6));
    svg.Rect(w * 0.13, h * 0.28, w * 0.74, h * 0.38, h * 0.09,
             Style::Stroke(Palette::SNOW.WithAlpha(170), 4).Dash(14, 10));
    for (double x : {0.2, 0.5, 0.8}) {
        svg.Begin(Svg::Place({w * x, h * 0.14}, h * 0.26, (x - 0.5) * 40));
        PropArt::Star(svg, Palette::GOLD);
        svg.End();
    }
}

// Sixteen wedges 10 degrees wide at 22.5 degree steps leave gaps of 12.5. They reach the box's
// edge, but the gradient has faded to nothing there.
void Glory(Svg& svg) {
    const Point c{50, 50};
    for (int i = 0; i < 16; ++i) {
        const double a = i * 22.5;
        svg.Draw(
            Path::Polygon({c, c + Point::Polar(50, a - 5), c + Point::Polar(50, a + 5)}),
            Style::Fill(svg.Radial({{0, Palette::GOLD.WithAlpha(200)}, {1, Palette::GOLD.WithAlpha(0)}}, 50, 50, 50)));
    }
}

// A wall of driving snow that sweeps across the screen when a new scenery band begins.
void Curtain(Svg& svg) {
    const double w = svg.Width();
    const double h = svg.Height();
    svg.Rect(0, 0, w, h, 0,
             Style::Fill(svg.Linear({{0, Palette::SNOW}, {0.5, Palette::FROST}, {1, Palette::SNOW}}, 0, 0, 100, 0)));
    Rng rng(404);
    for (int i = 0; i < 70; ++i) {
        const Point p{rng.Range(0.0, w), rng.Range(0.0, h)};
        // Size is drawn in its own statement because the order of evaluating function arguments is
        // unspecified; two random calls in one argument list could swap values between compilers.
        const double size = rng.Range(18.0, 60.0);
        svg.Begin(Svg::Place(p, size, rng.Range(0.0, 60.0)), 0.8);
        PropArt::Snowflake(svg, Palette::SNOW, Palette::SKY);
        svg.End();
    }
}

// Four strips, each 16 percent of the picture deep, fade inwards from the edges and overlap in the
// corners. The 0.84 offsets are 1 - 0.16, so both numbers must change together.
void FeverGlow(Svg& svg) {
    const double w = svg.Width();
    const double h = svg.Height();
    auto edge = [&](double x1, double y1, double x2, double y2) {
        return svg.Linear(
            {{0, Palette::FLAME.WithAlpha(190)}, {0.35, Palette::ROSE.WithAlpha(70)}, {1, Palette::ROSE.WithAlpha(0)}},
            x1, y1, x2, y2);
    };
    svg.Rect(0, 0, w, h * 0.16, 0, Style::Fill(edge(0, 0, 0, 100)));
    svg.Rect(0, h * 0.84, w, h * 0.16, 0, Style::Fill(edge(0, 100, 0, 0)));
    svg.Rect(0, 0, w * 0.16, h, 0, Style::Fill(edge(0, 0, 100, 0)));
    svg.Rect(w * 0.84, 0, w * 0.16, h, 0, Style::Fill(edge(100, 0, 0, 0)));
}

}  // namespace

void AddEffects(RecipeList& list, TextPainter& text) {
    for (int set = 0; set < 3; ++set) {
        for (int f = 0; f < 3; ++f) {
            list.Figure(
                "Effect/TouchNormal/" + std::to_string(set) + "/" + std::to_string(f), 160, 160,
                [set, f](Svg& svg) { Burst(svg, f, NORMAL_SETS[set].ring, 6, NORMAL_SETS[set].particle); }, 1.0);
        }
    }
    for (int f = 0; f < 3; ++f) {
        const std::string n = std::to_string(f);
        list.Figure(
            "Effect/TouchSpecial/" + n, 192, 192,
            [f](Svg& svg) { Burst(svg, f, Palette::GOLD, 6, [](Svg& s, int i) { PropArt::Star(s, RAINBOW[i % 6]); }); },
            1.0);
        list.Figure(
            "Effect/TouchFever/" + n, 192, 192, [f](Svg& svg) { Flames(svg, f); }, 1.0);
        list.Vector("Effect/Light/" + n, 192, 640, [f](Svg& svg) { Lightning(svg, f); });
        list.Figure(
            "Effect/BirdTouch/" + n, 192, 192,
            [f](Svg& svg) {
                Burst(svg, f, Palette::SKY, 6, [](Svg& s, int i) {
                    if (i % 2 == 0) {
                        PropArt::Feather(s, Palette::SKY);
                    } else {
                        PropArt::Sparkle(s, Palette::GOLD);
                    }
                });
            },
            1.0);
        list.Figure(
            "Effect/PenguinAttack/" + n, 192, 192,
            [f](Svg& svg) {
                Burst(svg, f, Palette::ICE, 8, [](Svg& s, int i) {
                    if (i % 2 == 0) {
                        PropArt::Snowflake(s, Palette::SNOW, Palette::OCEAN);
                    } else {
                        PropArt::Gem(s, Palette::ICE);
                    }
                });
            },
            1.0);
    }
    for (int f = 0; f < 2; ++f) {
        list.Figure("Effect/Bat/Normal/" + std::to_string(f), 160, 160, [f](Svg& svg) { PropArt::Bat(svg, f, false); });
        list.Figure("Effect/Bat/Special/" + std::to_string(f), 160, 160, [f](Svg& svg) { PropArt::Bat(svg, f, true); });
    }
    for (int f = 0; f < 4; ++f) {
        list.Figure("Effect/Coin/" + std::to_string(f), 64, 64, [f](Svg& svg) { PropArt::CoinTurned(svg, f); });
        // Dividing by 4.0 gives 0, 0.25, 0.5 and 0.75; an integer division would give 0 for all
        // four frames.
        list.Figure("Effect/FeverFlame/" + std::to_string(f), 256, 256,
                    [f](Svg& svg) { PropArt::Flame(svg, f / 4.0, Palette::FLAME, Palette::GOLD); });
    }
    TextPainter::Look clear;
    clear.size = 120;
    clear.top = Palette::SNOW;
    clear.bottom = Palette::FROST;
    clear.outline = Palette::DEEP.Darker(0.3);
    clear.outlineWidth = 7;
    // The 141 matches the middle of the body in Banner: 0.22 plus half of 0.5 is 0.47 of 300.
    // Moving the body means adjusting it.
    list.Labelled("Effect/ClearBanner", 800, 300, Banner, text, "CLEAR!", clear, 141, 560);
    list.Figure("Effect/ClearRays", 512, 512, Glory, 1.0);
    // Snowflakes may cross the border here. EdgeMargin lists this path, the overlay and the white
    // fill as free to bleed on all sides, so renaming one means updating that table.
    list.Vector("Effect/Curtain", 540, 960, Curtain);
    list.Vector("Effect/FeverOverlay", 1080, 1920, FeverGlow);
    list.Vector("UI/White", 8, 8, [](Svg& svg) { svg.Rect(0, 0, 8, 8, 0, Style::Fill(Palette::SNOW)); });
}

}  // namespace Catalogue
