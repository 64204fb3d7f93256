/*
 * Fills a recipe list with the pictures of the buttons, the play screen and the shop, each entry
 * giving a path, a size and a drawing callback. A few helpers paint the recurring shapes, and the
 * callbacks combine them with icons from PropArt and GloveArt. Two coordinate systems are in use:
 * callbacks given to Vector draw in the pixels of the stated size, those given to Figure in a
 * 100-unit box, so a helper with fixed numbers such as RoundButton belongs with Figure.
 * AddInterface runs the three groups one after another.
 */
#include <functional>
#include <string>

#include "Catalogue.h"
#include "GloveArt.h"
#include "Palette.h"
#include "PropArt.h"

namespace Catalogue {

namespace {

using Icon = std::function<void(Svg&)>;

// A glossy pill filling the picture: the shape of every wide button.
void Pill(Svg& svg, Colour c, double inset = 4) {
    // Sizes below are fractions of the inset box, so one shape serves every button size. At 360 by
    // 128 with inset 4 the box is 352 by 120.
    const double w = svg.Width() - inset * 2;
    const double h = svg.Height() - inset * 2;
    // The dark base reaches the bottom of the box while the face above it stops at 90% of the
    // height, which leaves a lip showing. With h = 120 the base ends at y = 124 and the face at
    // 112, a lip of 12 pixels. Both radii are half of their own rectangle's height, so the ends
    // are full half circles.
    svg.Rect(inset, inset + h * 0.06, w, h * 0.94, h * 0.47, Style::Fill(c.Darker(0.35)));
    svg.Rect(inset, inset, w, h * 0.9, h * 0.45,
             Style::Fill(svg.Linear({{0, c.Lighter(0.25)}, {1, c}})).Line(c.Darker(0.3), 3));
    // The gloss is drawn last and starts h * 0.25 in from each side, which keeps it clear of the
    // rounded ends.
    svg.Rect(inset + h * 0.25, inset + h * 0.1, w - h * 0.5, h * 0.22, h * 0.11,
             Style::Fill(Palette::SNOW.WithAlpha(90)));
}

// The icon callback draws in its own 100-unit box, which Place centres on the button at iconSize
// units.
void RoundButton(Svg& svg, Colour c, const Icon& icon, double iconSize = 54) {
    // Same radius as the face but 4 units lower. The face's white outline ends at 49 + 45 + 2 = 96
    // and this disc at 98, so a thin dark crescent shows underneath.
    svg.Circle({50, 53}, 45, Style::Fill(c.Darker(0.35)));
    svg.Circle({50, 49}, 45, Style::Fill(svg.Linear({{0, c.Lighter(0.3)}, {1, c}})).Line(Palette::SNOW, 4));
    svg.Ellipse({50, 24}, 26, 9, Style::Fill(Palette::SNOW.WithAlpha(80)));
    // Begin and End must stay paired around the icon, or the icon's scale would also apply to
    // whatever is drawn next.
    svg.Begin(Svg::Place({50, 50}, iconSize));
    icon(svg);
    svg.End();
}

// The empty groove of a gauge or slider. A Bar picture of the same size is its filling, so the
// insets of the two functions belong together.
void Track(Svg& svg, Colour c) {
    const double w = svg.Width();
    const double h = svg.Height();
    // The outline is 4 wide and centred on the edge at 4, so it covers 2 to 6. Bar starts at 6 and
    // therefore just touches the inside of this rim.
    svg.Rect(4, 4, w - 8, h - 8, (h - 8) / 2, Style::Fill(c).Line(Palette::SNOW, 4));
    svg.Rect(10, 8, w - 20, h * 0.25, h * 0.12, Style::Fill(Palette::INK.WithAlpha(60)));
}

// Stops run from left to right, so the first colour is at the left end of the bar.
void Bar(Svg& svg, const std::vector<Svg::Stop>& stops) {
    const double w = svg.Width();
    const double h = svg.Height();
    // The end points 0, 0 to 100, 0 make the gradient horizontal. The radius is half the height:
    // at 720 by 72 the bar is 708 by 60 with radius 30.
    svg.Rect(6, 6, w - 12, h - 12, (h - 12) / 2, Style::Fill(svg.Linear(stops, 0, 0, 100, 0)));
    svg.Rect(16, 10, w - 32, h * 0.22, h * 0.11, Style::Fill(Palette::SNOW.WithAlpha(120)));
}

// Painted back to front: box, lid, ribbon, bow. The lid overhangs the box by 4 units on each side.
void Gift(Svg& svg) {
    svg.Rect(14, 40, 72, 52, 6, Style::Fill(Palette::LILAC).Line(Palette::VIOLET.Darker(0.3), 2.4));
    svg.Rect(10, 28, 80, 16, 5, Style::Fill(Palette::LILAC.Lighter(0.2)).Line(Palette::VIOLET.Darker(0.3), 2.4));
    // Runs from the lid's top at 28 to the box's bottom at 92, so one strip crosses both.
    svg.Rect(44, 28, 12, 64, 0, Style::Fill(Palette::ROSE));
    // Both loops of the bow are one path that starts, meets and ends at (50, 28), the top middle
    // of the lid.
    svg.Draw(Path().M({50, 28}).C({30, 4}, {20, 26}, {50, 28}).C({80, 26}, {70, 4}, {50, 28}),
             Style::Fill(Palette::ROSE).Line(Palette::CRIMSON, 2));
}

// A shop button with its words painted into the picture, so each language needs an entry and a
// path of its own.
struct Label {
    const char* path;
    const char* words;
    Colour colour;
};

// Both languages of a button share one colour. A new language needs another row here for each of
// the three buttons.
const Label LABELS[] = {
    {"Shop/ImgBuy_en", "BUY", Palette::ORANGE},    {"Shop/ImgBuy_ko", "구매", Palette::ORANGE},
    {"Shop/ImgEquip_en", "EQUIP", Palette::OCEAN}, {"Shop/ImgEquip_ko", "장착", Palette::OCEAN},
    {"Shop/ImgUse_en", "IN USE", Palette::GREEN},  {"Shop/ImgUse_ko", "사용중", Palette::GREEN},
};

// A button picture without words; the colour is the one thing that differs between entries.
struct WideButton {
    const char* path;
    Colour colour;
};

// Green is a choice that loses nothing and red one that destroys something, whatever word is on it.
constexpr WideButton WIDE_BUTTONS[] = {
    {"UI/Button/Ok", Palette::GREEN},    {"UI/Button/Danger", Palette::CRIMSON.Darker(0.15)},
    {"UI/Button/No", Palette::ROSE},     {"UI/Button/Blue", Palette::OCEAN},
    {"UI/Button/Gold", Palette::ORANGE},
};

// Adds the wide pills first, then the round buttons.
void Buttons(RecipeList& list) {
    for (const WideButton& b : WIDE_BUTTONS) {
        // The colour is copied into the callback because painting happens later, when the loop has
        // moved on.
        list.Vector(b.path, 360, 128, [c = b.colour](Svg& svg) { Pill(svg, c); });
    }
    // The play sign sits at the left, from about x = 38 to 102 of 360, and the rest of the face
    // stays blank.
    list.Vector("UI/Button/Ads", 360, 128, [](Svg& svg) {
        Pill(svg, Palette::ORANGE);
        svg.Begin(Svg::Place({70, 60}, 64));
        PropArt::Play(svg, Palette::SNOW);
        svg.End();
    });
    // The cross gets 46 units in place of the default 54. Icons that take a colour are wrapped in
    // a lambda, since RoundButton passes its callback nothing but the Svg.
    list.Figure("UI/Button/Close", 112, 112, [](Svg& svg) {
        RoundButton(
            svg, Palette::ROSE, [](Svg& s) { PropArt::Cross(s, Palette::SNOW); }, 46);
    });
    list.Figure("UI/Button/Home", 112, 112,
                [](Svg& svg) { RoundButton(svg, Palette::OCEAN, [](Svg& s) { PropArt::Home(s, Palette::SNOW); }); });
    list.Figure("UI/Button/Reset", 112, 112,
                [](Svg& svg) { RoundButton(svg, Palette::ORANGE, [](Svg& s) { PropArt::Warning(s); }); });
    // Trophy already has the signature of an icon callback, so it is passed without a lambda.
    list.Figure("UI/BtnLeaderboard", 160, 160, [](Svg& svg) { RoundButton(svg, Palette::OCEAN, PropArt::Trophy); });
    list.Figure("UI/BtnSetting", 160, 160,
                [](Svg& svg) { RoundButton(svg, Palette::OCEAN, [](Svg& s) { PropArt::Gear(s, Palette::SNOW); }); });
    list.Figure("UI/BtnShop", 160, 160, [](Svg& svg) { RoundButton(svg, Palette::ROSE, PropArt::Bag); });
}

// Parts that overlap on screen are separate pictures here, so their matching sizes and insets have
// to be changed together.
void PlayScreen(RecipeList& list) {
    list.Vector("UI/GoldBar", 360, 100, [](Svg& svg) {
        svg.Rect(4, 8, 352, 84, 42, Style::Fill(Palette::NIGHT.WithAlpha(150)).Line(Palette::SNOW.WithAlpha(220), 4));
    });
    list.Figure("UI/Coin", 96, 96, PropArt::Coin);
    // Behind the game's name: frosted, so the name's blue reads over any scenery.
    list.Vector("UI/NamePlate", 500, 90, [](Svg& svg) {
        svg.Rect(4, 6, 492, 78, 39, Style::Fill(Palette::SNOW.WithAlpha(225)).Line(Palette::SKY.WithAlpha(200), 4));
    });
    list.Vector("UI/ScorePanel", 480, 110,
                [](Svg& svg) { svg.Rect(4, 6, 472, 98, 49, Style::Fill(Palette::MIDNIGHT).Line(Palette::SKY, 5)); });
    // Same 720 by 72 as the fill below, which makes the fill line up with the groove.
    list.Vector("UI/FeverSliderBack", 720, 72, [](Svg& svg) { Track(svg, Palette::NIGHT.WithAlpha(170)); });
    list.Vector("UI/FeverSliderFill", 720, 72, [](Svg& svg) {
        Bar(svg, {{0, Palette::GOLD}, {0.5, Palette::FLAME}, {1, Palette::ROSE}});
    });
    list.Figure("UI/FeverSliderHandle", 112, 112, [](Svg& svg) {
        svg.Circle({50, 50}, 46, Style::Fill(Palette::SNOW).Line(Palette::FLAME, 5));
        svg.Begin(Svg::Place({50, 48}, 70));
        // A single still of the flame, taken at phase 0.1.
        PropArt::Flame(svg, 0.1, Palette::FLAME, Palette::GOLD);
        svg.End();
    });
    list.Vector("UI/ItemButton/Frame", 200, 200, [](Svg& svg) {
        // The shadow has the size of the face but lies 8 pixels lower, at 14 against 6.
        svg.Rect(8, 14, 184, 180, 44, Style::Fill(Palette::DEEP.WithAlpha(120)));
        svg.Rect(8, 6, 184, 180, 44,
                 Style::Fill(svg.Linear({{0, Palette::SNOW}, {1, Palette::ICE}})).Line(Palette::OCEAN, 6));
        svg.Rect(22, 18, 156, 40, 20, Style::Fill(Palette::SNOW.WithAlpha(150)));
    });
    // Repeats the rectangle of the frame's face (8, 6, 184, 180, radius 44). If the face changes
    // and this does not, the shade no longer covers it exactly.
    list.Vector("UI/ItemButton/Cooldown", 200, 200,
                [](Svg& svg) { svg.Rect(8, 6, 184, 180, 44, Style::Fill(Palette::NIGHT.WithAlpha(160))); });
    list.Figure("UI/ItemButton/CountBack", 80, 80, [](Svg& svg) {
        svg.Circle({50, 50}, 44, Style::Fill(Palette::SNOW).Line(Palette::OCEAN, 6));
    });
    list.Vector("UI/Slider/Back", 560, 48, [](Svg& svg) { Track(svg, Palette::SKY.Darker(0.2)); });
    list.Vector("UI/Slider/Fill", 560, 48, [](Svg& svg) { Bar(svg, {{0, Palette::SKY}, {1, Palette::OCEAN}}); });
    list.Figure("UI/Slider/Handle", 96, 96, [](Svg& svg) {
        svg.Circle({50, 54}, 42, Style::Fill(Palette::DEEP.WithAlpha(90)));
        // The radial gradient's centre at 40, 35 lies up and left of the middle, which makes the
        // knob look like a lit ball.
        svg.Circle(
            {50, 50}, 42,
            Style::Fill(svg.Radial({{0, Palette::SNOW}, {1, Palette::FROST}}, 40, 35, 70)).Line(Palette::OCEAN, 5));
    });
    list.Figure("UI/Icon/Music", 96, 96, [](Svg& svg) { PropArt::Note(svg, Palette::OCEAN); });
    list.Figure("UI/Icon/Sound", 96, 96, [](Svg& svg) { PropArt::Speaker(svg, Palette::OCEAN); });
}

// The pictures of the shop window, from the large panel down to the badges. The labelled buttons
// are the one group here that uses text.
void Shop(RecipeList& list, TextPainter& text) {
    list.Vector("Shop/Panel", 1000, 1680, [](Svg& svg) {
        svg.Rect(10, 20, 980, 1650, 60, Style::Fill(Palette::DEEP.WithAlpha(110)));
        svg.Rect(10, 10, 980, 1650, 60, Style::Fill(Palette::FROST).Line(Palette::OCEAN, 10));
        // The header is rounded on four corners like the body, which would leave notches where it
        // meets the body at y = 200.
        svg.Rect(10, 10, 980, 190, 60,
                 Style::Fill(svg.Linear({{0, Palette::SKY}, {1, Palette::OCEAN}})).Line(Palette::OCEAN, 10));
        // This square strip fills the header's lower corners. They curve from y = 140 to 200 and
        // the strip covers 150 to 200, so the header ends in a straight edge.
        svg.Rect(14, 150, 972, 50, 0, Style::Fill(Palette::OCEAN));
        // The list area is 920 wide, the same as a Shop/Entry picture.
        svg.Rect(40, 240, 920, 1390, 40, Style::Fill(Palette::SNOW).Line(Palette::ICE, 6));
        // One snowflake at each end of the header, both 90 in from the side and centred on its
        // height (10 to 200, middle 105).
        for (double x : {90.0, 910.0}) {
            svg.Begin(Svg::Place({x, 105}, 90));
            PropArt::Snowflake(svg, Palette::SNOW, Palette::OCEAN);
            svg.End();
        }
    });
    list.Vector("Shop/Tab/Selected", 360, 140, [](Svg& svg) {
        svg.Draw(Path::RoundedPolygon({{4, 140}, {4, 6}, {356, 6}, {356, 140}}, 40),
                 Style::Fill(Palette::SNOW).Line(Palette::OCEAN, 6));
    });
    // The top edge is at 20, against 6 for the selected tab, so the open tab stands 14 pixels
    // taller. Both reach the picture's bottom edge.
    list.Vector("Shop/Tab/Unselected", 360, 140, [](Svg& svg) {
        svg.Draw(Path::RoundedPolygon({{4, 140}, {4, 20}, {356, 20}, {356, 140}}, 40),
                 Style::Fill(Palette::ICE).Line(Palette::OCEAN.WithAlpha(200), 6));
    });
    // Under the open tab: a glossy gold bar, the raised look of the popups' buttons.
    list.Vector("Shop/Tab/Marker", 300, 44, [](Svg& svg) {
        Pill(svg, Palette::GOLD, 3);
        // Pill leaves a dark lip down to y = 41 here. The stroke is centred on 39 and 4 wide, so
        // it covers 37 to 41 and turns that lip into a white rim.
        svg.Rect(3, 3, 294, 36, 18, Style::Stroke(Palette::SNOW, 4));
    });
    list.Figure("Shop/Tab/IconHand", 112, 112, [](Svg& svg) { GloveArt::Glove(svg, 0); });
    list.Figure("Shop/Tab/IconItem", 112, 112, Gift);
    list.Vector("Shop/Entry", 920, 240, [](Svg& svg) {
        svg.Rect(6, 12, 908, 222, 40, Style::Fill(Palette::SKY.WithAlpha(110)));
        svg.Rect(6, 6, 908, 222, 40, Style::Fill(Palette::SNOW).Line(Palette::ICE.Darker(0.1), 5));
        // The disc is centred on the height of the face: 6 to 228 has its middle at 117.
        svg.Circle({120, 117}, 92, Style::Fill(Palette::FROST).Line(Palette::ICE, 5));
    });
    list.Vector("Shop/BtnBuy", 300, 120,
                [](Svg& svg) { svg.Rect(4, 10, 292, 106, 53, Style::Fill(Palette::INK.WithAlpha(70))); });
    // Laid over the buy button of an item not found yet: a grey plate with a padlock, no words.
    list.Vector("Shop/BtnLocked", 280, 104, [](Svg& svg) {
        Pill(svg, Palette::SLATE);
        svg.Begin(Svg::Place({140, 50}, 80));
        PropArt::Padlock(svg, Palette::STEEL.Lighter(0.3));
        svg.End();
    });
    TextPainter::Look look;
    look.size = 52;
    look.outlineWidth = 3;
    for (const Label& label : LABELS) {
        // A fresh copy for each label keeps its outline colour from carrying over to the next one.
        TextPainter::Look mine = look;
        mine.outline = label.colour.Darker(0.4);
        list.Labelled(
            label.path, 280, 104, [c = label.colour](Svg& svg) { Pill(svg, c); }, text, label.words, mine, 46, 230);
    }
    list.Figure("Shop/ImageOwn", 96, 96, [](Svg& svg) {
        svg.Circle({50, 50}, 44, Style::Fill(Palette::GREEN).Line(Palette::SNOW, 6));
        svg.Begin(Svg::Place({50, 52}, 60));
        PropArt::Check(svg, Palette::SNOW);
        svg.End();
    });
    list.Vector("Shop/ImageAmount", 140, 64,
                [](Svg& svg) { svg.Rect(3, 3, 134, 58, 29, Style::Fill(Palette::LILAC).Line(Palette::VIOLET, 4)); });
    list.Figure("Shop/BtnBack", 128, 128, [](Svg& svg) {
        RoundButton(
            svg, Palette::ROSE, [](Svg& s) { PropArt::Cross(s, Palette::SNOW); }, 46);
    });
}

}  // namespace

// The text painter goes to Shop alone, since the other two groups contain no words.
void AddInterface(RecipeList& list, TextPainter& text) {
    Buttons(list);
    PlayScreen(list);
    Shop(list, text);
}

}  // namespace Catalogue
