/*
 * Draws a level's ice block as layered vector shapes, from whole to burst. A stage number becomes
 * either a melt amount from 0 to 1 or the shattered picture. Both start from the design's outline,
 * deformed by the melt and standing on the base line, and place their details relative to its
 * bounding box, so these follow the block as it shrinks. Random details come from generators
 * seeded by the level plus a separate offset for each kind, so successive stages show the same
 * block and changing one kind leaves the others alone.
 */
#include "IceArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Palette.h"
#include "PropArt.h"
#include "Rng.h"

namespace {

constexpr double CX = IceArt::SIZE / 2.0;
constexpr int CRACKS = 6;
constexpr int TRAILS = 4;
// Nothing is drawn closer than this to the picture's edge, so the puddle and the flying shards
// never end in a straight cut.
constexpr double MARGIN = 10;
// With SIZE 512 this is 256 - 10 = 246.
constexpr double WIDEST = CX - MARGIN;  // half width of the widest thing on the base line

struct Box {
    double left, top, width, height;
    Point At(double u, double v) const { return {left + u * width, top + v * height}; }
    Point Centre() const { return At(0.5, 0.5); }
};

// Expects at least one point, since an empty list would give a negative size. The outlines passed
// in have four corners or more.
Box Bounds(const std::vector<Point>& points) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (Point p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The outline after melting: sagging top, spreading foot, a lean of its own, shrunk onto the base line.
std::vector<Point> MeltedOutline(const IceDesign& d, double melt) {
    // Seeded afresh on each call, so the block leans the same way at every stage and only the
    // amount grows with melt.
    Rng rng(d.seed);
    const double lean = rng.Range(-14.0, 14.0) * melt;
    const double scale = 1.0 - 0.42 * melt;
    std::vector<Point> points;
    for (Point p : d.Outline()) {
        // 0 at the foot and 1 at the top, so the foot spreads while the top sags and leans. For
        // the 340 x 330 cube at melt 1, the foot becomes 340 * 1.12 * 0.58 = 221 wide and the top
        // stands 330 * 0.86 * 0.58 = 165 high.
        const double up = -p.y / d.Height();
        Point q{p.x * (1 + 0.12 * melt * (1 - up)), p.y * (1 - 0.14 * melt * up)};
        q.x += lean * up;
        // Foot corners have y 0, so scaling about the base point keeps them on the base line.
        points.push_back(Point{CX, IceArt::BASE} + q * scale);
    }
    return points;
}

// The nearest point from which something of the given reach stays clear of the edge.
Point Inside(Point p, double reach) {
    const double lo = MARGIN + reach;
    const double hi = IceArt::SIZE - MARGIN - reach;
    // std::clamp requires low <= high, which fails once reach exceeds 246. The inner max then pins
    // the point to lo.
    return {std::clamp(p.x, lo, std::max(lo, hi)), std::clamp(p.y, lo, std::max(lo, hi))};
}

std::vector<Point> Scaled(const std::vector<Point>& points, Point centre, double k) {
    std::vector<Point> out;
    for (Point p : points) {
        out.push_back(centre + (p - centre) * k);
    }
    return out;
}

std::string BodyFill(Svg& svg, const IceDesign::Tint& t) {
    return svg.Linear({{0, t.light}, {0.5, t.body}, {1, t.deep}}, 35, 0, 65, 100);
}

// The soft shadow is drawn at every stage, the water only once melting has begun.
void Puddle(Svg& svg, const IceDesign::Tint& t, double halfWidth, double melt) {
    const Point c{CX, IceArt::BASE + 4};
    svg.Ellipse(c + Point{0, 6}, std::min(halfWidth + 14, WIDEST), 14 + 10 * melt,
                Style::Fill(t.deep.Darker(0.3).WithAlpha(50)));
    if (melt <= 0) {
        return;
    }
    // The 2 leaves room for half of the 3-wide outline. A melted cube would reach 110 + 20 + 120 =
    // 250 and is held at 244.
    const double rx = std::min(halfWidth + 20 + 120 * melt, WIDEST - 2);
    const double ry = 14 + 24 * melt;
    svg.Ellipse(c, rx, ry, Style::Fill(t.body.Mix(Palette::SKY, 0.3).WithAlpha(170)).Line(t.deep.WithAlpha(150), 3));
    svg.Ellipse(c + Point{-rx * 0.25, -ry * 0.25}, rx * 0.45, ry * 0.3, Style::Fill(Palette::SNOW.WithAlpha(120)));
}

// Positions are fractions of the box and radii follow the block's scale, so the bubbles shrink
// along with the ice.
void Bubbles(Svg& svg, const IceDesign& d, const Box& box, double scale) {
    Rng rng(d.seed + 3);
    for (int i = 0; i < 6; ++i) {
        const Point p = box.At(rng.Range(0.22, 0.8), rng.Range(0.3, 0.85));
        const double r = rng.Range(4.0, 9.0) * scale;
        svg.Circle(p, r, Style::Fill(Palette::SNOW.WithAlpha(70)).Line(Palette::SNOW.WithAlpha(200), 2));
    }
}

// Stroke widths follow the shorter side, so the highlights thin out as the block melts.
void Gloss(Svg& svg, const Box& box) {
    const double w = std::min(box.width, box.height);
    svg.Line(box.At(0.16, 0.5), box.At(0.3, 0.18), Style::Stroke(Palette::SNOW.WithAlpha(210), w * 0.06));
    svg.Line(box.At(0.3, 0.56), box.At(0.38, 0.38), Style::Stroke(Palette::SNOW.WithAlpha(170), w * 0.035));
}

// Cracks accumulate: stage k shows the first cracks of the same level-fixed list.
void Cracks(Svg& svg, const IceDesign& d, const Box& box, double melt) {
    // Floor matters below 0.12: melt 0 gives -0.79, which floors to -1 and shows no crack, whereas
    // a plain cast would round to 0 and show one. Melt 0.5 gives 2.5 and so 3 cracks; melt 1 gives
    // 5.8 and so all 6.
    const int visible = std::clamp(static_cast<int>(std::floor((melt - 0.12) * CRACKS * 1.1)) + 1, 0, CRACKS);
    Rng rng(d.seed + 11);
    for (int i = 0; i < CRACKS; ++i) {
        // Start near the outline, wander towards the middle.
        const double angle = rng.Range(0.0, 360.0);
        Point p = box.Centre() + Point{std::cos(angle * M_PI / 180) * box.width * 0.44,
                                       std::sin(angle * M_PI / 180) * box.height * 0.44};
        std::vector<Point> crack{p};
        for (int s = 0; s < 3; ++s) {
            // Each step covers 22 to 34 % of the distance left, so before the jitter three steps
            // cover about 53 to 71 % of the way and stop short of the centre.
            const Point toward = (box.Centre() - p) * rng.Range(0.22, 0.34);
            p = p + toward + Point{rng.Range(-14.0, 14.0), rng.Range(-14.0, 14.0)};
            crack.push_back(p);
        }
        if (i >= visible) {
            continue;
        }
        // The wide pale stroke goes first, leaving a light rim on both sides of the thin dark one.
        svg.Draw(Path::Polyline(crack), Style::Stroke(Palette::SNOW.WithAlpha(220), 5.5));
        svg.Draw(Path::Polyline(crack), Style::Stroke(d.tint.deep.Darker(0.25).WithAlpha(220), 2.2));
    }
}

// Water running down the front, and drops falling from the foot.
void Trails(Svg& svg, const IceDesign& d, const Box& box, double melt) {
    Rng rng(d.seed + 23);
    for (int i = 0; i < TRAILS; ++i) {
        const double u = rng.Range(0.28, 0.74);
        const double length = rng.Range(0.18, 0.34);
        // The trails start one after another, at melt 0.12, 0.32, 0.52 and 0.72.
        const double threshold = 0.12 + 0.2 * i;
        if (melt < threshold) {
            continue;
        }
        // A trail appears at 35 % of its length and is full 0.195 of melt later, so even the last
        // one, full at 0.915, is complete before melt 1.
        const double grown = std::min(1.0, (melt - threshold) / 0.3 + 0.35) * length;
        const Point a = box.At(u, 0.22);
        const Point b = box.At(u, 0.22 + grown);
        svg.Line(a, b, Style::Stroke(d.tint.deep.WithAlpha(90), 13));
        svg.Line(a, b, Style::Stroke(d.tint.light.WithAlpha(230), 8));
        svg.Circle(b + Point{0, 4}, 8, Style::Fill(d.tint.light).Line(d.tint.deep.WithAlpha(160), 2));
    }
    if (melt >= 0.3) {
        for (int side : {-1, 1}) {
            // The side's sign also moves the drops apart vertically: at melt 1 the left tip is at
            // y 376 and the right one at 396.
            const Point tip{CX + side * (box.width * 0.5 + 18), IceArt::BASE - 46 + side * 10 * melt};
            svg.Draw(Path::Drop(tip, 12, 20), Style::Fill(d.tint.body.WithAlpha(220)).Line(d.tint.deep, 2));
        }
    }
}

}  // namespace

// The enum value indexes the table unchecked, so a new kind needs its entry at the same position
// here and a larger modulus in IceDesign::ForLevel.
void IceArt::Inclusion(Svg& svg, IceDesign::Inclusion kind) {
    // In the order of IceDesign::Inclusion.
    static const std::function<void(Svg&)> DRAW[] = {
        PropArt::Fish,
        [](Svg& s) { PropArt::Star(s, Palette::GOLD); },
        [](Svg& s) { PropArt::Gem(s, Palette::VIOLET.Lighter(0.2)); },
        [](Svg& s) { PropArt::Snowflake(s, Palette::SNOW, Palette::OCEAN); },
        [](Svg& s) { PropArt::Heart(s, Palette::ROSE); },
        PropArt::Coin,
        PropArt::Berry,
        [](Svg& s) { PropArt::Leaf(s, Palette::GREEN); },
        [](Svg& s) { PropArt::Candy(s, Palette::ROSE); },
    };
    DRAW[static_cast<int>(kind)](svg);
}

void IceArt::Stage(Svg& svg, const IceDesign& design, int stage) {
    if (stage >= design.stages - 1) {
        Shattered(svg, design);
    } else {
        // With 5 stages, 0 to 3 give melt 0, 1/3, 2/3 and 1, and stage 4 shatters. Two stages
        // leave a single unmelted picture, and the test avoids dividing by zero.
        Melting(svg, design, design.stages > 2 ? double(stage) / (design.stages - 2) : 0.0);
    }
}

void IceArt::Melting(Svg& svg, const IceDesign& d, double melt) {
    const std::vector<Point> outline = MeltedOutline(d, melt);
    const Box box = Bounds(outline);
    // Same factor as in MeltedOutline; change both together or the bubbles no longer match the
    // block.
    const double scale = 1.0 - 0.42 * melt;
    const double radius = 20 + melt * 0.3 * std::min(box.width, box.height);
    const IceDesign::Tint& t = d.tint;

    Puddle(svg, t, box.width * 0.5, melt);
    svg.Draw(Path::RoundedPolygon(outline, radius), Style::Fill(BodyFill(svg, t)).Line(t.deep.Darker(0.25), 7));

    const double size = std::min(box.width, box.height) * 0.62;
    svg.Begin(Svg::Place(box.At(0.5, 0.52), size, -8), 0.88);
    Inclusion(svg, d.inclusion);
    svg.End();

    // Painted over the inclusion, so the thing looks frozen inside rather than stuck on the front.
    // The layer thins from alpha 110 to 50 as the ice melts.
    const std::vector<Point> inner = Scaled(outline, box.Centre() + Point{-4, -6}, 0.8);
    svg.Draw(Path::RoundedPolygon(inner, radius * 0.8),
             Style::Fill(t.light.WithAlpha(static_cast<std::uint8_t>(110 - 60 * melt))));
    svg.Draw(Path::RoundedPolygon(Scaled(outline, box.Centre() + Point{-3, -5}, 0.88), radius * 0.85),
             Style::Stroke(Palette::SNOW.WithAlpha(110), 5));

    Bubbles(svg, d, box, scale);
    Cracks(svg, d, box, melt);
    Trails(svg, d, box, melt);
    Gloss(svg, box);

    svg.Begin(Svg::Place(box.At(0.86, 0.08), 70 * (1 - 0.5 * melt)));
    PropArt::Sparkle(svg, Palette::SNOW);
    svg.End();
}

// Breaks a block frozen at melt 0.55 but lays the full-melt puddle under it. One generator serves
// the whole burst, so an added or removed draw changes everything drawn after it.
void IceArt::Shattered(Svg& svg, const IceDesign& d) {
    const IceDesign::Tint& t = d.tint;
    const std::vector<Point> outline = MeltedOutline(d, 0.55);
    const Box box = Bounds(outline);
    const Point centre = box.Centre();
    Puddle(svg, t, box.width * 0.5, 1.0);

    // Resample the outline at equal arc length so every shape breaks into the same number of wedges.
    std::vector<double> lengths{0};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // Running sums: entry e is where edge e starts and the last entry is the whole perimeter.
        // The modulo closes the outline.
        lengths.push_back(lengths.back() + (outline[(i + 1) % outline.size()] - outline[i]).Length());
    }
    constexpr int SHARDS = 8;
    Rng rng(d.seed + 31);
    const double phase = rng.Unit();
    std::vector<Point> rim;
    for (int k = 0; k < SHARDS; ++k) {
        const double at = (k + phase) / SHARDS * lengths.back();
        std::size_t e = 0;
        // Finds the edge containing this distance. It stops inside the list because at does not
        // pass the perimeter while phase is at most 1.
        while (lengths[e + 1] < at) {
            ++e;
        }
        const double f = (at - lengths[e]) / (lengths[e + 1] - lengths[e]);
        rim.push_back(outline[e].Lerp(outline[(e + 1) % outline.size()], f));
    }

    const std::string fill = BodyFill(svg, t);
    for (int k = 0; k < SHARDS; ++k) {
        const Point a = rim[k];
        const Point b = rim[(k + 1) % SHARDS];
        const Point mid = (centre + a + b) * (1.0 / 3.0);
        // The lower bound of 1 avoids dividing by zero if the wedge's middle falls on the centre.
        const Point dir = (mid - centre) * (1.0 / std::max(1.0, (mid - centre).Length()));
        const double push = rng.Range(36.0, 80.0);
        const double turn = rng.Range(-28.0, 28.0);
        // Corners are taken relative to mid so the shard turns about its own middle. The inner tip
        // is moved 14 outwards, which opens a gap at the centre.
        const Point c0 = centre - mid + dir * 14;
        // However it turns, the shard stays within its reach of where it lands.
        const double reach = std::max({c0.Length(), (a - mid).Length(), (b - mid).Length()}) + 4;
        svg.Begin(Svg::Translate(Inside(mid + dir * push, reach)) + Svg::Rotate(turn));
        svg.Draw(Path::RoundedPolygon({c0, a - mid, b - mid}, 6), Style::Fill(fill).Line(t.deep.Darker(0.25), 6));
        svg.Line((a - mid) * 0.8, (b - mid) * 0.8, Style::Stroke(Palette::SNOW.WithAlpha(170), 4));
        svg.End();
    }

    for (int k = 0; k < 12; ++k) {
        const Point flung = centre + Point::Polar(rng.Range(150.0, 220.0), rng.Range(0.0, 360.0));
        const double s = rng.Range(8.0, 16.0);
        // Every corner of the splinter lies within s of its origin, for example (0.8s, 0.6s) at
        // exactly s; the 2 covers the outline.
        const Point p = Inside(flung, s + 2);
        svg.Begin(Svg::Translate(p) + Svg::Rotate(rng.Range(0.0, 360.0)));
        svg.Draw(Path::Polygon({{0, -s}, {s * 0.8, s * 0.6}, {-s * 0.7, s * 0.5}}),
                 Style::Fill(t.light).Line(t.deep, 2));
        svg.End();
    }
    for (int k = 0; k < 10; ++k) {
        const double a = k * 36.0 + phase * 20;
        svg.Line(centre + Point::Polar(120, a), centre + Point::Polar(160, a),
                 Style::Stroke(Palette::SNOW.WithAlpha(220), 6));
    }

    svg.Begin(Svg::Place(centre, std::min(box.width, box.height) * 0.6, 10));
    Inclusion(svg, d.inclusion);
    svg.End();
    for (const Point at : {Point{-90, -80}, Point{100, -40}, Point{-40, 90}}) {
        svg.Begin(Svg::Place(centre + at, 56));
        PropArt::Sparkle(svg, Palette::SNOW);
        svg.End();
    }
}

// Takes both axes from the width, so it expects a square canvas. The bands fade to transparent
// white at both long sides, leaving no hard edge on the block.
void IceArt::Shine(Svg& svg) {
    const double s = svg.Width();
    svg.Begin(Svg::Translate(s / 2, s / 2) + Svg::Rotate(-35));
    svg.Rect(
        -s * 0.09, -s * 0.5, s * 0.18, s * 1.0, s * 0.09,
        Style::Fill(svg.Linear(
            {{0, Palette::SNOW.WithAlpha(0)}, {0.5, Palette::SNOW.WithAlpha(150)}, {1, Palette::SNOW.WithAlpha(0)}}, 0,
            0, 100, 0)));
    svg.Rect(
        s * 0.13, -s * 0.42, s * 0.05, s * 0.84, s * 0.025,
        Style::Fill(svg.Linear(
            {{0, Palette::SNOW.WithAlpha(0)}, {0.5, Palette::SNOW.WithAlpha(110)}, {1, Palette::SNOW.WithAlpha(0)}}, 0,
            0, 100, 0)));
    svg.End();
    svg.Begin(Svg::Place({s * 0.72, s * 0.26}, s * 0.22));
    PropArt::Sparkle(svg, Palette::SNOW);
    svg.End();
}
