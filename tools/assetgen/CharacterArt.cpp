/*
 * Draws cartoon figures as layered vector shapes in a box of 100 by 100 units, with y growing
 * downwards. Each drawing function adds to the Svg it is given and keeps no state between calls,
 * so any frame can be drawn alone. A frame number picks a pose from a small table or a sine wave,
 * and the pose moves or turns groups opened with Begin and closed with End. Later shapes cover
 * earlier ones, so the order of the calls decides what lies in front and which seams are hidden.
 */
#include "CharacterArt.h"

#include <cmath>

#include "Palette.h"
#include "PropArt.h"

namespace CharacterArt {

namespace {

constexpr double LINE = Palette::LINE;

// The coat colour also serves the hat, the sleeves and the legs, in lighter and darker tones.
struct Costume {
    Colour coat;
    Colour trim;
    Colour mitten;
    Colour boot;
};

constexpr Costume COSTUMES[] = {
    {Palette::RED, Palette::SNOW, Palette::PINE, Palette::CHARCOAL},
    {Palette::GREEN, Palette::CREAM, Palette::RED, Palette::COCOA},
};

// Even numbers give the first costume and odd ones the second. The number must not be negative,
// since -1 % 2 is -1 in C++, and the 2 must follow the table's length.
const Costume& CostumeOf(int costume) { return COSTUMES[costume % 2]; }

// Needs the Svg because the gradient is made there and the style only refers to it.
Style Shaded(Svg& svg, Colour c, Colour edge) {
    return Style::Fill(svg.Linear({{0, c.Lighter(0.22)}, {1, c.Darker(0.1)}})).Line(edge, LINE);
}

void Eye(Svg& svg, Point at, double r, double lookX = 0) {
    svg.Circle(at, r, Style::Fill(Palette::INK));
    // The glint gives the direction of the look, while the eye itself stays put. It sits up and to
    // the right, and lookX shifts it by a fifth of a unit: at radius 3.4 it is 1.19 right of the
    // centre, and 0.99 with lookX -1.
    svg.Circle(at + Point{r * 0.35 + lookX * 0.2, -r * 0.35}, r * 0.38, Style::Fill(Palette::SNOW));
}

void Blush(Svg& svg, Point at, double rx = 4.5) {
    svg.Ellipse(at, rx, rx * 0.6, Style::Fill(Palette::BLUSH.WithAlpha(190)));
}

void Smile(Svg& svg, Point at, double w, Colour c = Palette::INK) {
    // A quadratic curve reaches half way to its control point, so the mouth is 0.45 w deep: 4.05
    // units for a half-width of 9.
    svg.Draw(Path().M(at + Point{-w, 0}).Q(at + Point{0, w * 0.9}, at + Point{w, 0}), Style::Stroke(c, 1.8));
}

// Two strokes make an outlined limb: the wide one goes first and shows by LINE on each side of the
// narrow one. Swapping them would hide the fill.
void Capsule(Svg& svg, Point a, Point b, double width, Colour fill, Colour edge) {
    svg.Line(a, b, Style::Stroke(edge, width + LINE * 2));
    svg.Line(a, b, Style::Stroke(fill, width));
}

// Outlined union of circles: outlines first, fills over them, so inner seams vanish.
void Puffs(Svg& svg, const std::vector<std::pair<Point, double>>& puffs, const std::string& fill, Colour edge) {
    // Half of a stroke lies outside its circle, so a width of LINE * 2 leaves a rim of LINE once
    // the fills are painted. That matches the rim of Capsule.
    for (const auto& [c, r] : puffs) {
        svg.Circle(c, r, Style::Fill(edge).Line(edge, LINE * 2));
    }
    for (const auto& [c, r] : puffs) {
        svg.Circle(c, r, Style::Fill(fill));
    }
}

// bob moves the shoulders, the trim strip and its top while the coat's lower corners stay at 84,
// so the coat would stretch. Both callers pass 0, and SantaRun lifts the whole body with a group
// instead.
void SantaBody(Svg& svg, const Costume& c, double bob) {
    const Colour edge = c.coat.Darker(0.4);
    svg.Draw(Path::RoundedPolygon({{33, 44 + bob}, {67, 44 + bob}, {74, 84}, {26, 84}}, 8), Shaded(svg, c.coat, edge));
    svg.Rect(52, 46 + bob, 7, 32, 3, Style::Fill(c.trim));
    svg.Rect(28, 62, 44, 7, 2, Style::Fill(Palette::CHARCOAL));
    svg.Rect(51, 60.5, 10, 10, 2, Style::Fill(Palette::GOLD).Line(Palette::AMBER.Darker(0.3), 1.5));
    // The hem comes last, from 77 to 86, and covers the coat's bottom edge at 84 and the end of
    // the trim strip.
    svg.Rect(24, 77, 52, 9, 4.5, Style::Fill(c.trim).Line(c.trim.Darker(0.18), 1.6));
}

void SantaHeadAt(Svg& svg, const Costume& c, Point at) {
    // The head is written in the coordinates it has when at is {52, 30}; o is the shift from there
    // and p applies it to a point. Shapes that take bare numbers, such as the brim, must add o.x
    // and o.y themselves.
    const Point o = at - Point{52, 30};
    auto p = [&](double x, double y) { return o + Point{x, y}; };
    // Hat first: its tip flops backwards (left), away from the walking direction.
    Path hat;
    hat.M(p(38, 18)).Q(p(40, 2), p(56, 2)).Q(p(66, 4), p(66, 18)).Z();
    svg.Draw(hat, Shaded(svg, c.coat, c.coat.Darker(0.4)));
    Path tail;
    tail.M(p(42, 6)).Q(p(32, 2), p(26, 12)).L(p(34, 14)).Z();
    svg.Draw(tail, Shaded(svg, c.coat, c.coat.Darker(0.4)));
    svg.Circle(p(25, 13), 5, Style::Fill(c.trim).Line(c.trim.Darker(0.2), 1.5));
    svg.Circle(p(53, 31), 13, Style::Fill(Palette::SKIN).Line(Palette::SKIN.Darker(0.35), 1.8));
    Puffs(svg, {{p(44, 38), 7}, {p(52, 44), 8.5}, {p(61, 39), 7}, {p(48, 46), 6}, {p(57, 46), 6}}, Palette::SNOW.Svg(),
          Palette::SKY.Darker(0.1));
    svg.Ellipse(p(56, 36), 7, 3.4, Style::Fill(Palette::SNOW).Line(Palette::SKY.Darker(0.1), 1.2));
    svg.Circle(p(61, 33), 3.2, Style::Fill(Palette::BLUSH).Line(Palette::ROSE, 1));
    Eye(svg, p(57, 28), 2.2, 1);
    svg.Draw(Path().M(p(54, 24)).Q(p(57, 22.5), p(60, 24)), Style::Stroke(Palette::SNOW, 2));
    // The brim spans y 15 to 22.5 and is drawn last, because it covers the seam at 18 where the
    // hat's lower edge meets the top of the face.
    svg.Rect(o.x + 36, o.y + 15, 32, 7.5, 3.75, Style::Fill(c.trim).Line(c.trim.Darker(0.2), 1.5));
}

// The foot is 16 units below the hip and swing moves it sideways, so the leg slants while the hip
// stays. The shoe sits 3 units further right, which makes the toes point in the walking direction.
void Boot(Svg& svg, const Costume& c, Point hip, double swing) {
    const Point foot = hip + Point{swing, 16};
    Capsule(svg, hip, foot, 9, c.coat.Darker(0.15), c.coat.Darker(0.45));
    svg.Ellipse(foot + Point{3, 3}, 8, 4.5, Style::Fill(c.boot).Line(c.boot.Darker(0.3), 1.5));
}

// The shaft starts at the origin and runs along x, so a caller can put the origin in the hand and
// turn the cane about the grip.
void CandyCane(Svg& svg) {
    Path cane;
    cane.M({0, 0}).L({34, 0}).Q({44, 0}, {44, -8}).Q({44, -15}, {37, -15});
    svg.Draw(cane, Style::Stroke(Palette::CRIMSON.Darker(0.3), 10));
    svg.Draw(cane, Style::Stroke(Palette::SNOW, 7));
    svg.Draw(cane, Style::Stroke(Palette::RED, 7).Butt().Dash(4, 4));
}

// width is half the angle of the base, in degrees: 9 gives a ray whose foot spans 18 degrees of
// the inner circle.
void Ray(Svg& svg, double angle, double inner, double outer, double width) {
    const Point c{50, 50};
    svg.Draw(Path::Polygon({c + Point::Polar(inner, angle - width), c + Point::Polar(outer, angle),
                            c + Point::Polar(inner, angle + width)}),
             Style::Fill(svg.Linear({{0, Palette::CREAM}, {1, Palette::GOLD}})).Line(Palette::ORANGE, 1.6));
}

}  // namespace

// Santa is drawn a little larger than the box and shrunk onto a line just above its bottom edge,
// so the hat and the swung cane stay inside and the feet stand a hair above the scene's pivot
// without being cut by the edge.
const std::string SANTA_FIT = Svg::Translate(50, 97.5) + Svg::Scale(0.84) + Svg::Translate(-50, -100);
// The cane at arm's length must still end inside the box when it strikes forward.
constexpr double CANE_SCALE = 0.75;

void SantaRun(Svg& svg, int costume, int frame) {
    // The rightmost step applies first, so y becomes 97.5 + 0.84 * (y - 100). The shoe's lowest
    // edge, 101.5 before its outline, lands at about 98.8, inside the box.
    svg.Begin(SANTA_FIT);
    const Costume& c = CostumeOf(costume);
    // Four frames make one stride. Swing runs 0, 9, 0, -9 and bob -2, 0, -2, 0, so the body is
    // highest while the legs pass each other. Frames 0 and 2 show the same pose.
    const double phase = frame * M_PI / 2;
    const double swing = std::sin(phase) * 9;
    const double bob = -std::abs(std::cos(phase)) * 2;
    svg.Ellipse({50, 97}, 24, 3, Style::Fill(Palette::INK.WithAlpha(50)));
    // The boots get no bob, which keeps the feet on the ground while the body rises. This leg and
    // the arm after it are drawn before the body and so lie behind it.
    Boot(svg, c, {44, 78}, -swing);
    Capsule(svg, {40, 52 + bob}, {34 - swing * 0.8, 64 + bob}, 8, c.coat.Darker(0.2), c.coat.Darker(0.45));
    svg.Circle({34 - swing * 0.8, 65 + bob}, 5, Style::Fill(c.mitten).Line(c.mitten.Darker(0.3), 1.5));
    Boot(svg, c, {56, 78}, swing);
    // The group carries the bob for body and head, so SantaBody gets 0; passing bob as well would
    // count it twice. The arms lie outside the group and add bob to their own points.
    svg.Begin(Svg::Translate(0, bob));
    SantaBody(svg, c, 0);
    SantaHeadAt(svg, c, {52, 30});
    svg.End();
    Capsule(svg, {58, 52 + bob}, {68 + swing * 0.8, 62 + bob}, 8, c.coat, c.coat.Darker(0.45));
    svg.Circle({69 + swing * 0.8, 63 + bob}, 5, Style::Fill(c.mitten).Line(c.mitten.Darker(0.3), 1.5));
    svg.End();
}

void SantaAttack(Svg& svg, int costume, int frame) {
    svg.Begin(SANTA_FIT);
    const Costume& c = CostumeOf(costume);
    // One angle and one hand position for each frame: the cane points back over the shoulder, then
    // almost straight up, then forward and slightly down. The two tables must keep the same length
    // as the % 3 below.
    static constexpr double CANE[] = {-150, -85, 15};
    static constexpr Point HANDS[] = {{54, 34}, {62, 30}, {66, 58}};
    const double angle = CANE[frame % 3];
    const Point hand = HANDS[frame % 3];
    svg.Ellipse({50, 97}, 24, 3, Style::Fill(Palette::INK.WithAlpha(50)));
    Boot(svg, c, {42, 78}, -5);
    Boot(svg, c, {58, 78}, 6);
    SantaBody(svg, c, 0);
    SantaHeadAt(svg, c, {52, 30});
    // The cane is scaled, then turned about its grip, then carried to the hand. Arm and mitten
    // follow after it, so the mitten covers the end of the shaft and seems to hold it.
    svg.Begin(Svg::Translate(hand) + Svg::Rotate(angle) + Svg::Scale(CANE_SCALE));
    CandyCane(svg);
    svg.End();
    Capsule(svg, {58, 52}, hand, 8, c.coat, c.coat.Darker(0.45));
    svg.Circle(hand, 5.5, Style::Fill(c.mitten).Line(c.mitten.Darker(0.3), 1.5));
    // The sparkle and the three short strokes belong to the striking frame alone.
    if (frame % 3 == 2) {
        svg.Begin(Svg::Place({90, 88}, 22));
        PropArt::Sparkle(svg, Palette::GOLD);
        svg.End();
        for (double a : {-60.0, -20.0, 20.0}) {
            svg.Line(Point{88, 90} + Point::Polar(10, a), Point{88, 90} + Point::Polar(16, a),
                     Style::Stroke(Palette::SNOW, 2.5));
        }
    }
    svg.End();
}

void SantaHead(Svg& svg, int costume) {
    // The point {46, 25}, near the middle of head and hat, goes to the centre of the box and
    // everything grows 1.7 times around it. The bobble's left edge at 20 then lands at 50 - 1.7 *
    // 26 = 5.8, still inside.
    svg.Begin(Svg::Translate(50, 50) + Svg::Scale(1.7) + Svg::Translate(-46, -25));
    SantaHeadAt(svg, CostumeOf(costume), {52, 30});
    svg.End();
}

void Penguin(Svg& svg, int frame) {
    // A negative angle spreads the wings and a positive one folds them in behind the body. At -45
    // the right wing's centre is at about (82, 60), at 70 at about (59, 55).
    static constexpr double WING[] = {-45, 70, 25, -10};
    const double wing = WING[frame % 4];
    const bool attack = frame % 4 == 1;
    const Colour navy = Palette::NIGHT.Lighter(0.1);
    const Colour edge = Palette::NIGHT.Darker(0.3);
    for (double side : {-1.0, 1.0}) {
        // The turn applies before the mirroring, so one angle moves both wings symmetrically. They
        // are drawn before the body, which hides their shoulders.
        svg.Begin(Svg::Translate(50 + side * 22, 50) + Svg::Scale(side, 1) + Svg::Rotate(wing));
        svg.Ellipse({0, 14}, 7, 17, Shaded(svg, navy, edge));
        svg.End();
    }
    for (double side : {-1.0, 1.0}) {
        svg.Ellipse({50 + side * 10, 92}, 9, 4.5, Style::Fill(Palette::ORANGE).Line(Palette::AMBER.Darker(0.3), 1.6));
    }
    svg.Ellipse({50, 57}, 26, 34, Shaded(svg, navy, edge));
    svg.Ellipse({50, 64}, 18, 25, Style::Fill(svg.Linear({{0, Palette::SNOW}, {1, Palette::FROST}})));
    svg.Rect(28, 49, 44, 7, 3.5, Style::Fill(Palette::RED).Line(Palette::CRIMSON, 1.5));
    svg.Draw(Path::RoundedPolygon({{60, 53}, {68, 53}, {70, 68}, {62, 68}}, 2),
             Style::Fill(Palette::RED).Line(Palette::CRIMSON, 1.5));
    // In the attack frame the brows slant down towards the beak, the eyes shrink from 4.2 to 3.6,
    // and a second triangle below the first opens the beak.
    if (attack) {
        svg.Draw(Path().M({36, 32}).L({46, 36}), Style::Stroke(Palette::SNOW, 2.4));
        svg.Draw(Path().M({64, 32}).L({54, 36}), Style::Stroke(Palette::SNOW, 2.4));
        Eye(svg, {42, 40}, 3.6);
        Eye(svg, {58, 40}, 3.6);
        svg.Draw(Path::Polygon({{43, 44}, {57, 44}, {50, 49}}),
                 Style::Fill(Palette::ORANGE).Line(Palette::AMBER.Darker(0.3), 1.2));
        svg.Draw(Path::Polygon({{45, 50}, {55, 50}, {50, 54}}),
                 Style::Fill(Palette::AMBER).Line(Palette::AMBER.Darker(0.3), 1.2));
    } else {
        Eye(svg, {42, 39}, 4.2);
        Eye(svg, {58, 39}, 4.2);
        svg.Draw(Path::RoundedPolygon({{44, 44}, {56, 44}, {50, 51}}, 1.5),
                 Style::Fill(Palette::ORANGE).Line(Palette::AMBER.Darker(0.3), 1.2));
    }
    Blush(svg, {36, 46});
    Blush(svg, {64, 46});
    svg.Ellipse({40, 30}, 6, 2.5, Style::Fill(Palette::SNOW.WithAlpha(110)));
}

void SunFace(Svg& svg, int mood) {
    const Colour edge = Palette::AMBER.Darker(0.15);
    svg.Circle({50, 50}, 38,
               Style::Fill(svg.Radial({{0, Palette::CREAM}, {0.6, Palette::GOLD}, {1, Palette::ORANGE}}, 42, 38, 62))
                   .Line(edge, LINE));
    Blush(svg, {30, 60}, 6);
    Blush(svg, {70, 60}, 6);
    // The brows carry much of the mood. Mood 0 has none and shows arcs for closed eyes; in mood 1
    // the inner ends sit 2 units lower than the outer, and in the last mood 6 units lower.
    switch (mood % 3) {
        case 0:
            svg.Draw(Path().M({32, 46}).Q({38, 39}, {44, 46}), Style::Stroke(Palette::COCOA, 3));
            svg.Draw(Path().M({56, 46}).Q({62, 39}, {68, 46}), Style::Stroke(Palette::COCOA, 3));
            Smile(svg, {50, 62}, 9, Palette::COCOA);
            break;
        case 1:
            Eye(svg, {38, 45}, 5);
            Eye(svg, {62, 45}, 5);
            svg.Line({31, 36}, {44, 38}, Style::Stroke(Palette::COCOA, 2.6));
            svg.Line({69, 36}, {56, 38}, Style::Stroke(Palette::COCOA, 2.6));
            svg.Ellipse({50, 64}, 5, 4, Style::Fill(Palette::COCOA));
            break;
        default:
            for (double x : {38.0, 62.0}) {
                svg.Circle({x, 45}, 8, Style::Fill(Palette::RED.WithAlpha(170)));
                svg.Circle({x, 45}, 5, Style::Fill(Palette::SNOW).Line(Palette::FLAME, 1.5));
            }
            svg.Line({29, 33}, {45, 39}, Style::Stroke(Palette::COCOA, 3));
            svg.Line({71, 33}, {55, 39}, Style::Stroke(Palette::COCOA, 3));
            svg.Draw(Path().M({38, 60}).Q({50, 58}, {62, 60}).Q({58, 74}, {50, 74}).Q({42, 74}, {38, 60}).Z(),
                     Style::Fill(Palette::CRIMSON).Line(Palette::COCOA, 2));
            // The teeth must follow the mouth, since they lie on top of its upper edge.
            svg.Rect(43, 59, 14, 4, 1.5, Style::Fill(Palette::SNOW));
            break;
    }
    svg.Ellipse({36, 28}, 9, 4, Style::Fill(Palette::SNOW.WithAlpha(140)));
}

void SunRays(Svg& svg) {
    for (int i = 0; i < 16; ++i) {
        // Long and short rays take turns, 22.5 degrees apart. Their half-widths of 9 and 7 add up
        // to 16, which leaves a gap of 6.5 degrees between neighbours at the base.
        Ray(svg, i * 22.5, 30, i % 2 == 0 ? 49 : 41, i % 2 == 0 ? 9 : 7);
    }
    // With a radius of 32 the disc hides the straight feet of the rays, which stand on radius 30.
    svg.Circle({50, 50}, 32, Style::Fill(Palette::GOLD.Lighter(0.3)));
}

void SunBorder(Svg& svg) {
    std::vector<Point> wave;
    // Twelve waves round the circle, sampled every 3.75 degrees, give eight points to a wave, so
    // each crest at 43.2 and trough at 38.8 falls on a point.
    for (int i = 0; i < 96; ++i) {
        const double a = i * 360.0 / 96;
        wave.push_back(Point{50, 50} + Point::Polar(41 + 2.2 * std::sin(a * M_PI / 180 * 12), a));
    }
    svg.Draw(Path::Polygon(wave), Style::Stroke(Palette::ORANGE.WithAlpha(220), 3.4));
    for (int i = 0; i < 12; ++i) {
        // The dots reach out to 45.5 + 1.8 = 47.3. The offset of 15 degrees puts them where the
        // wave crosses its middle radius of 41, clear of the crests.
        svg.Circle(Point{50, 50} + Point::Polar(45.5, i * 30.0 + 15), 1.8, Style::Fill(Palette::CREAM));
    }
}

void Sunglasses(Svg& svg) {
    const Style lens = Style::Fill(svg.Linear({{0, Palette::CHARCOAL.Lighter(0.15)}, {1, Palette::NIGHT.Darker(0.4)}}))
                           .Line(Palette::INK.Darker(0.5), 2);
    // The bridge comes before the lenses, which cover both of its ends.
    svg.Draw(Path().M({36, 44}).Q({50, 40}, {64, 44}), Style::Stroke(Palette::INK.Darker(0.5), 3));
    svg.Draw(Path::RoundedPolygon({{14, 40}, {46, 40}, {44, 56}, {30, 62}, {17, 56}}, 6), lens);
    svg.Draw(Path::RoundedPolygon({{54, 40}, {86, 40}, {83, 56}, {70, 62}, {56, 56}}, 6), lens);
    // Both glints sit 5 units inside the left edge of their lens, not mirrored, as light from one
    // side would fall.
    svg.Line({19, 45}, {26, 45}, Style::Stroke(Palette::SNOW.WithAlpha(200), 2.5));
    svg.Line({59, 45}, {66, 45}, Style::Stroke(Palette::SNOW.WithAlpha(200), 2.5));
}

void Bird(Svg& svg, int frame) {
    // The wing reaches backwards from the shoulder, so a negative angle lowers its tip and a
    // positive one raises it. BOB answers it: the body is 1.5 higher with the wing down in frame 0
    // and 1.5 lower with it up in frame 2.
    static constexpr double WING[] = {-55, -12, 30, -5};
    static constexpr double BOB[] = {-1.5, 0, 1.5, 0.5};
    const Colour body = Palette::SKY;
    const Colour edge = Palette::DEEP.Darker(0.2);
    svg.Begin(Svg::Translate(0, BOB[frame % 4]));
    svg.Draw(Path::RoundedPolygon({{28, 48}, {8, 40}, {12, 52}, {6, 60}, {28, 58}}, 3),
             Shaded(svg, body.Darker(0.1), edge));
    svg.Circle({48, 52}, 24, Shaded(svg, body, edge));
    svg.Ellipse({55, 61}, 15, 12, Style::Fill(Palette::SNOW));
    svg.Draw(Path::RoundedPolygon({{69, 44}, {82, 49}, {69, 54}}, 1.5),
             Style::Fill(Palette::ORANGE).Line(Palette::AMBER.Darker(0.3), 1.4));
    Eye(svg, {61, 44}, 3.4, 1);
    Blush(svg, {63, 53}, 3.6);
    // A red knitted hat against the cold.
    svg.Draw(Path().M({34, 34}).Q({46, 18}, {62, 32}).Z(), Style::Fill(Palette::RED).Line(Palette::CRIMSON, 1.6));
    svg.Rect(32, 31, 32, 5, 2.5, Style::Fill(Palette::SNOW).Line(Palette::SKY.Darker(0.2), 1));
    svg.Circle({46, 20}, 3.5, Style::Fill(Palette::SNOW).Line(Palette::SKY.Darker(0.2), 1));
    svg.Begin(Svg::Translate(40, 50) + Svg::Rotate(WING[frame % 4]));
    svg.Ellipse({-8, 0}, 15, 8, Shaded(svg, body.Darker(0.12), edge));
    svg.End();
    svg.Line({46, 76}, {44, 82}, Style::Stroke(Palette::AMBER, 2.2));
    svg.Line({54, 76}, {54, 82}, Style::Stroke(Palette::AMBER, 2.2));
    svg.End();
}

void Chicken(Svg& svg, int frame) {
    const double phase = frame * M_PI / 2;
    const double step = std::sin(phase) * 8;
    const double bob = -std::abs(std::cos(phase)) * 2;
    const Colour edge = Palette::AMBER.Darker(0.35);
    // The legs stay outside the bobbing group, so the feet keep to the ground. They start at y 72,
    // behind a body whose lower edge is at 79, or 77 when lifted, so no gap opens. In frames 0 and
    // 2 both legs fall on one line.
    for (double s : {-step, step}) {
        svg.Line({44, 72}, {44 + s, 88}, Style::Stroke(Palette::AMBER, 3));
        svg.Draw(Path::Polyline({{38 + s, 90}, {44 + s, 88}, {50 + s, 90}}), Style::Stroke(Palette::AMBER, 2.5));
    }
    svg.Begin(Svg::Translate(0, bob));
    Puffs(svg, {{{22, 44}, 7}, {{18, 52}, 7}, {{22, 60}, 6}}, Palette::CREAM.Svg(), edge);
    svg.Ellipse({44, 58}, 26, 21, Shaded(svg, Palette::SNOW, edge));
    svg.Circle({64, 36}, 14, Shaded(svg, Palette::SNOW, edge));
    Puffs(svg, {{{58, 22}, 4.5}, {{64, 20}, 5}, {{70, 22}, 4.5}}, Palette::RED.Svg(), Palette::CRIMSON);
    svg.Draw(Path::RoundedPolygon({{75, 34}, {86, 38}, {75, 42}}, 1.5),
             Style::Fill(Palette::ORANGE).Line(Palette::AMBER.Darker(0.3), 1.4));
    svg.Draw(Path::Drop({76, 42}, 6, 8), Style::Fill(Palette::RED).Line(Palette::CRIMSON, 1.2));
    Eye(svg, {68, 33}, 2.8, 1);
    Blush(svg, {69, 41}, 3.2);
    svg.Rect(50, 44, 22, 7, 3.5, Style::Fill(Palette::OCEAN).Line(Palette::DEEP, 1.5));
    svg.Draw(Path::RoundedPolygon({{52, 48}, {58, 48}, {54, 62}, {48, 60}}, 2),
             Style::Fill(Palette::OCEAN).Line(Palette::DEEP, 1.5));
    // The wing's upper edge moves with the stride, by at most 2.4 units either way.
    svg.Draw(Path().M({30, 56}).Q({40, 50 + step * 0.3}, {52, 58}).Q({42, 70}, {30, 56}).Z(),
             Style::Fill(Palette::CREAM).Line(edge, 1.6));
    svg.End();
}

void Citrus(Svg& svg, int frame) {
    static constexpr double HOP[] = {0, -7, -11, -5};
    static constexpr double SQUASH[] = {0.9, 1.04, 1.0, 1.02};
    const double hop = HOP[frame % 4];
    const double squash = SQUASH[frame % 4];
    // The shadow lies outside the hopping group and stays on the ground; its half-width goes from
    // 20 at rest to 26.6 at the top of the hop.
    svg.Ellipse({50, 96}, 20 - hop * 0.6, 3, Style::Fill(Palette::INK.WithAlpha(45)));
    // What is lost in height is added in width: squash 0.9 gives a width of 1.1, which keeps the
    // area nearly the same. The scaling works about {50, 92}, so the feet do not slide as the body
    // is squashed.
    svg.Begin(Svg::Translate(50, 92 + hop) + Svg::Scale(2 - squash, squash) + Svg::Translate(-50, -92));
    svg.Ellipse({40, 89}, 7, 4, Style::Fill(Palette::AMBER).Line(Palette::AMBER.Darker(0.3), 1.5));
    svg.Ellipse({60, 89}, 7, 4, Style::Fill(Palette::AMBER).Line(Palette::AMBER.Darker(0.3), 1.5));
    svg.Circle({50, 58}, 30,
               Style::Fill(svg.Radial({{0, Palette::GOLD}, {1, Palette::ORANGE}}, 40, 40, 70))
                   .Line(Palette::AMBER.Darker(0.3), LINE));
    for (Point p : {Point{34, 50}, Point{40, 70}, Point{56, 76}, Point{30, 64}, Point{46, 38}}) {
        svg.Circle(p, 1.2, Style::Fill(Palette::AMBER));
    }
    svg.Rect(48, 24, 4, 8, 2, Style::Fill(Palette::COCOA));
    svg.Begin(Svg::Place({60, 24}, 20, 20));
    PropArt::Leaf(svg, Palette::GREEN);
    svg.End();
    // Earmuffs.
    svg.Draw(Path().M({22, 52}).Q({24, 24}, {50, 24}).Q({76, 24}, {78, 52}), Style::Stroke(Palette::VIOLET, 3.2));
    Puffs(svg, {{{22, 54}, 7}}, Palette::PINK.Svg(), Palette::ROSE);
    Puffs(svg, {{{78, 54}, 7}}, Palette::PINK.Svg(), Palette::ROSE);
    Eye(svg, {56, 54}, 3.4, 1);
    Eye(svg, {68, 54}, 3.4, 1);
    Blush(svg, {52, 64});
    Blush(svg, {72, 64});
    Smile(svg, {62, 64}, 4);
    svg.Ellipse({38, 42}, 7, 3.5, Style::Fill(Palette::SNOW.WithAlpha(150)));
    svg.End();
}

void Cloud(Svg& svg, int frame) {
    static constexpr double BOB[] = {0, -2, -3, -1};
    const double bob = BOB[frame % 4];
    const Colour edge = Palette::SKY.Darker(0.2);
    for (int i = 0; i < 3; ++i) {
        // The flakes sink 6 units a frame and start 9 apart, wrapping after 24. Frame 4 therefore
        // repeats the heights of frame 0, and the middle flake jumps back to the top in frame 3,
        // from 27 to 3.
        const double fall = std::fmod(frame * 6.0 + i * 9.0, 24.0);
        svg.Begin(Svg::Place({34 + i * 16.0, 72 + fall}, 9, frame * 15.0));
        PropArt::Snowflake(svg, Palette::SNOW, Palette::SKY.Darker(0.2));
        svg.End();
    }
    // The cloud is drawn after the flakes and covers them where they overlap.
    svg.Begin(Svg::Translate(0, bob));
    Puffs(svg, {{{28, 58}, 15}, {{46, 46}, 20}, {{66, 48}, 16}, {{78, 60}, 12}, {{52, 62}, 15}},
          svg.Linear({{0, Palette::SNOW}, {1, Palette::FROST}}), edge);
    // Looks left, towards where it travels when unmirrored.
    Eye(svg, {36, 54}, 3.4, -1);
    Eye(svg, {50, 54}, 3.4, -1);
    Blush(svg, {30, 62});
    Blush(svg, {56, 62});
    Smile(svg, {43, 62}, 4);
    svg.End();
}

void Icecream(Svg& svg, int frame) {
    static constexpr double HOP[] = {0, -5, -8, -3};
    static constexpr double TILT[] = {0, -4, 0, 4};
    const double hop = HOP[frame % 4];
    // A little smaller than the box, so the cherry's stem stays inside at the top of a hop.
    svg.Begin(Svg::Translate(50, 99) + Svg::Scale(0.88) + Svg::Translate(-50, -99));
    svg.Ellipse({50, 97}, 14, 2.5, Style::Fill(Palette::INK.WithAlpha(45)));
    // The hop and the tilt work about a point near the cone's tip, while the shadow outside this
    // group stays still. In frame 2 the stem's top rises from 3 to -5, which the outer group
    // brings to about 7.5.
    svg.Begin(Svg::Translate(50, 90 + hop) + Svg::Rotate(TILT[frame % 4]) + Svg::Translate(-50, -90));
    const Colour cone = Palette::ORANGE.Mix(Palette::BROWN, 0.35);
    svg.Draw(Path::RoundedPolygon({{32, 56}, {68, 56}, {50, 94}}, 3), Shaded(svg, cone, Palette::COCOA));
    for (double t : {0.25, 0.5, 0.75}) {
        svg.Line({32 + 36 * t, 56}, {50 + 18 * t * 0.3, 88}, Style::Stroke(Palette::COCOA.WithAlpha(140), 1.4));
        // The cross lines shorten with the cone: at t 0.5 the line runs from 42 to 58 at y 71,
        // where the cone's sides are at about 39 and 61.
        svg.Line({36 + 12 * t, 56 + 30 * t}, {64 - 12 * t, 56 + 30 * t},
                 Style::Stroke(Palette::COCOA.WithAlpha(140), 1.4));
    }
    // The three small puffs at the scoop's lower edge hide the flat rim of the cone at y 56.
    Puffs(svg, {{{50, 48}, 18}, {{36, 56}, 6}, {{50, 58}, 6}, {{64, 56}, 6}}, Palette::MINT.Svg(),
          Palette::GREEN.Darker(0.2));
    svg.Circle({50, 30}, 15, Shaded(svg, Palette::PINK, Palette::ROSE.Darker(0.2)));
    svg.Circle({56, 14}, 5, Style::Fill(Palette::RED).Line(Palette::CRIMSON, 1.5));
    svg.Draw(Path().M({56, 10}).Q({58, 4}, {64, 3}), Style::Stroke(Palette::PINE, 1.5));
    for (Point p : {Point{42, 26}, Point{56, 24}, Point{50, 36}}) {
        svg.Rect(p.x, p.y, 3.5, 1.6, 0.8, Style::Fill(Palette::GOLD));
    }
    Eye(svg, {40, 48}, 3.2, -1);
    Eye(svg, {54, 48}, 3.2, -1);
    Blush(svg, {36, 55});
    Blush(svg, {58, 55});
    Smile(svg, {47, 55}, 3.5);
    svg.End();
    svg.End();
}

void Snowman(Svg& svg, int frame) {
    static constexpr double ARM[] = {-30, -10, 10, -10};
    static constexpr double LEAN[] = {-3, 0, 3, 0};
    const Colour edge = Palette::SKY.Darker(0.25);
    svg.Ellipse({48, 95}, 24, 3, Style::Fill(Palette::INK.WithAlpha(45)));
    // The figure leans about a point at its base, so it rocks without sliding. Frames 1 and 3 are
    // the same upright pose.
    svg.Begin(Svg::Translate(48, 94) + Svg::Rotate(LEAN[frame % 4]) + Svg::Translate(-48, -94));
    const double arm = ARM[frame % 4];
    for (double side : {-1.0, 1.0}) {
        // The left arm turns the other way and by 0.6 as much, so one arm rises while the other
        // sinks: at -30 the left one gets 18 before mirroring. Both shoulders lie inside the lower
        // ball, which is drawn later and hides them.
        svg.Begin(Svg::Translate(48 + side * 14, 58) + Svg::Scale(side, 1) + Svg::Rotate(arm * (side > 0 ? 1 : -0.6)));
        svg.Draw(Path::Polyline({{0, 0}, {18, -10}, {24, -18}}), Style::Stroke(Palette::COCOA, 2.6));
        svg.Line({18, -10}, {24, -6}, Style::Stroke(Palette::COCOA, 2.2));
        svg.End();
    }
    const std::string snow = svg.Radial({{0, Palette::SNOW}, {1, Palette::FROST.Darker(0.05)}}, 40, 35, 65);
    svg.Circle({48, 72}, 22, Style::Fill(snow).Line(edge, LINE));
    svg.Circle({50, 40}, 16, Style::Fill(snow).Line(edge, LINE));
    for (double y : {64.0, 74.0}) {
        svg.Circle({50, y}, 2.2, Style::Fill(Palette::CHARCOAL));
    }
    svg.Rect(34, 50, 32, 7, 3.5, Style::Fill(Palette::RED).Line(Palette::CRIMSON, 1.5));
    svg.Draw(Path::RoundedPolygon({{36, 54}, {43, 54}, {40, 70}, {33, 68}}, 2),
             Style::Fill(Palette::RED).Line(Palette::CRIMSON, 1.5));
    svg.Draw(Path::Polygon({{56, 40}, {74, 43}, {56, 45}}),
             Style::Fill(Palette::ORANGE).Line(Palette::AMBER.Darker(0.3), 1.2));
    svg.Circle({52, 35}, 2.4, Style::Fill(Palette::CHARCOAL));
    svg.Circle({61, 35}, 2.4, Style::Fill(Palette::CHARCOAL));
    Blush(svg, {47, 44}, 3.5);
    Blush(svg, {64, 44}, 3.5);
    svg.Draw(Path().M({52, 48}).Q({58, 51}, {63, 47}), Style::Stroke(Palette::CHARCOAL, 1.6));
    svg.Rect(34, 25, 32, 5, 2, Style::Fill(Palette::CHARCOAL).Line(Palette::INK.Darker(0.4), 1.2));
    svg.Rect(39, 8, 22, 19, 3, Style::Fill(Palette::CHARCOAL).Line(Palette::INK.Darker(0.4), 1.2));
    svg.Rect(39, 19, 22, 4, 0, Style::Fill(Palette::RED));
    svg.End();
}

namespace {

// Under the bank in front of the bear's hole: anything lower is hidden, so it is not drawn.
constexpr double WATER_FLOOR = 96;

// An ellipse with everything below `floor` cut off flat (nothing when it lies wholly below).
void CappedEllipse(Svg& svg, Point c, double rx, double ry, double floor, const Style& style) {
    if (c.y + ry <= floor) {
        svg.Ellipse(c, rx, ry, style);
        return;
    }
    if (c.y - ry >= floor) {
        return;
    }
    // t is the height of the cut as a share of ry, between -1 and 1, and dx is half the width
    // there. For the bear's body in frame 3 the floor is 82, so t is 0.3 and dx about 24.8.
    const double t = (floor - c.y) / ry;
    const double dx = rx * std::sqrt(1 - t * t);
    // The arc runs from the left end of the cut over the top to the right end, and Z closes it
    // with the flat edge. Above half height the smaller arc is the right one; with t over 0 more
    // than half the ellipse remains, so the large arc is needed.
    svg.Draw(Path().M({c.x - dx, floor}).A(rx, ry, 0, t > 0, true, {c.x + dx, floor}).Z(), style);
}

}  // namespace

void Bear(Svg& svg, int frame) {
    static constexpr double RISE[] = {76, 46, 30, 14, 0};
    // The last pose holds for later frames instead of starting over, since the bear comes up once.
    // The values are how far it is still sunk.
    const double rise = RISE[std::min(frame, 4)];
    const Colour fur = Palette::SNOW;
    const Colour edge = Palette::SKY.Darker(0.3);
    // Snow bank behind the hole, then the open water.
    svg.Ellipse({50, 82}, 48, 16, Style::Fill(Palette::FROST).Line(edge, LINE));
    svg.Ellipse({50, 80}, 34, 9, Style::Fill(svg.Linear({{0, Palette::DEEP}, {1, Palette::OCEAN}})));

    // Whatever is still under water ends at the bank's hidden floor, not below the picture.
    const double floor = WATER_FLOOR - rise;
    // The floor is taken in the bear's own coordinates, which the group below shifts by rise. Face
    // and ears are drawn whole or not at all: frame 1 has a floor of 50, so the ears show and the
    // face does not. Frame 0 has a floor of 20, and nothing of the bear is drawn.
    const bool faceUp = 54 < floor;
    svg.Begin(Svg::Translate(0, rise));
    CappedEllipse(svg, {50, 76}, 26, 20, floor, Style::Fill(fur).Line(edge, LINE));
    if (28 < floor) {
        Puffs(svg, {{{34, 22}, 6}, {{66, 22}, 6}}, fur.Svg(), edge);
        svg.Circle({34, 22}, 3, Style::Fill(Palette::PINK));
        svg.Circle({66, 22}, 3, Style::Fill(Palette::PINK));
    }
    CappedEllipse(svg, {50, 40}, 20, 20, floor,
                  Style::Fill(svg.Radial({{0, Palette::SNOW}, {1, Palette::FROST}}, 45, 35, 70)).Line(edge, LINE));
    if (faceUp) {
        svg.Ellipse({50, 48}, 9, 7, Style::Fill(Palette::CREAM).Line(edge, 1.4));
        svg.Ellipse({50, 45}, 3.6, 2.6, Style::Fill(Palette::CHARCOAL));
        Eye(svg, {42, 37}, 2.8);
        Eye(svg, {58, 37}, 2.8);
        Blush(svg, {37, 46});
        Blush(svg, {63, 46});
        svg.Draw(Path().M({46, 51}).Q({50, 54}, {54, 51}), Style::Stroke(Palette::CHARCOAL, 1.4));
    }
    if (frame >= 3) {
        svg.Ellipse({28, 66}, 8, 6, Style::Fill(fur).Line(edge, LINE));
        const double wave = frame >= 4 ? -24 : 0;
        svg.Begin(Svg::Translate(72, 66) + Svg::Rotate(wave));
        // The waving paw is longer and its centre lies 8 units above the pivot, so the turn of -24
        // tips it towards the head. In frame 3 it is a plain paw resting at the rim.
        svg.Ellipse({0, wave < 0 ? -8.0 : 0.0}, 7, wave < 0 ? 10 : 6, Style::Fill(fur).Line(edge, LINE));
        svg.End();
    }
    svg.End();

    // The near half of the hole and the bank in front hide whatever is still under water.
    Path front;
    // This arc takes the lower half of the hole's ellipse, so the shape covers everything below
    // the near rim. It must come after the bear, whose flat cut at 96 lies beneath it.
    front.M({0, 80}).L({16, 80}).A(34, 9, 0, false, false, {84, 80}).L({100, 80}).L({100, 100}).L({0, 100}).Z();
    // Filled without an outline, which would also run along the sides of the picture; the two
    // curved edges are stroked separately.
    svg.Draw(front, Style::Fill(Palette::FROST));
    svg.Draw(Path().M({16, 80}).A(34, 9, 0, false, false, {84, 80}), Style::Stroke(edge, LINE));
    svg.Draw(Path().M({2, 82}).A(48, 16, 0, false, false, {98, 82}), Style::Stroke(edge, LINE));
    svg.Draw(Path().M({22, 84}).A(28, 6, 0, false, false, {78, 84}), Style::Stroke(Palette::SNOW, 2.5));
}

}  // namespace CharacterArt
