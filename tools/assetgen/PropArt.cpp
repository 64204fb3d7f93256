/*
 * Draws the small props and icons as layered SVG shapes, each in a 100-unit box that the caller
 * places and scales. Shapes are painted back to front, so a later one hides the joins of an
 * earlier one, and the order of calls is part of each picture. Filled supplies the common gradient
 * with outline and Shine the highlight. A function that opens a transform closes it before
 * returning, and nothing is kept between calls: animated props get their moment as a phase or
 * frame argument.
 */
#include "PropArt.h"

#include <cmath>

#include "Palette.h"

namespace PropArt {

namespace {

// Shared with the other art through Palette, so outlines have equal weight when props stand side
// by side at one scale.
constexpr double LINE = Palette::LINE;

// Lighter at the first stop and slightly darker at the last, so one colour gives a rounded look.
// It needs the Svg because the gradient is made through it, so the style belongs to that picture.
Style Filled(Svg& svg, Colour c, Colour edge) {
    return Style::Fill(svg.Linear({{0, c.Lighter(0.25)}, {1, c.Darker(0.08)}})).Line(edge, LINE);
}

// A translucent white spot, drawn after the shape it lies on.
void Shine(Svg& svg, Point at, double rx, double ry, double rotation = -30) {
    // The ellipse is drawn at the origin, turned there and then moved to its place. With the two
    // transforms swapped, the rotation would swing the spot around the corner of the box.
    svg.Begin(Svg::Translate(at) + Svg::Rotate(rotation));
    svg.Ellipse({0, 0}, rx, ry, Style::Fill(Palette::SNOW.WithAlpha(200)));
    svg.End();
}

}  // namespace

// Faces right. Tail and fin come before the body so that the body's ellipse covers their roots: it
// spans x = 22 to 82, and the tail joins at x = 30.
void Fish(Svg& svg) {
    const Colour body = Palette::ORANGE;
    const Colour edge = body.Darker(0.35);
    Path tail;
    tail.M({30, 50}).Q({14, 36}, {6, 30}).Q({12, 50}, {6, 70}).Q({14, 64}, {30, 50}).Z();
    svg.Draw(tail, Filled(svg, body.Mix(Palette::ROSE, 0.4), edge));
    Path fin;
    fin.M({42, 33}).Q({52, 18}, {64, 32}).Z();
    svg.Draw(fin, Filled(svg, body.Mix(Palette::ROSE, 0.4), edge));
    svg.Ellipse({52, 50}, 30, 20, Filled(svg, body, edge));
    // The stripe stays inside the body, which at x = 46 reaches from about y = 30 to 70.
    svg.Draw(Path().M({46, 34}).Q({40, 50}, {46, 66}), Style::Stroke(Palette::CREAM.WithAlpha(200), 4));
    svg.Circle({67, 46}, 5.5, Style::Fill(Palette::SNOW).Line(edge, 1.5));
    // The pupil is shifted 1.5 to the right of the eye's centre, so the fish looks the way it
    // swims.
    svg.Circle({68.5, 46.5}, 3, Style::Fill(Palette::INK));
    svg.Ellipse({64, 56}, 4, 2.5, Style::Fill(Palette::BLUSH.WithAlpha(200)));
    Shine(svg, {50, 40}, 9, 3.5, -10);
}

void Star(Svg& svg, Colour fill) {
    // The centre is at 54 because a five-pointed star reaches less far down than up. The top point
    // is at 54 - 46 = 8 and the lower ones at about 54 + 37 = 91, which balances it in the box.
    svg.Draw(Path::Star({50, 54}, 46, 21, 5), Filled(svg, fill, fill.Darker(0.35)));
    svg.Draw(Path::Star({50, 54}, 30, 14, 5), Style::Fill(fill.Lighter(0.35).WithAlpha(150)));
    Shine(svg, {40, 38}, 7, 3);
}

void Gem(Svg& svg, Colour fill) {
    const Colour edge = fill.Darker(0.4);
    // Kept in a variable because the first and the last polygon must follow exactly the same edge.
    const std::vector<Point> outline{{26, 22}, {74, 22}, {94, 42}, {50, 92}, {6, 42}};
    svg.Draw(Path::Polygon(outline), Filled(svg, fill, edge));
    svg.Draw(Path::Polygon({{26, 22}, {74, 22}, {64, 42}, {36, 42}}), Style::Fill(fill.Lighter(0.45)));
    svg.Draw(Path::Polygon({{36, 42}, {64, 42}, {50, 92}}), Style::Fill(fill.Lighter(0.15)));
    svg.Draw(Path::Polyline({{6, 42}, {94, 42}}), Style::Stroke(edge, 1.6));
    svg.Draw(Path::Polyline({{36, 42}, {50, 92}, {64, 42}}), Style::Stroke(edge, 1.6));
    // The lighter facets touch the top edge and the bottom point and cover the inner half of the
    // first outline there, so the outline is drawn again over them.
    svg.Draw(Path::Polygon(outline), Style::Stroke(edge, LINE));
    Shine(svg, {32, 30}, 6, 2.5);
}

// Border and filling are two passes over the same lines, a wide one and a narrower one on top.
void Snowflake(Svg& svg, Colour fill, Colour line) {
    auto arms = [&](const Style& style) {
        for (int i = 0; i < 6; ++i) {
            // The origin moves to the middle of the box, so each arm can be drawn straight up and
            // turned by 60 degrees; i = 2 gives 120.
            svg.Begin(Svg::Translate(50, 50) + Svg::Rotate(60.0 * i));
            svg.Line({0, 0}, {0, -42}, style);
            svg.Draw(Path::Polyline({{-11, -34}, {0, -24}, {11, -34}}), style);
            svg.Draw(Path::Polyline({{-8, -18}, {0, -11}, {8, -18}}), style);
            svg.End();
        }
    };
    // The whole border pass comes first. If each arm were finished in turn, the border of the next
    // would cut across its filling near the centre. Widths 11 and 6 leave a border of 2.5 on each
    // side.
    arms(Style::Stroke(line, 11));
    arms(Style::Stroke(fill, 6));
    svg.Circle({50, 50}, 7, Style::Fill(fill).Line(line, 2));
}

// Four curves from the bottom tip up the left side, into the notch at (50, 30) and down the right.
// The right half mirrors the left around x = 50 (12 and 88, 22 and 78), so a change on one side
// needs its counterpart.
void Heart(Svg& svg, Colour fill) {
    Path p;
    p.M({50, 88})
        .C({12, 62}, {4, 36}, {22, 22})
        .C({34, 13}, {46, 20}, {50, 30})
        .C({54, 20}, {66, 13}, {78, 22})
        .C({96, 36}, {88, 62}, {50, 88});
    svg.Draw(p.Z(), Filled(svg, fill, fill.Darker(0.35)));
    Shine(svg, {30, 34}, 8, 4, -40);
}

// A raised rim: the outer disc has radius 45 and the inner one 34, with the star and the highlight
// arc on top.
void Coin(Svg& svg) {
    const Colour edge = Palette::AMBER.Darker(0.3);
    svg.Circle({50, 50}, 45,
               Style::Fill(svg.Linear({{0, Palette::GOLD.Lighter(0.3)}, {1, Palette::AMBER}})).Line(edge, LINE));
    svg.Circle({50, 50}, 34, Style::Fill(Palette::GOLD).Line(Palette::AMBER, 3));
    svg.Draw(Path::Star({50, 52}, 20, 9, 5),
             Style::Fill(Palette::AMBER.Lighter(0.2)).Line(Palette::AMBER.Darker(0.1), 1.5));
    svg.Draw(Path().M({22, 38}).A(30, 30, 0, false, true, {42, 19}), Style::Stroke(Palette::SNOW.WithAlpha(210), 5));
}

// Four frames make one turn: full, narrower, edge-on, narrower. Frame 5 is drawn like frame 1. The
// frame must not be negative, as the remainder is used as an array index.
void CoinTurned(Svg& svg, int frame) {
    static constexpr double WIDTH[] = {1.0, 0.55, 0.14, 0.55};
    const double w = WIDTH[frame % 4];
    // Moves the centre to the origin, squeezes, and moves it back, so the coin narrows around x =
    // 50 and does not drift to the left.
    svg.Begin(Svg::Translate(50, 50) + Svg::Scale(w, 1) + Svg::Translate(-50, -50));
    if (frame % 4 == 2) {
        // The squeeze also thins the line, so its width is divided by w beforehand: 2.4 / 0.14 is
        // about 17.1, which comes out as 2.4 again on the long sides.
        svg.Rect(38, 5, 24, 90, 12, Style::Fill(Palette::AMBER).Line(Palette::AMBER.Darker(0.3), LINE / w));
    } else {
        Coin(svg);
    }
    svg.End();
}

void Berry(Svg& svg) {
    Path body;
    body.M({50, 92}).C({20, 80}, {10, 50}, {20, 34}).C({30, 24}, {70, 24}, {80, 34}).C({90, 50}, {80, 80}, {50, 92});
    svg.Draw(body.Z(), Filled(svg, Palette::RED, Palette::CRIMSON.Darker(0.2)));
    static constexpr Point SEEDS[] = {{34, 44}, {50, 40}, {66, 44}, {40, 58}, {58, 58},
                                      {48, 72}, {30, 60}, {70, 60}, {56, 80}};
    for (Point s : SEEDS) {
        svg.Ellipse(s, 2, 3, Style::Fill(Palette::CREAM));
    }
    // Points are 72 degrees apart, so turning the star by 36 puts a notch at the top. The notch is
    // at y = 28 - 7 = 21, and the stem below ends at 22, right in it.
    svg.Draw(Path::Star({50, 28}, 20, 7, 5, 36), Style::Fill(Palette::GREEN).Line(Palette::PINE, 1.8));
    svg.Rect(47, 6, 6, 16, 3, Style::Fill(Palette::PINE));
    Shine(svg, {32, 46}, 6, 3, -60);
}

void Leaf(Svg& svg, Colour fill) {
    Path leaf;
    leaf.M({14, 86}).C({10, 40}, {40, 12}, {88, 10}).C({88, 58}, {60, 88}, {14, 86});
    svg.Draw(leaf.Z(), Filled(svg, fill, fill.Darker(0.4)));
    svg.Draw(Path().M({14, 86}).Q({46, 52}, {80, 18}), Style::Stroke(fill.Darker(0.35), 2.5));
    for (double t : {0.3, 0.5, 0.7}) {
        // Walks along the straight line between the midrib's ends, (14, 86) and (80, 18). At t =
        // 0.5 that is (47, 52), within half a unit of the curved rib, so the veins appear to grow
        // from it. Moving the rib means changing these numbers too.
        const Point a{14 + 66 * t, 86 - 68 * t};
        svg.Line(a, a + Point{-12, -10}, Style::Stroke(fill.Darker(0.3), 1.8));
        svg.Line(a, a + Point{12, 8}, Style::Stroke(fill.Darker(0.3), 1.8));
    }
}

void Candy(Svg& svg, Colour stripe) {
    const Colour edge = stripe.Darker(0.4);
    // The wrapper's ends reach in to x = 28 and 72, and the ball drawn later spans 25 to 75, which
    // hides the joins.
    svg.Draw(Path::Polygon({{28, 50}, {6, 32}, {10, 50}, {6, 68}}), Style::Fill(stripe.Lighter(0.3)).Line(edge, 2));
    svg.Draw(Path::Polygon({{72, 50}, {94, 32}, {90, 50}, {94, 68}}), Style::Fill(stripe.Lighter(0.3)).Line(edge, 2));
    svg.Circle({50, 50}, 25, Style::Fill(Palette::SNOW));
    for (int i = 0; i < 3; ++i) {
        svg.Begin(Svg::Translate(50, 50) + Svg::Rotate(60.0 * i));
        // The band's corners lie 25.3 and 25.7 from the centre, just outside the ball's radius of
        // 25.
        svg.Draw(Path().M({-4, -25}).Q({10, 0}, {-4, 25}).L({6, 25}).Q({20, 0}, {6, -25}).Z(), Style::Fill(stripe));
        svg.End();
    }
    // Drawn after the bands because its line covers radii 24 to 26 and so hides their corners.
    svg.Circle({50, 50}, 25, Style::Stroke(edge, 2));
    Shine(svg, {42, 40}, 6, 3);
}

// Reaches the box's edges with its four tips. The curves bend in close to the centre, which makes
// the rays thin.
void Sparkle(Svg& svg, Colour fill) {
    Path p;
    p.M({50, 0}).Q({56, 44}, {100, 50}).Q({56, 56}, {50, 100}).Q({44, 56}, {0, 50}).Q({44, 44}, {50, 0});
    svg.Draw(p.Z(), Style::Fill(fill));
    svg.Circle({50, 50}, 9, Style::Fill(Palette::SNOW));
}

// One cycle of the flicker runs from phase 0 to 1, and 1 gives the same shape as 0, so a loop has
// no jump.
void Flame(Svg& svg, double phase, Colour outer, Colour inner) {
    const double s = std::sin(phase * 2 * M_PI);
    const double c = std::cos(phase * 2 * M_PI);
    // Draws one layer of the flame. The path starts and ends at (50, 98) whatever the phase, so
    // the foot stays still while the upper part sways.
    auto tongue = [&](double scale, Colour colour, Colour tip) {
        const double w = 34 * scale;
        // At scale 1 the layer's tip is at y = 6, at 0.66 at about 37. The sideways sway of the
        // tip also follows the scale: at phase 0.25 it is 8 units for the outer layer and about 5
        // for the middle one.
        const double top = 98 - 92 * scale;
        Path p;
        p.M({50, 98})
            .C({50 - w * 1.3, 98}, {50 - w * 1.2, 70 - 6 * c}, {50 - w * 0.55 + 4 * s, 50 + 4 * c})
            .C({50 - w * 0.3, 42}, {50 - w * 0.2 + 6 * s, 30}, {50 + 8 * s * scale, top})
            .C({50 + w * 0.7 + 4 * s, top + 24 * scale}, {50 + w * 1.2, 62 + 5 * s}, {50 + w, 80})
            .C({50 + w * 0.9, 92}, {50 + w * 0.5, 98}, {50, 98});
        svg.Draw(p.Z(), Style::Fill(svg.Linear({{0, tip}, {1, colour}})));
    };
    // From large to small, since each later layer is painted over the one before.
    tongue(1.0, outer, outer.Mix(Palette::GOLD, 0.45));
    tongue(0.66, inner, inner.Lighter(0.3));
    tongue(0.36, Palette::CREAM, Palette::SNOW);
}

void Bolt(Svg& svg) {
    const std::vector<Point> bolt{{60, 0}, {20, 56}, {45, 56}, {30, 100}, {82, 38}, {55, 38}, {74, 0}};
    // A glow under the bolt. The bolt already fills the box from y = 0 to 100, so this stroke goes
    // at least 6 units past both ends and needs free room around the box.
    svg.Draw(Path::Polygon(bolt), Style::Stroke(Palette::GOLD.WithAlpha(110), 12));
    svg.Draw(Path::Polygon(bolt),
             Style::Fill(svg.Linear({{0, Palette::CREAM}, {1, Palette::GOLD}})).Line(Palette::AMBER, LINE));
}

void QuestionMark(Svg& svg, Colour fill, Colour line) {
    Path hook;
    hook.M({30, 34}).C({30, 10}, {72, 8}, {72, 32}).C({72, 48}, {50, 50}, {50, 66});
    // The same open curve drawn wide, then narrow, gives an outlined stroke: (22 - 14) / 2 leaves
    // a border of 4, as wide as the dot's outline.
    svg.Draw(hook, Style::Stroke(line, 22));
    svg.Draw(hook, Style::Stroke(fill, 14));
    svg.Circle({50, 86}, 10, Style::Fill(fill).Line(line, 4));
}

void Seed(Svg& svg) {
    Path p;
    p.M({50, 8}).C({80, 30}, {74, 80}, {50, 94}).C({26, 80}, {20, 30}, {50, 8});
    svg.Draw(p.Z(), Filled(svg, Palette::CREAM.Mix(Palette::BROWN, 0.35), Palette::COCOA));
    for (double x : {40.0, 50.0, 60.0}) {
        // The lower end moves away from the middle in proportion to the distance: 40 goes to 37,
        // 50 stays, 60 goes to 63. The stripes spread with the seed's shape.
        svg.Line({x, 24}, {x + (x - 50) * 0.3, 84}, Style::Stroke(Palette::COCOA.WithAlpha(170), 3));
    }
}

void Cookie(Svg& svg) {
    svg.Circle({50, 50}, 44, Filled(svg, Palette::ORANGE.Mix(Palette::BROWN, 0.5), Palette::COCOA));
    // Fixed positions, so the cookie looks the same each time it is drawn.
    static constexpr Point CHIPS[] = {{34, 36}, {60, 30}, {66, 58}, {40, 64}, {52, 48}, {28, 54}, {56, 74}};
    for (Point p : CHIPS) {
        svg.Circle(p, 5, Style::Fill(Palette::COCOA));
    }
}

// Even frames have the wings up and odd ones down. The special kind differs in colours and a
// crown; the body and the wing beat are the same.
void Bat(Svg& svg, int frame, bool special) {
    const Colour body = special ? Palette::GOLD : Palette::VIOLET.Darker(0.25);
    const Colour edge = special ? Palette::AMBER.Darker(0.3) : Palette::NIGHT;
    const Colour wing = special ? Palette::ORANGE : Palette::VIOLET;
    const double lift = frame % 2 == 0 ? -24 : 14;
    // One formula draws both wings, with side flipping the x offsets around 50. They come before
    // the body, which overlaps their roots.
    for (double side : {-1.0, 1.0}) {
        Path w;
        const double x = 50 + side * 12;
        // The lift counts fully at the outer tip, less along the trailing edge (0.4, then 0.2) and
        // not at all at the root, so the wing swings from the shoulder. The tip is at y = 38 - 24
        // = 14 on even frames and 52 on odd ones.
        w.M({x, 50})
            .Q({50 + side * 30, 34 + lift}, {50 + side * 48, 38 + lift})
            .Q({50 + side * 40, 52 + lift * 0.4}, {50 + side * 42, 62 + lift * 0.2})
            .Q({50 + side * 32, 58}, {50 + side * 28, 66})
            .Q({50 + side * 20, 58}, {x, 62});
        svg.Draw(w.Z(), Style::Fill(wing).Line(edge, 2));
    }
    svg.Draw(Path::Polygon({{38, 40}, {40, 22}, {47, 34}}), Style::Fill(body).Line(edge, 2));
    svg.Draw(Path::Polygon({{62, 40}, {60, 22}, {53, 34}}), Style::Fill(body).Line(edge, 2));
    svg.Ellipse({50, 52}, 15, 16, Style::Fill(body).Line(edge, 2));
    svg.Circle({44, 46}, 4, Style::Fill(Palette::SNOW));
    svg.Circle({56, 46}, 4, Style::Fill(Palette::SNOW));
    svg.Circle({44.5, 46.5}, 2, Style::Fill(Palette::INK));
    svg.Circle({56.5, 46.5}, 2, Style::Fill(Palette::INK));
    svg.Draw(Path().M({45, 56}).Q({50, 60}, {55, 56}), Style::Stroke(edge, 1.6));
    svg.Draw(Path::Polygon({{46, 57}, {47.5, 61}, {49, 57.5}}), Style::Fill(Palette::SNOW));
    if (special) {
        // Painted after the head and ears so that it lies over them.
        svg.Draw(Path::Polygon({{40, 30}, {42, 18}, {46, 25}, {50, 14}, {54, 25}, {58, 18}, {60, 30}}),
                 Style::Fill(Palette::GOLD.Lighter(0.3)).Line(Palette::AMBER.Darker(0.3), 1.8));
        svg.Circle({50, 24}, 2.2, Style::Fill(Palette::ROSE));
    }
}

void Feather(Svg& svg, Colour fill) {
    Path f;
    f.M({20, 90}).C({22, 50}, {50, 16}, {84, 8}).C({84, 44}, {60, 80}, {20, 90});
    // The gradient runs from the upper right corner to the lower left, so the feather is lightest
    // at its tip.
    svg.Draw(f.Z(),
             Style::Fill(svg.Linear({{0, fill.Lighter(0.5)}, {1, fill}}, 100, 0, 0, 100)).Line(fill.Darker(0.35), 2));
    // The quill starts at (14, 96), a little outside the vane, so a bare end sticks out.
    svg.Draw(Path().M({14, 96}).Q({44, 60}, {78, 16}), Style::Stroke(fill.Darker(0.4), 2.4));
}

void Torch(Svg& svg, double phase) {
    // Tilts the torch by 12 degrees around the box's centre. This transform stays open until the
    // last End, so the flame leans along with the handle.
    svg.Begin(Svg::Translate(50, 50) + Svg::Rotate(12) + Svg::Translate(-50, -50));
    svg.Rect(44, 50, 12, 48, 5,
             Style::Fill(svg.Linear({{0, Palette::BROWN.Lighter(0.2)}, {1, Palette::COCOA}}, 0, 0, 100, 0))
                 .Line(Palette::COCOA.Darker(0.3), 2));
    svg.Rect(43, 66, 14, 4, 2, Style::Fill(Palette::COCOA));
    svg.Rect(43, 80, 14, 4, 2, Style::Fill(Palette::COCOA));
    Path cup;
    cup.M({32, 40}).L({68, 40}).L({60, 56}).L({40, 56}).Z();
    svg.Draw(cup, Style::Fill(svg.Linear({{0, Palette::STEEL.Lighter(0.3)}, {1, Palette::SLATE}}, 0, 0, 100, 0))
                      .Line(Palette::SLATE.Darker(0.35), 2));
    svg.Rect(30, 36, 40, 7, 3.5, Style::Fill(Palette::STEEL).Line(Palette::SLATE.Darker(0.35), 2));
    // Fits the flame's own 100-unit box over the cup. Its foot at (50, 98) lands at x = 24 + 26 =
    // 50 and y = -2 + 41.2, about 39, inside the rim that spans 36 to 43. Moving the rim means
    // adjusting this offset.
    svg.Begin(Svg::Translate(24, -2) + Svg::Scale(0.52, 0.42));
    Flame(svg, phase, Palette::FLAME, Palette::GOLD);
    svg.End();
    svg.End();
}

void Trophy(Svg& svg) {
    const Colour edge = Palette::AMBER.Darker(0.3);
    const Style gold = Filled(svg, Palette::GOLD, edge);
    // The handles are wide dark strokes with narrower gold ones on top, drawn before the cup so
    // that it covers their ends.
    svg.Draw(Path().M({28, 28}).Q({6, 28}, {12, 46}).Q({18, 58}, {34, 56}), Style::Stroke(edge, 9));
    svg.Draw(Path().M({72, 28}).Q({94, 28}, {88, 46}).Q({82, 58}, {66, 56}), Style::Stroke(edge, 9));
    svg.Draw(Path().M({28, 28}).Q({6, 28}, {12, 46}).Q({18, 58}, {34, 56}), Style::Stroke(Palette::GOLD, 4.5));
    svg.Draw(Path().M({72, 28}).Q({94, 28}, {88, 46}).Q({82, 58}, {66, 56}), Style::Stroke(Palette::GOLD, 4.5));
    svg.Draw(Path().M({24, 16}).L({76, 16}).L({72, 44}).Q({66, 64}, {50, 66}).Q({34, 64}, {28, 44}).Z(), gold);
    svg.Rect(44, 64, 12, 14, 2, gold);
    svg.Rect(30, 78, 40, 12, 4, gold);
    svg.Draw(Path::Star({50, 38}, 11, 5, 5), Style::Fill(Palette::CREAM));
    Shine(svg, {34, 30}, 4, 9, 10);
}

void Gear(Svg& svg, Colour fill) {
    std::vector<Point> teeth;
    for (int i = 0; i < 32; ++i) {
        // Two points out, then two in, make one tooth, so 32 points give 8 teeth. Points 0 and 1
        // have radius 44, 2 and 3 have 34, and point 4 starts the next tooth. The number of points
        // must stay a multiple of 4 for the ring to close evenly.
        const double r = (i % 4 < 2) ? 44 : 34;
        teeth.push_back(Point{50, 50} + Point::Polar(r, i * 360.0 / 32 + 5.6));
    }
    svg.Draw(Path::RoundedPolygon(teeth, 3), Filled(svg, fill, fill.Darker(0.4)));
    // The hub is a darker disc and not a hole, so the background does not show through it.
    svg.Circle({50, 50}, 14, Style::Fill(fill.Darker(0.25)).Line(fill.Darker(0.45), 2));
}

void Bag(Svg& svg) {
    const Colour edge = Palette::ROSE.Darker(0.4);
    // The handle's ends go down to y = 38, behind the bag's top edge at 34, so no gap shows.
    svg.Draw(Path().M({34, 38}).Q({34, 10}, {50, 10}).Q({66, 10}, {66, 38}), Style::Stroke(edge, 6));
    svg.Draw(Path::RoundedPolygon({{16, 34}, {84, 34}, {90, 92}, {10, 92}}, 8), Filled(svg, Palette::ROSE, edge));
    svg.Draw(Path::Star({50, 62}, 16, 7, 5), Style::Fill(Palette::GOLD).Line(Palette::AMBER, 1.5));
}

void Note(Svg& svg, Colour fill) {
    svg.Draw(Path::Polygon({{36, 22}, {80, 10}, {80, 22}, {36, 34}}), Style::Fill(fill).Line(fill.Darker(0.3), 2));
    // The stem's right side at x = 38 meets the right end of the note head (26 + 12), and its foot
    // at y = 78 is the head's centre. The second stem and head fit the same way at 82 and 68.
    svg.Rect(32, 22, 6, 56, 2, Style::Fill(fill));
    svg.Rect(76, 10, 6, 58, 2, Style::Fill(fill));
    svg.Ellipse({26, 78}, 12, 9, Style::Fill(fill).Line(fill.Darker(0.3), 2));
    svg.Ellipse({70, 68}, 12, 9, Style::Fill(fill).Line(fill.Darker(0.3), 2));
}

void Speaker(Svg& svg, Colour fill) {
    svg.Draw(Path::RoundedPolygon({{12, 38}, {30, 38}, {54, 16}, {54, 84}, {30, 62}, {12, 62}}, 4),
             Style::Fill(fill).Line(fill.Darker(0.3), 2));
    svg.Draw(Path().M({66, 36}).Q({76, 50}, {66, 64}), Style::Stroke(fill, 6));
    svg.Draw(Path().M({76, 24}).Q({94, 50}, {76, 76}), Style::Stroke(fill, 6));
}

// Cross, Check, Play and Home have no outline, so the caller's colour has to stand out from the
// background by itself.
void Cross(Svg& svg, Colour fill) {
    svg.Line({24, 24}, {76, 76}, Style::Stroke(fill, 16));
    svg.Line({76, 24}, {24, 76}, Style::Stroke(fill, 16));
}

void Check(Svg& svg, Colour fill) { svg.Draw(Path::Polyline({{18, 52}, {40, 74}, {84, 28}}), Style::Stroke(fill, 16)); }

void Play(Svg& svg, Colour fill) {
    // The triangle's corners average to x = 48, so it looks centred though it reaches further
    // right than left.
    svg.Draw(Path::RoundedPolygon({{30, 16}, {84, 50}, {30, 84}}, 8), Style::Fill(fill));
}

void Home(Svg& svg, Colour fill) {
    svg.Draw(Path::RoundedPolygon({{50, 12}, {90, 48}, {80, 48}, {80, 88}, {20, 88}, {20, 48}, {10, 48}}, 4),
             Style::Fill(fill));
    // The door is a darker shade of the fill, so it remains visible on a white house.
    svg.Rect(42, 60, 16, 28, 3, Style::Fill(fill.Darker(0.3)));
}

void Padlock(Svg& svg, Colour fill) {
    const Colour edge = fill.Darker(0.45);
    // The arc spans 40 units with radius 20, an exact half circle that peaks at y = 14. The legs
    // end at 50, behind the body that starts at 44. This path and the next must stay identical, as
    // together they form the outlined shackle.
    svg.Draw(Path().M({30, 50}).L({30, 34}).A(20, 20, 0, false, true, {70, 34}).L({70, 50}), Style::Stroke(edge, 13));
    svg.Draw(Path().M({30, 50}).L({30, 34}).A(20, 20, 0, false, true, {70, 34}).L({70, 50}), Style::Stroke(fill, 7));
    svg.Rect(16, 44, 68, 48, 10, Filled(svg, fill, edge));
    svg.Circle({50, 63}, 7, Style::Fill(edge));
    svg.Rect(46.5, 63, 7, 16, 3, Style::Fill(edge));
}

// Brings its own colours, so it can be passed directly as an icon.
void Warning(Svg& svg) {
    svg.Draw(Path::RoundedPolygon({{50, 8}, {94, 88}, {6, 88}}, 10),
             Filled(svg, Palette::GOLD, Palette::AMBER.Darker(0.3)));
    svg.Rect(45, 32, 10, 32, 5, Style::Fill(Palette::COCOA));
    svg.Circle({50, 75}, 6, Style::Fill(Palette::COCOA));
}

// Points up; for another direction the caller rotates the box.
void Arrow(Svg& svg, Colour fill) {
    svg.Draw(Path::RoundedPolygon({{50, 6}, {90, 50}, {66, 50}, {66, 94}, {34, 94}, {34, 50}, {10, 50}}, 5),
             Filled(svg, fill, fill.Darker(0.35)));
}

}  // namespace PropArt
