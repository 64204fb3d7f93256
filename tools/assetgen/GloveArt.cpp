/*
 * Draws the gloves and their auras as layered SVG shapes, with the glove number choosing colours,
 * emblem and particles. Glove paints from back to front: hand, emblem, then cuff, with a separate
 * boxing glove for number 4 and extra parts for 2 and 9. Aura draws a glow ring with six particles
 * around the same 100-unit box. The colour table, the emblem cases and the particle list are all
 * indexed by the same number, so a new or reordered glove has to be changed in all three.
 */
#include "GloveArt.h"

#include <cmath>
#include <functional>
#include <vector>

#include "Palette.h"
#include "PropArt.h"

namespace GloveArt {

namespace {

constexpr double LINE = Palette::LINE;

// The colours of one glove. The cuff and stripe are used by Cuff, the glow only by Aura; gloves 2
// and 9 draw cuffs of their own and ignore both cuff colours.
struct Look {
    Colour body;
    Colour cuff;
    Colour stripe;
    Colour glow;
};

constexpr Look LOOKS[COUNT] = {
    {Palette::SKY, Palette::SNOW, Palette::OCEAN, Palette::SNOW},
    {Palette::NIGHT.Lighter(0.25), Palette::GOLD, Palette::AMBER, Palette::GOLD},
    {Palette::RED, Palette::SNOW, Palette::SNOW, Palette::RED.Lighter(0.4)},
    {Palette::VIOLET, Palette::ORANGE, Palette::NIGHT, Palette::VIOLET.Lighter(0.3)},
    {Palette::RED, Palette::SNOW, Palette::STEEL, Palette::ORANGE},
    {Palette::GOLD, Palette::SNOW, Palette::AMBER, Palette::GOLD},
    {Palette::GOLD.Lighter(0.35), Palette::OCEAN, Palette::GOLD, Palette::SKY.Lighter(0.3)},
    {Palette::GREEN.Lighter(0.1), Palette::ORANGE, Palette::CREAM, Palette::MINT},
    {Palette::ORANGE.Mix(Palette::BROWN, 0.45), Palette::CREAM, Palette::BROWN, Palette::ORANGE.Lighter(0.3)},
    {Palette::SNOW, Palette::PINK, Palette::LILAC, Palette::PINK},
};

struct Finger {
    double x;    // centre
    double top;  // tip height
};

// The first three fingers stand 11.5 apart, exactly one finger width, and the last is 10.5 away,
// so they touch or overlap and need the crease lines to be told apart.
constexpr Finger FINGERS[] = {{37, 14}, {48.5, 9}, {60, 11}, {70.5, 19}};

// A wide stroke in the edge colour under a narrower one in the glove colour leaves an outline of
// LINE on both sides. It is drawn before the palm, which then covers its root.
void Thumb(Svg& svg, const std::string& paint, Colour edge, double width) {
    svg.Line({38, 66}, {17, 45}, Style::Stroke(edge, width + LINE * 2));
    svg.Line({38, 66}, {17, 45}, Style::Stroke(paint, width));
}

void FingeredHand(Svg& svg, const Look& look) {
    const Colour edge = look.body.Darker(0.42);
    const std::string paint = svg.Linear({{0, look.body.Lighter(0.3)}, {1, look.body.Darker(0.08)}}, 0, 0, 100, 100);
    Thumb(svg, paint, edge, 13);
    // Outline pass, then fill pass: the parts merge into one silhouette.
    for (const Finger& f : FINGERS) {
        // The corner radius is half the width, which makes round fingertips. At 40 long the
        // fingers end between y 49 and 59, well inside the palm that starts at 34, so no gap
        // shows.
        svg.Rect(f.x - 5.75, f.top, 11.5, 40, 5.75, Style::Fill(edge).Line(edge, LINE * 2));
    }
    svg.Rect(30, 34, 46, 46, 13, Style::Fill(edge).Line(edge, LINE * 2));
    for (const Finger& f : FINGERS) {
        svg.Rect(f.x - 5.75, f.top, 11.5, 40, 5.75, Style::Fill(paint));
    }
    svg.Rect(30, 34, 46, 46, 13, Style::Fill(paint));
    for (std::size_t i = 0; i + 1 < std::size(FINGERS); ++i) {
        // Puts a crease midway between neighbours, at x 42.75, 54.25 and 65.25. It ends at y 38,
        // just inside the palm.
        const double x = (FINGERS[i].x + FINGERS[i + 1].x) / 2;
        svg.Line({x, 24}, {x, 38}, Style::Stroke(edge.WithAlpha(150), 1.6));
    }
    svg.Ellipse({40, 22}, 2.5, 6, Style::Fill(Palette::SNOW.WithAlpha(120)));
}

// A boxing glove with an iron knuckle plate: the rare crushing blow.
void Fist(Svg& svg, const Look& look) {
    const Colour edge = look.body.Darker(0.45);
    const std::string paint =
        svg.Radial({{0, look.body.Lighter(0.45)}, {0.6, look.body}, {1, look.body.Darker(0.2)}}, 40, 30, 70);
    Path mitt;
    mitt.M({30, 76}).L({24, 44}).C({20, 8}, {84, 2}, {84, 36}).L({82, 62}).L({76, 76}).Z();
    svg.Draw(mitt, Style::Fill(paint).Line(edge, LINE));
    // The thumb is an ellipse around the origin, so it tilts about its own centre before being
    // moved to its place.
    svg.Begin(Svg::Translate(31, 56) + Svg::Rotate(12));
    svg.Ellipse({0, 0}, 9, 17, Style::Fill(paint).Line(edge, LINE));
    svg.End();
    svg.Draw(Path().M({34, 24}).Q({46, 12}, {62, 12}), Style::Stroke(Palette::SNOW.WithAlpha(190), 4));
    const Colour iron = Palette::STEEL;
    // Comes after the mitt and its highlight so that the plate lies over both; the rivets follow
    // on top.
    svg.Draw(
        Path::RoundedPolygon({{40, 26}, {80, 24}, {82, 44}, {42, 46}}, 6),
        Style::Fill(svg.Linear({{0, iron.Lighter(0.5)}, {1, Palette::SLATE}})).Line(Palette::SLATE.Darker(0.35), 2));
    for (double x : {48.0, 58.0, 68.0, 77.0}) {
        // The rivets rise slightly to the right, from y 35 to 33.55, in keeping with the slope of
        // the plate.
        svg.Circle({x, 35 - (x - 48) * 0.05}, 2.4,
                   Style::Fill(iron.Lighter(0.6)).Line(Palette::SLATE.Darker(0.4), 1.2));
    }
    svg.Begin(Svg::Place({84, 14}, 18));
    PropArt::Star(svg, Palette::GOLD);
    svg.End();
}

// Draws either a strap with a stud or a ribbed cuff with a stripe. Only the boxing glove asks for
// the strap.
void Cuff(Svg& svg, const Look& look, bool strapped) {
    const Colour edge = look.cuff.Darker(0.35);
    svg.Rect(27, 74, 52, 22, 7,
             Style::Fill(svg.Linear({{0, look.cuff.Lighter(0.2)}, {1, look.cuff.Darker(0.06)}})).Line(edge, LINE));
    if (strapped) {
        svg.Rect(25, 79, 56, 10, 3,
                 Style::Fill(svg.Linear({{0, look.stripe.Lighter(0.4)}, {1, look.stripe.Darker(0.2)}}))
                     .Line(look.stripe.Darker(0.45), 1.8));
        svg.Circle({71, 84}, 2.6, Style::Fill(look.stripe.Lighter(0.6)).Line(look.stripe.Darker(0.45), 1.2));
        return;
    }
    // Eight ribs from x 33 to 75. The stripe is drawn afterwards and crosses over them.
    for (double x = 33; x < 76; x += 6) {
        svg.Line({x, 78}, {x, 92}, Style::Stroke(edge.WithAlpha(120), 1.4));
    }
    svg.Rect(27, 83, 52, 4, 0, Style::Fill(look.stripe.WithAlpha(220)));
}

// Keeps Begin and End paired around a drawing, so a placement cannot leak into the shapes that
// follow.
void Placed(Svg& svg, Point at, double size, double rotation, const std::function<void()>& draw) {
    svg.Begin(Svg::Place(at, size, rotation));
    draw();
    svg.End();
}

// The emblem on the back of each glove tells its ability at a glance.
void Emblem(Svg& svg, int glove) {
    // The x is the middle of the palm, which spans 30 to 76.
    const Point back{53, 54};
    // Number 4 has no case because Glove returns before reaching the emblem, and Fist brings its
    // own star.
    switch (glove) {
        case 0: Placed(svg, back, 26, 0, [&] { PropArt::Snowflake(svg, Palette::SNOW, Palette::OCEAN); }); break;
        case 1:
            Placed(svg, back, 34, 0, [&] { PropArt::Star(svg, Palette::GOLD); });
            Placed(svg, {36, 34}, 12, 10, [&] { PropArt::Star(svg, Palette::GOLD); });
            Placed(svg, {68, 30}, 10, -10, [&] { PropArt::Star(svg, Palette::GOLD); });
            break;
        case 2:
            // The two leaves point in nearly opposite directions, and the berries are drawn last
            // to cover the place where they meet.
            Placed(svg, {46, 52}, 22, -40, [&] { PropArt::Leaf(svg, Palette::GREEN); });
            Placed(svg, {62, 52}, 22, 130, [&] { PropArt::Leaf(svg, Palette::GREEN); });
            for (Point p : {Point{52, 58}, Point{57, 60}, Point{54, 64}}) {
                svg.Circle(p, 3.4, Style::Fill(Palette::CRIMSON).Line(Palette::CRIMSON.Darker(0.4), 1));
            }
            break;
        case 3:
            svg.Circle({54, 50}, 12, Style::Fill(Palette::GOLD.Lighter(0.3)));
            // A second circle, close to the glove colour and shifted up and right, covers most of
            // the gold one and leaves a crescent moon. It has to follow changes to the body colour
            // of this glove.
            svg.Circle({59, 46}, 11, Style::Fill(Palette::VIOLET.Lighter(0.05)));
            Placed(svg, {52, 64}, 22, 0, [&] { PropArt::Bat(svg, 0, false); });
            break;
        case 5:
            Placed(svg, back, 30, 0, [&] { PropArt::Coin(svg); });
            Placed(svg, {70, 32}, 14, 0, [&] { PropArt::Sparkle(svg, Palette::SNOW); });
            break;
        case 6: Placed(svg, back, 34, 8, [&] { PropArt::Bolt(svg); }); break;
        case 7: Placed(svg, back, 30, 0, [&] { PropArt::QuestionMark(svg, Palette::SNOW, Palette::PINE); }); break;
        case 8:
            Placed(svg, {52, 54}, 26, 0, [&] { PropArt::Cookie(svg); });
            Placed(svg, {38, 36}, 10, -30, [&] { PropArt::Seed(svg); });
            Placed(svg, {66, 34}, 10, 25, [&] { PropArt::Seed(svg); });
            Placed(svg, {68, 66}, 9, 70, [&] { PropArt::Seed(svg); });
            break;
        case 9: Placed(svg, {54, 56}, 24, 0, [&] { PropArt::Heart(svg, Palette::PINK); }); break;
        default: break;
    }
}

// Draws in the box of the hand, but the tip reaches y -14, above its top edge, so the caller has
// to shrink the drawing.
void UnicornHorn(Svg& svg) {
    svg.Draw(Path::RoundedPolygon({{42, 12}, {56, 12}, {50, -14}}, 2),
             Style::Fill(svg.Linear({{0, Palette::CREAM}, {1, Palette::GOLD}})).Line(Palette::AMBER.Darker(0.2), 1.8));
    for (double y : {4.0, -3.0}) {
        // The rings shorten as they near the tip: 9.4 wide at y 4 and 8 wide at y -3.
        svg.Line({44 + (12 - y) * 0.1, y + 2}, {55 - (12 - y) * 0.1, y - 1}, Style::Stroke(Palette::AMBER, 1.4));
    }
    // Naming std::tuple on the first entry fixes the element type, which lets the others be plain
    // braces.
    for (auto [c, r, col] : {std::tuple{Point{36, 16}, 6.0, Palette::PINK},
                             {Point{30, 24}, 5.0, Palette::LILAC},
                             {Point{28, 33}, 4.5, Palette::MINT}}) {
        svg.Circle(c, r, Style::Fill(col).Line(col.Darker(0.3), 1.4));
    }
}

void RainbowCuff(Svg& svg) {
    static constexpr Colour BANDS[] = {Palette::PINK, Palette::GOLD.Lighter(0.3), Palette::MINT, Palette::SKY,
                                       Palette::LILAC};
    svg.Rect(27, 74, 52, 22, 7, Style::Fill(Palette::SNOW).Line(Palette::LILAC.Darker(0.35), LINE));
    for (int i = 0; i < 5; ++i) {
        // Bands 3.4 high at steps of 3.6 leave thin white lines between them and end at y 94.3,
        // inside the cuff's lower edge at 96.
        svg.Rect(29, 76.5 + i * 3.6, 48, 3.4, 1.7, Style::Fill(BANDS[i]));
    }
}

}  // namespace

void Glove(Svg& svg, int glove) {
    // Only the colours wrap round at COUNT; the comparisons below use the number as given, so
    // callers should pass 0 to COUNT - 1.
    const Look& look = LOOKS[glove % COUNT];
    if (glove == 4) {
        Fist(svg, look);
        Cuff(svg, look, true);
        return;
    }
    if (glove == 9) {
        // Shrunk onto the cuff so the horn fits in the box.
        svg.Begin(Svg::Translate(52, 96) + Svg::Scale(0.86) + Svg::Translate(-52, -96));
        // Drawn before the hand so that the fingers cover the base of the horn.
        UnicornHorn(svg);
    }
    FingeredHand(svg, look);
    Emblem(svg, glove);
    if (glove == 9) {
        RainbowCuff(svg);
        // Closes the group opened above for this glove; the two conditions must stay the same.
        svg.End();
    } else if (glove == 2) {
        svg.Rect(26, 73, 54, 24, 12, Style::Fill(Palette::SNOW).Line(Palette::SKY.Darker(0.15), LINE));
        for (double x = 32; x < 78; x += 9) {
            // Six tufts from x 32 to 77 along the top of the fur cuff.
            svg.Circle({x, 75}, 4.5, Style::Fill(Palette::SNOW).Line(Palette::SKY.Darker(0.15), 1.4));
        }
        // A last white shape without an outline hides the lower halves of the tufts, so only their
        // tops show as a scalloped edge.
        svg.Rect(27, 75, 52, 20, 10, Style::Fill(Palette::SNOW));
    } else {
        Cuff(svg, look, false);
    }
}

// Draws a soft ring that is clear in the middle and again at its rim, then six particles over it.
void Aura(Svg& svg, int glove) {
    const Look& look = LOOKS[glove % COUNT];
    svg.Circle({50, 50}, 48,
               Style::Fill(svg.Radial({{0, look.glow.WithAlpha(0)},
                                       {0.55, look.glow.WithAlpha(0)},
                                       {0.8, look.glow.WithAlpha(90)},
                                       {1, look.glow.WithAlpha(0)}})));
    // The entries refer to svg and are used within this call only. Their order follows the glove
    // numbers.
    const std::function<void()> particle[COUNT] = {
        [&] { PropArt::Sparkle(svg, Palette::SNOW); },
        [&] { PropArt::Star(svg, Palette::GOLD); },
        [&] { PropArt::Snowflake(svg, Palette::SNOW, Palette::RED); },
        [&] { PropArt::Bat(svg, 0, false); },
        [&] { PropArt::Sparkle(svg, Palette::ORANGE); },
        [&] { PropArt::Coin(svg); },
        [&] { PropArt::Bolt(svg); },
        [&] { PropArt::QuestionMark(svg, Palette::SNOW, Palette::PINE); },
        [&] { PropArt::Seed(svg); },
        [&] { PropArt::Heart(svg, Palette::PINK); },
    };
    for (int i = 0; i < 6; ++i) {
        // Odd particles sit 12 degrees further round, 4 units further out and smaller: the angles
        // start -90, -18, 30 and 102. This keeps the ring from looking mechanical.
        const double angle = -90 + i * 60.0 + (i % 2) * 12;
        const double radius = 38 + (i % 2) * 4;
        Placed(svg, Point{50, 50} + Point::Polar(radius, angle), i % 2 == 0 ? 15 : 11, i * 25.0 - 20,
               particle[glove % COUNT]);
    }
}

}  // namespace GloveArt
