/*
 * Registers the pictures of the creatures, Santa, the penguin and the sun in the recipe list. Each
 * entry joins a resource path and a pixel size with a callback that draws on the Svg it receives.
 * The creatures come from a table, the others from loops over costume, frame or mood. Loop
 * counters are captured by value, so a callback keeps the pose it was registered with.
 */
#include <functional>
#include <string>

#include "Catalogue.h"
#include "CharacterArt.h"
#include "Palette.h"

namespace Catalogue {

namespace {

struct Walker {
    const char* name;
    int pixels;
    int frames;
    void (*draw)(Svg&, int);
};

// The frame count must agree with what the drawing function accepts: Bear takes 0 to 4 and so has
// 5, the others take 0 to 3.
constexpr Walker WALKERS[] = {
    {"Bird", 192, 4, CharacterArt::Bird},       {"Bear", 320, 5, CharacterArt::Bear},
    {"Chicken", 256, 4, CharacterArt::Chicken}, {"Citrus", 256, 4, CharacterArt::Citrus},
    {"Cloud", 256, 4, CharacterArt::Cloud},     {"Icecream", 256, 4, CharacterArt::Icecream},
    {"Snowman", 256, 4, CharacterArt::Snowman},
};

// Layers three upright bars, widest first so the brighter ones stay visible. Each corner radius is
// half its bar's width, which rounds the ends fully: at 96 wide, the gold bar is 48 with radius
// 24.
void Beam(Svg& svg) {
    const double w = svg.Width();
    const double h = svg.Height();
    auto across = [&](Colour c, double alpha) {
        return svg.Linear(
            {{0, c.WithAlpha(0)}, {0.5, c.WithAlpha(static_cast<std::uint8_t>(alpha))}, {1, c.WithAlpha(0)}}, 0, 0, 100,
            0);
    };
    constexpr double INSET = 2;  // the glow's rounded ends stay inside the picture
    svg.Rect(INSET, INSET, w - 2 * INSET, h - 2 * INSET, w / 2 - INSET, Style::Fill(across(Palette::FLAME, 200)));
    svg.Rect(w * 0.25, INSET, w * 0.5, h - 2 * INSET, w / 4, Style::Fill(across(Palette::GOLD, 255)));
    svg.Rect(w * 0.4, INSET, w * 0.2, h - 2 * INSET, w / 10, Style::Fill(Palette::CREAM));
}

}  // namespace

void AddCharacters(RecipeList& list) {
    for (const Walker& walker : WALKERS) {
        for (int f = 0; f < walker.frames; ++f) {
            // Capturing walker by reference is sound because WALKERS has static storage and
            // outlives this call; a local table would not.
            list.Figure(std::string("Creature/") + walker.name + "/" + std::to_string(f), walker.pixels, walker.pixels,
                        [&walker, f](Svg& svg) { walker.draw(svg, f); });
        }
    }
    for (int costume = 0; costume < 2; ++costume) {
        const std::string base = "Santa/" + std::to_string(costume) + "/";
        // Full size: the feet touch the bottom edge, which is the template's pivot.
        for (int f = 0; f < 4; ++f) {
            list.Figure(
                base + "Run/" + std::to_string(f), 256, 256,
                [costume, f](Svg& svg) { CharacterArt::SantaRun(svg, costume, f); }, 1.0);
        }
        for (int f = 0; f < 3; ++f) {
            list.Figure(
                base + "Attack/" + std::to_string(f), 256, 256,
                [costume, f](Svg& svg) { CharacterArt::SantaAttack(svg, costume, f); }, 1.0);
        }
    }
    for (int f = 0; f < 4; ++f) {
        list.Figure("Penguin/" + std::to_string(f), 256, 256, [f](Svg& svg) { CharacterArt::Penguin(svg, f); });
    }
    for (int mood = 0; mood < 3; ++mood) {
        list.Figure(
            "Sun/Face_" + std::to_string(mood), 320, 320, [mood](Svg& svg) { CharacterArt::SunFace(svg, mood); }, 1.0);
    }
    list.Figure("Sun/Rays", 448, 448, CharacterArt::SunRays, 0.97);
    list.Figure("Sun/Border", 400, 400, CharacterArt::SunBorder, 1.0);
    // The glasses occupy a band of the 100-unit box; the picture is cropped to that band.
    list.Vector("Sun/Sunglasses", 200, 80, [](Svg& svg) {
        // The shift acts before the doubling, so y 30 lands on 0 and y 70 on 80, the picture's
        // height.
        svg.Begin(Svg::Scale(2.0) + Svg::Translate(0, -30));
        CharacterArt::Sunglasses(svg);
        svg.End();
    });
    list.Vector("Sun/Beam", 96, 512, Beam);
}

}  // namespace Catalogue
