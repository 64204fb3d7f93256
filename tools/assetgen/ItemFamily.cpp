/*
 * Adds the item, glove and torch pictures to a recipe list by pairing path names with drawing
 * callbacks. A shop or popup callback paints a backdrop first (a badge or a burst of rays) and
 * then the plain figure, shrunk about the centre of the same 100-unit box. AddItemsAndGloves takes
 * the figures and badge colours from tables, and an index becomes the number in the path.
 */
#include <functional>
#include <string>

#include "Catalogue.h"
#include "CharacterArt.h"
#include "GloveArt.h"
#include "Palette.h"
#include "PropArt.h"

namespace Catalogue {

namespace {

using Draw = std::function<void(Svg&)>;

void Badge(Svg& svg, Colour c) {
    svg.Rect(4, 4, 92, 92, 24,
             Style::Fill(svg.Radial({{0, c.Lighter(0.75)}, {1, c.Lighter(0.25)}}, 50, 35, 70)).Line(c.Darker(0.3), 3));
    svg.Rect(10, 10, 80, 80, 19, Style::Stroke(Palette::SNOW.WithAlpha(160), 2.5));
}

// The glow fades to alpha 0 at its rim so no circle edge shows. Twelve rays sit 30 degrees apart;
// with a = 0, a ray spans -6 to 6 degrees at radius 20 and -3 to 3 at radius 49, so it widens only
// from about 4.2 to 5.1 units.
void Glory(Svg& svg, Colour c) {
    svg.Circle(
        {50, 50}, 48,
        Style::Fill(svg.Radial({{0, c.Lighter(0.6).WithAlpha(230)}, {0.6, c.WithAlpha(90)}, {1, c.WithAlpha(0)}})));
    for (int i = 0; i < 12; ++i) {
        const double a = i * 30.0;
        const Point o{50, 50};
        svg.Draw(Path::Polygon({o + Point::Polar(20, a - 6), o + Point::Polar(49, a - 3), o + Point::Polar(49, a + 3),
                                o + Point::Polar(20, a + 6)}),
                 Style::Fill(Palette::SNOW.WithAlpha(90)));
    }
}

// Begin and End must stay paired, or the scaling would also apply to whatever is drawn next.
void Inset(Svg& svg, double size, const Draw& draw) {
    svg.Begin(Svg::Place({50, 50}, size));
    draw(svg);
    svg.End();
}

void Sun(Svg& svg) {
    CharacterArt::SunRays(svg);
    Inset(svg, 78, [](Svg& s) { CharacterArt::SunFace(s, 0); });
}

void GoldPile(Svg& svg) {
    for (int i = 0; i < 4; ++i) {
        // Goes up from y = 80 to 53, lowest coin first, so that a higher coin covers the one
        // below; the amber copy 3 units lower shows as its rim.
        const double y = 80 - i * 9;
        svg.Ellipse({40, y + 3}, 26, 9, Style::Fill(Palette::AMBER).Line(Palette::AMBER.Darker(0.3), 2));
        svg.Ellipse({40, y}, 26, 9, Style::Fill(Palette::GOLD).Line(Palette::AMBER.Darker(0.3), 2));
        svg.Ellipse({40, y}, 17, 5, Style::Stroke(Palette::AMBER, 1.5));
    }
    svg.Begin(Svg::Place({68, 62}, 52, 12));
    PropArt::Coin(svg);
    svg.End();
    svg.Begin(Svg::Place({22, 30}, 18));
    PropArt::Sparkle(svg, Palette::SNOW);
    svg.End();
}

struct Item {
    const char* name;
    Colour badge;
    Draw draw;
};

// The first four entries give Item/Shop and Item/Popup their numbers, so gold has to stay last and
// a reorder renames pictures.
const Item ITEMS[] = {
    {"ImgTorch", Palette::ORANGE, [](Svg& s) { PropArt::Torch(s, 0.2); }},
    {"ImgSanta", Palette::RED, [](Svg& s) { CharacterArt::SantaHead(s, 0); }},
    {"ImgPenguin", Palette::SKY, [](Svg& s) { CharacterArt::Penguin(s, 0); }},
    {"ImgSun", Palette::GOLD, Sun},
    {"ImgGold", Palette::AMBER, GoldPile},
};

constexpr Colour GLOVE_BADGES[GloveArt::COUNT] = {
    Palette::SKY,   Palette::NIGHT.Lighter(0.4),
    Palette::RED,   Palette::VIOLET,
    Palette::STEEL, Palette::GOLD,
    Palette::OCEAN, Palette::GREEN,
    Palette::BROWN, Palette::PINK,
};

}  // namespace

void AddItemsAndGloves(RecipeList& list) {
    for (const Item& item : ITEMS) {
        list.Figure(std::string("Item/") + item.name, 192, 192, item.draw);
    }
    // The four usable items also have a shop icon and a popup picture; gold is not sold.
    for (int n = 0; n < 4; ++n) {
        const Item& item = ITEMS[n];
        // The reference stays valid after the loop because it points into ITEMS, which has static
        // storage.
        list.Figure("Item/Shop/" + std::to_string(n), 192, 192, [&item](Svg& svg) {
            Badge(svg, item.badge);
            Inset(svg, 74, item.draw);
        });
        list.Figure(
            "Item/Popup/" + std::to_string(n), 320, 320,
            [&item](Svg& svg) {
                Glory(svg, item.badge);
                Inset(svg, 76, item.draw);
            },
            1.0);
    }
    for (int g = 0; g < GloveArt::COUNT; ++g) {
        const std::string n = std::to_string(g);
        // g is captured by value, since the loop variable is gone once the loop ends.
        list.Figure("Glove/Hand/" + n, 256, 256, [g](Svg& svg) { GloveArt::Glove(svg, g); });
        list.Figure("Glove/Shop/" + n, 192, 192, [g](Svg& svg) {
            Badge(svg, GLOVE_BADGES[g]);
            Inset(svg, 76, [g](Svg& s) { GloveArt::Glove(s, g); });
        });
        list.Figure(
            "Glove/Popup/" + n, 320, 320,
            [g](Svg& svg) {
                Glory(svg, GLOVE_BADGES[g]);
                Inset(svg, 78, [g](Svg& s) { GloveArt::Glove(s, g); });
            },
            1.0);
        list.Figure(
            "Glove/Effect/" + n, 320, 320, [g](Svg& svg) { GloveArt::Aura(svg, g); }, 1.0);
    }
    // Phases 0, 0.25, 0.5 and 0.75; phase 1 would repeat frame 0, so the four frames loop.
    // Dividing by 4.0 avoids integer division, which would give 0 for all of them.
    for (int f = 0; f < 4; ++f) {
        list.Figure("Torch/" + std::to_string(f), 256, 256, [f](Svg& svg) { PropArt::Torch(svg, f / 4.0); });
    }
}

}  // namespace Catalogue
