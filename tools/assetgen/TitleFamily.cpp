/*
 * Draws the title screen's pictures and the program icon, and registers them as recipes. Each
 * drawing function paints back to front into the Svg it is given, so the order of its calls
 * decides what covers what. AddTitle pairs these functions with resource names and pixel sizes,
 * and passes the wording and its look along for the pictures that carry text. The gate is one
 * function called with a different swing for each frame.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "Catalogue.h"
#include "GloveArt.h"
#include "Palette.h"
#include "PropArt.h"
#include "Rng.h"

namespace Catalogue {

namespace {

// Has to be at least 2, because the swing is computed by dividing by DOOR_FRAMES - 1.
constexpr int DOOR_FRAMES = 8;

// Positions are mostly fractions of the canvas, but tower, wall and moon sizes are plain units
// chosen against it, so another canvas size changes the proportions.
void Backdrop(Svg& svg) {
    const double w = svg.Width();
    const double h = svg.Height();
    svg.Rect(0, 0, w, h, 0,
             Style::Fill(svg.Linear(
                 {{0, Palette::NIGHT}, {0.55, Palette::VIOLET.Lighter(0.2)}, {1, Palette::PINK.Lighter(0.3)}})));
    svg.Circle({w * 0.78, h * 0.14}, 90, Style::Fill(Palette::CREAM).Line(Palette::GOLD.Lighter(0.4), 6));
    // The fixed seed repeats the same scatter on every run. The snowflakes at the end draw from
    // the same generator, so changing the number of stars also moves every flake.
    Rng rng(2024);
    for (int i = 0; i < 60; ++i) {
        svg.Circle({rng.Range(0.0, w), rng.Range(0.0, h * 0.5)}, rng.Range(1.5, 4.0),
                   Style::Fill(Palette::CREAM.WithAlpha(200)));
    }
    // Castle of ice on the far hill.
    const Colour castle = Palette::ICE.Darker(0.05);
    // Each entry is the centre as a fraction of the width, then tower width and height in units.
    // On a 1080 x 1920 canvas the middle tower is centred at 540, its walls rise from 1382.4 to
    // 682.4, and its roof peaks 180 higher at 502.4.
    for (auto [x, tw, th] : {std::tuple{0.2, 120.0, 520.0}, {0.5, 200.0, 700.0}, {0.8, 120.0, 540.0}}) {
        const double cx = w * x;
        svg.Rect(cx - tw / 2, h * 0.72 - th, tw, th, 8, Style::Fill(castle).Line(Palette::SKY, 5));
        svg.Draw(
            Path::Polygon(
                {{cx - tw * 0.62, h * 0.72 - th}, {cx, h * 0.72 - th - tw * 0.9}, {cx + tw * 0.62, h * 0.72 - th}}),
            Style::Fill(Palette::SNOW).Line(Palette::SKY, 5));
        svg.Rect(cx - 18, h * 0.72 - th + 80, 36, 60, 18, Style::Fill(Palette::GOLD.Lighter(0.4)));
    }
    // Painted after the towers, so the wall hides their lowest 330 units.
    svg.Rect(w * 0.14, h * 0.72 - 330, w * 0.72, 330, 10, Style::Fill(castle).Line(Palette::SKY, 5));
    // Battlements 36 wide every 60 units leave gaps of 24. Each reaches 10 units below the wall's
    // top edge, so no sky shows between them.
    for (double x = w * 0.15; x < w * 0.85; x += 60) {
        svg.Rect(x, h * 0.72 - 360, 36, 40, 6, Style::Fill(castle).Line(Palette::SKY, 4));
    }
    Path hill;
    // The curve passes through h * 0.66 at mid-width, half way to its control point, and h * 0.7
    // at the sides. Both lie above the castle's base at h * 0.72, so the snow buries its foot.
    hill.M({0, h * 0.7}).Q({w * 0.5, h * 0.62}, {w, h * 0.7}).L({w, h}).L({0, h}).Z();
    svg.Draw(hill, Style::Fill(Palette::SNOW));
    Path near;
    near.M({0, h * 0.84})
        .Q({w * 0.3, h * 0.78}, {w * 0.6, h * 0.86})
        .Q({w * 0.85, h * 0.92}, {w, h * 0.86})
        .L({w, h})
        .L({0, h})
        .Z();
    svg.Draw(near, Style::Fill(Palette::FROST));
    for (int i = 0; i < 26; ++i) {
        svg.Begin(Svg::Place({rng.Range(0.0, w), rng.Range(0.0, h)}, rng.Range(16.0, 44.0), rng.Range(0.0, 60.0)),
                  0.75);
        PropArt::Snowflake(svg, Palette::SNOW, Palette::SKY);
        svg.End();
    }
}

void LogoSlab(Svg& svg) {
    const double w = svg.Width();
    const double h = svg.Height();
    svg.Rect(30, 70, w - 60, h - 110, 70,
             Style::Fill(svg.Linear({{0, Palette::ICE.Lighter(0.4)}, {1, Palette::SKY}})).Line(Palette::DEEP, 8));
    // A snow cap with a scalloped hem, following the slab's rounded top.
    Path cap;
    // The outline runs left to right over the top and stops at the right end of the hem; the loop
    // below brings it back.
    cap.M({30, 136})
        .L({30, 130})
        .Q({30, 66}, {100, 66})
        .L({w - 100, 66})
        .Q({w - 30, 66}, {w - 30, 130})
        .L({w - 30, 136});
    constexpr int SCALLOPS = 10;
    // Counts down because the hem is drawn from right to left. At width 900 a scallop is 84 wide:
    // i = 9 curves from 870 to 786, and i = 0 ends at (30, 136), where the path began. Control
    // points alternate between 176 and 196, so the scallops hang 20 or 30 units, half the distance
    // to the control point.
    for (int i = SCALLOPS - 1; i >= 0; --i) {
        const double x = 30 + (w - 60) * i / SCALLOPS;
        cap.Q({x + (w - 60) / (2.0 * SCALLOPS), 176.0 + (i % 2) * 20}, {x, 136});
    }
    svg.Draw(cap.Z(), Style::Fill(Palette::SNOW).Line(Palette::SKY, 4));
    // The drops are placed 4 units above the slab's lower edge, which lies at h - 40.
    for (double x : {0.14, 0.3, 0.62, 0.86}) {
        svg.Draw(Path::Drop({w * x, h - 44}, 18, 34), Style::Fill(Palette::ICE).Line(Palette::SKY.Darker(0.2), 3));
    }
    svg.Begin(Svg::Place({w - 95, 70}, 150, 20));
    GloveArt::Glove(svg, 0);
    svg.End();
    svg.Begin(Svg::Place({80, 90}, 70));
    PropArt::Sparkle(svg, Palette::SNOW);
    svg.End();
}

// What the open gate shows: the play screen's sky, snow and a block of ice waiting to be rubbed.
void PlayGlimpse(Svg& svg, const Path& hole, double sill) {
    const double w = svg.Width();
    const double h = svg.Height();
    svg.Draw(hole, Style::Fill(svg.Linear(
                       {{0, Palette::SKY.Lighter(0.3)}, {0.7, Palette::ICE.Lighter(0.3)}, {1, Palette::SNOW}})));
    // The snow mound rises from the sill; nothing of it lies below.
    svg.Draw(Path().M({w * 0.2, sill}).A(w * 0.3, sill - (h * 0.97 - 70), 0, false, true, {w * 0.8, sill}).Z(),
             Style::Fill(Palette::SNOW).Line(Palette::FROST, 4));
    svg.Rect(w / 2 - 110, h * 0.62, 220, 200, 30,
             Style::Fill(svg.Linear({{0, Palette::ICE.Lighter(0.5)}, {1, Palette::SKY}})).Line(Palette::DEEP, 6));
    svg.Line({w / 2 - 60, h * 0.66}, {w / 2 - 20, h * 0.72}, Style::Stroke(Palette::SNOW, 8));
}

// An arched gate of ice whose two leaves swing towards the viewer as `swing` goes from 0 (shut)
// to 1 (wide open), each leaf foreshortened by the cosine of its angle.
void Door(Svg& svg, double swing) {
    const double w = svg.Width();
    const double h = svg.Height() - 6;  // the sill's outline stays inside the picture
    Path arch;
    arch.M({40, h}).L({40, h * 0.35}).Q({40, 40}, {w / 2, 40}).Q({w - 40, 40}, {w - 40, h * 0.35}).L({w - 40, h}).Z();
    svg.Draw(arch, Style::Fill(Palette::ICE).Line(Palette::DEEP, 10));
    // Inset from the arch by 60 units at the sides and 70 at the top, which leaves the visible
    // frame. Its sides at 100 and w - 100 are also the hinge lines used below.
    Path hole;
    hole.M({100, h})
        .L({100, h * 0.38})
        .Q({100, 110}, {w / 2, 110})
        .Q({w - 100, 110}, {w - 100, h * 0.38})
        .L({w - 100, h})
        .Z();
    // When shut, both leaves are one panel in the shape of the hole with a seam down the middle.
    // The early return keeps the view behind and the swung leaves out of this frame.
    if (swing <= 0) {
        svg.Draw(
            hole,
            Style::Fill(svg.Linear({{0, Palette::SKY}, {1, Palette::OCEAN}}, 0, 0, 100, 0)).Line(Palette::DEEP, 6));
        svg.Line({w / 2, 120}, {w / 2, h}, Style::Stroke(Palette::DEEP, 6));
        for (double x : {w / 2 - 40, w / 2 + 40}) {
            svg.Circle({x, h * 0.62}, 14, Style::Fill(Palette::GOLD).Line(Palette::AMBER.Darker(0.3), 4));
        }
        svg.Begin(Svg::Place({w / 2, h * 0.38}, 200));
        PropArt::Snowflake(svg, Palette::SNOW, Palette::DEEP);
        svg.End();
        return;
    }
    // Passes the shortened h as the sill, since PlayGlimpse measures the full picture height
    // itself. It must come before the leaves, which overlap it.
    PlayGlimpse(svg, hole, h);
    constexpr double HALF_PI = 1.5707963267948966;
    constexpr double THINNEST = 60;  // a leaf seen edge-on still shows its thickness
    // At width 640 a leaf is 220 wide when shut. At swing 5/7 the cosine gives about 95; at 6/7 it
    // would give about 49, so the last two frames both use 60 and differ in the height of the free
    // edge.
    const double leaf = std::max(THINNEST, (w / 2 - 100) * std::cos(swing * HALF_PI));
    const double grow = 70 * std::sin(swing * HALF_PI);  // the free edge comes closer, so it looks taller
    for (double side : {-1.0, 1.0}) {
        const double hinge = side < 0 ? 100 : w - 100;
        // Subtracting side * leaf points both leaves towards the middle: the left free edge is at
        // 100 + leaf, the right one at w - 100 - leaf.
        const double free = hinge - side * leaf;
        svg.Draw(
            Path::Polygon({{hinge, h * 0.3}, {free, h * 0.3 - grow}, {free, h}, {hinge, h}}),
            Style::Fill(svg.Linear({{0, Palette::SKY}, {1, Palette::OCEAN}}, 0, 0, 100, 0)).Line(Palette::DEEP, 6));
        // Set 24 units back from the free edge with radius 12, so it fits even on the thinnest
        // leaf.
        svg.Circle({free + side * 24, h * 0.62}, 12, Style::Fill(Palette::GOLD).Line(Palette::AMBER.Darker(0.3), 4));
    }
    // Only the last frame passes, as its swing is 7/7, exactly 1.
    if (swing < 1) return;
    for (int i = 0; i < 5; ++i) {
        svg.Begin(Svg::Place({w / 2 + (i - 2) * 70.0, h * 0.5 - (i % 2) * 90}, 50));
        PropArt::Sparkle(svg, Palette::SNOW);
        svg.End();
    }
}

// Drawn in the 100 x 100 figure box, not in pixels. The rings are flattened to about a third of
// their width, so they read as ripples lying on a surface, and the glove is painted over them.
void TouchPrompt(Svg& svg) {
    for (double r : {30.0, 40.0}) {
        svg.Ellipse({50, 82}, r, r * 0.32, Style::Stroke(Palette::SNOW.WithAlpha(220), 3.5));
    }
    svg.Begin(Svg::Place({54, 44}, 70, -18));
    GloveArt::Glove(svg, 0);
    svg.End();
}

// The program's icon: a glove rubbing a block of ice, readable at 32 pixels.
void Icon(Svg& svg) {
    svg.Rect(4, 4, 92, 92, 22, Style::Fill(svg.Linear({{0, Palette::NIGHT}, {1, Palette::VIOLET.Lighter(0.2)}})));
    svg.Rect(18, 34, 64, 56, 12,
             Style::Fill(svg.Linear({{0, Palette::ICE.Lighter(0.5)}, {1, Palette::SKY}})).Line(Palette::DEEP, 3));
    svg.Line({28, 46}, {38, 58}, Style::Stroke(Palette::SNOW, 4));
    svg.Begin(Svg::Place({62, 30}, 52, 20));
    GloveArt::Glove(svg, 0);
    svg.End();
}

}  // namespace

void AddTitle(RecipeList& list, TextPainter& text) {
    list.Vector("Title/Background", 1080, 1920, Backdrop);
    TextPainter::Look logo;
    logo.size = 200;
    logo.top = Palette::SNOW;
    logo.bottom = Palette::ICE;
    logo.outline = Palette::DEEP.Darker(0.25);
    logo.outlineWidth = 10;
    list.Labelled("Title/Logo", 900, 420, LogoSlab, text, "Ice Rub", logo, 250, 720);
    // The door's opening, frame by frame: 0 shut, the last wide open.
    for (int f = 0; f < DOOR_FRAMES; ++f) {
        // The cast makes this a floating-point division; in integers every frame but the last
        // would be 0. Frame 3 gives 3/7, about 0.43.
        const double swing = static_cast<double>(f) / (DOOR_FRAMES - 1);
        list.Vector("Title/Door_" + std::to_string(f), 640, 900, [swing](Svg& svg) { Door(svg, swing); });
    }
    list.Figure("Title/TouchPrompt", 256, 256, TouchPrompt);
    list.Figure("Icon/IceRub", 256, 256, Icon);
    // Applies to the recipe added last, so it has to stay directly after its Figure call.
    list.Items().back().png = true;  // installed as the desktop's icon
    // The web page's home-screen icons, at the two sizes phones ask an installed page for.
    for (const int size : {192, 512}) {
        list.Figure("Icon/IceRub_" + std::to_string(size), size, size, Icon);
        list.Items().back().png = true;
    }
    TextPainter::Look prompt;
    prompt.size = 64;
    prompt.outline = Palette::DEEP;
    prompt.outlineWidth = 4;
    // An empty drawing, for pictures that consist of the words alone.
    const auto none = [](Svg&) {};
    list.Labelled("Title/TouchText_en", 720, 110, none, text, "TOUCH TO START", prompt, 55, 700);
    list.Labelled("Title/TouchText_ko", 720, 110, none, text, "화면을 터치하세요", prompt, 55, 700);
}

}  // namespace Catalogue
