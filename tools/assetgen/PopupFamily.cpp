#include <functional>
#include <string>

#include "Catalogue.h"
#include "CharacterArt.h"
#include "GloveArt.h"
#include "IceArt.h"
#include "Palette.h"
#include "PropArt.h"

namespace Catalogue {

namespace {

constexpr double PW = 880;
constexpr double PH = 1040;
// The illustration sits in the upper part; the game writes its texts into the lighter box
// below it (from 560 to 860) and places its buttons under that.
constexpr Point PICTURE{PW / 2, 345};
// Centred on y = 345 this reaches from 135 to 555, just between the ribbon, which ends at 130, and
// the text box at 560. A larger size or a moved centre would run into one of them.
constexpr double PICTURE_SIZE = 420;

using Scene = std::function<void(Svg&)>;

// Every panel's frame: a shadow, the frosted body, the title ribbon and two snowflakes.
void Frame(Svg& svg, double w, double h) {
    svg.Rect(12, 24, w - 24, h - 30, 70, Style::Fill(Palette::DEEP.WithAlpha(110)));
    svg.Rect(12, 12, w - 24, h - 30, 70,
             Style::Fill(svg.Linear({{0, Palette::SNOW}, {1, Palette::FROST}})).Line(Palette::OCEAN, 10));
    Path ribbon;
    ribbon.M({150, 40}).L({w - 150, 40}).L({w - 110, 85}).L({w - 150, 130}).L({150, 130}).L({110, 85}).Z();
    svg.Draw(ribbon, Style::Fill(svg.Linear({{0, Palette::SKY}, {1, Palette::OCEAN}})).Line(Palette::DEEP, 5));
    for (Point corner : {Point{70, 70}, Point{w - 70, 70}}) {
        svg.Begin(Svg::Place(corner, 70));
        PropArt::Snowflake(svg, Palette::SNOW, Palette::SKY);
        svg.End();
    }
}

// The lighter box the game writes its texts into.
void TextBox(Svg& svg, double x, double y, double w, double h) {
    svg.Rect(x, y, w, h, 36, Style::Fill(Palette::SNOW).Line(Palette::ICE, 5));
}

void Frame(Svg& svg) {
    Frame(svg, PW, PH);
    TextBox(svg, 60, 560, PW - 120, 300);
}

// Ends at alpha 0 so that the disc melts into the panel without an edge.
void Halo(Svg& svg, Colour c) {
    svg.Circle(
        {50, 50}, 50,
        Style::Fill(svg.Radial({{0, c.Lighter(0.6)}, {0.7, c.Lighter(0.4).WithAlpha(120)}, {1, c.WithAlpha(0)}})));
}

// The Begin and End pair confines the transform to draw. As an example of nesting, a torch drawn
// through Haloed gets 80 percent of the 420-pixel square, which is 336 pixels.
void At(Svg& svg, Point centre, double size, const Scene& draw, double rotation = 0) {
    svg.Begin(Svg::Place(centre, size, rotation));
    draw(svg);
    svg.End();
}

void Haloed(Svg& svg, Colour c, const Scene& draw) {
    Halo(svg, c);
    At(svg, {50, 52}, 80, draw);
}

// An empty round slot into which the game puts the glove or item picture.
void Slot(Svg& svg) {
    svg.Circle({50, 50}, 46, Style::Fill(Palette::FROST).Line(Palette::SKY, 3));
    svg.Circle({50, 50}, 40, Style::Stroke(Palette::SNOW, 3).Dash(6, 5));
}

void Rubbing(Svg& svg) {
    At(svg, {44, 58}, 80, [](Svg& s) {
        // IceArt works in its own square of IceArt::SIZE units, so this first brings it to the 100
        // units that At expects.
        s.Begin(Svg::Scale(100.0 / IceArt::SIZE));
        IceArt::Stage(s, IceDesign::ForLevel(0), 0);
        s.End();
    });
    for (double r : {14.0, 20.0}) {
        // A quarter arc bulging to the upper right: r = 14 runs from (64, 20) to (78, 34) about
        // the centre (64, 34).
        svg.Draw(Path().M({78 - r, 20}).A(r, r, 0, false, true, {78, 20 + r}), Style::Stroke(Palette::OCEAN, 3));
    }
    At(
        svg, {76, 30}, 40, [](Svg& s) { GloveArt::Glove(s, 0); }, -20);
}

void Taps(Svg& svg, Point at) {
    for (double r : {8.0, 14.0}) {
        svg.Circle(at, r, Style::Stroke(Palette::OCEAN.WithAlpha(200), 2.5));
    }
}

void GetSnow(Svg& svg) {
    At(svg, {50, 42}, 70, [](Svg& s) { CharacterArt::Bird(s, 0); });
    At(svg, {52, 74}, 26, PropArt::Coin);
    Taps(svg, {80, 78});
}

void FeverGauge(Svg& svg) {
    svg.Rect(8, 58, 84, 18, 9, Style::Fill(Palette::NIGHT.WithAlpha(160)).Line(Palette::SNOW, 2));
    // The fill takes 60 of the 78 units between equal margins of 3, so the gauge reads about three
    // quarters full, and the small flame at x = 76 sits over its end.
    svg.Rect(11, 61, 60, 12, 6, Style::Fill(svg.Linear({{0, Palette::GOLD}, {1, Palette::FLAME}}, 0, 0, 100, 0)));
    At(svg, {50, 32}, 44, [](Svg& s) { PropArt::Flame(s, 0.2, Palette::FLAME, Palette::GOLD); });
    At(svg, {76, 66}, 26, [](Svg& s) { PropArt::Flame(s, 0.6, Palette::FLAME, Palette::GOLD); });
}

void FeverTaps(Svg& svg) {
    Halo(svg, Palette::FLAME);
    At(svg, {50, 50}, 60, [](Svg& s) { PropArt::Flame(s, 0.4, Palette::FLAME, Palette::GOLD); });
    At(
        svg, {72, 30}, 34, [](Svg& s) { GloveArt::Glove(s, 0); }, -15);
    Taps(svg, {64, 50});
}

void Shopping(Svg& svg) {
    Halo(svg, Palette::PINK);
    At(svg, {50, 56}, 60, PropArt::Bag);
    At(
        svg, {22, 34}, 34, [](Svg& s) { GloveArt::Glove(s, 1); }, -15);
    At(
        svg, {78, 34}, 34, [](Svg& s) { GloveArt::Glove(s, 6); }, 15);
}

void Upgrade(Svg& svg) {
    Halo(svg, Palette::FLAME);
    At(svg, {42, 54}, 64, [](Svg& s) { PropArt::Flame(s, 0.3, Palette::FLAME, Palette::GOLD); });
    At(svg, {76, 40}, 36, [](Svg& s) { PropArt::Arrow(s, Palette::GREEN); });
}

void Purchase(Svg& svg) {
    Slot(svg);
    // Placed at the lower right so the slot's middle stays free for the picture the game adds.
    At(svg, {82, 82}, 26, PropArt::Coin);
}

void Broke(Svg& svg) {
    Slot(svg);
    At(svg, {82, 82}, 26, PropArt::Coin);
    // Smaller than the coin and drawn after it, so the coin's rim stays visible around the cross.
    At(svg, {82, 82}, 22, [](Svg& s) { PropArt::Cross(s, Palette::RED); });
}

void Video(Svg& svg) {
    svg.Rect(10, 22, 80, 56, 10, Style::Fill(Palette::NIGHT).Line(Palette::INK, 3));
    svg.Rect(16, 28, 68, 44, 6, Style::Fill(svg.Linear({{0, Palette::SKY}, {1, Palette::OCEAN}})));
    At(svg, {50, 50}, 30, [](Svg& s) { PropArt::Play(s, Palette::SNOW); });
    svg.Rect(40, 78, 20, 8, 3, Style::Fill(Palette::INK));
    At(svg, {82, 80}, 24, PropArt::Coin);
    At(svg, {70, 88}, 18, PropArt::Coin);
}

void Settings(Svg& svg) {
    At(svg, {50, 50}, 70, [](Svg& s) { PropArt::Gear(s, Palette::SKY); });
}

// The end of the game: the cup, with the gold it came to.
void Champion(Svg& svg) {
    Halo(svg, Palette::GOLD);
    At(svg, {50, 50}, 66, PropArt::Trophy);
    At(svg, {18, 26}, 18, [](Svg& s) { PropArt::Sparkle(s, Palette::GOLD); });
    At(svg, {84, 20}, 14, [](Svg& s) { PropArt::Sparkle(s, Palette::GOLD); });
    At(svg, {20, 84}, 22, PropArt::Coin);
    At(svg, {82, 82}, 26, PropArt::Coin);
}

struct Panel {
    const char* name;  // the popup object's name in the scene
    Scene picture;
};

const Panel PANELS[] = {
    {"HowToPlay", Rubbing},
    {"HowToGetSnow", GetSnow},
    {"HowToStartFever__1", FeverGauge},
    {"HowToStartFever__2", FeverTaps},
    {"GetItem_Torch", [](Svg& s) { Haloed(s, Palette::ORANGE, [](Svg& t) { PropArt::Torch(t, 0.2); }); }},
    {"OpenShop", Shopping},
    {"GetItem_Santa", [](Svg& s) { Haloed(s, Palette::RED, [](Svg& t) { CharacterArt::SantaRun(t, 0, 1); }); }},
    {"UpgradeFever", Upgrade},
    {"BuyPopup", Purchase},
    {"GetItem_Penguin", [](Svg& s) { Haloed(s, Palette::SKY, [](Svg& t) { CharacterArt::Penguin(t, 0); }); }},
    {"GetItem_Sun",
     [](Svg& s) {
         Haloed(s, Palette::GOLD, [](Svg& t) {
             CharacterArt::SunRays(t);
             At(t, {50, 50}, 78, [](Svg& u) { CharacterArt::SunFace(u, 0); });
         });
     }},
    {"Ads", Video},
    {"NotEnoughGoldPopup", Broke},
    {"Setting", Settings},
    {"GameClearPanel", Champion},
    {"ResetPopup",
     [](Svg& s) {
         At(s, {50, 50}, 76, PropArt::Warning);
     }},
};

// The leaderboard: a column header under the ribbon, the list box the rows sit in, and a foot for
// the player's own rank. The game places its labels on these boxes (see the screen's constants).
constexpr double BOARD_W = 940;
constexpr double BOARD_H = 1650;

void Board(Svg& svg) {
    Frame(svg, BOARD_W, BOARD_H);
    TextBox(svg, 40, 230, BOARD_W - 80, 1170);
    TextBox(svg, 40, 1420, BOARD_W - 80, 170);
    At(svg, {BOARD_W / 2, 1420}, 70, PropArt::Trophy);
}

// The house video: a dark screen the glove sequence plays on, and the box of its hint below.
constexpr double VIDEO_W = 880;
constexpr double VIDEO_H = 1300;

void VideoPanel(Svg& svg) {
    Frame(svg, VIDEO_W, VIDEO_H);
    svg.Rect(70, 170, VIDEO_W - 140, 740, 48,
             Style::Fill(svg.Radial({{0, Palette::DEEP}, {1, Palette::NIGHT}})).Line(Palette::INK, 6));
    for (Point at : {Point{150, 840}, Point{VIDEO_W - 150, 250}, Point{VIDEO_W - 130, 820}}) {
        At(svg, at, 46, [](Svg& s) { PropArt::Sparkle(s, Palette::ICE); });
    }
    TextBox(svg, 60, 1030, VIDEO_W - 120, 210);
}

// A row of the board and a round badge; the game tints both (the player's own row, the medals).
void Row(Svg& svg) {
    svg.Rect(4, 4, svg.Width() - 8, svg.Height() - 8, 30, Style::Fill(Palette::SNOW).Line(Palette::STEEL, 3));
}

void Badge(Svg& svg) {
    svg.Circle({50, 50}, 46, Style::Fill(Palette::SNOW).Line(Palette::STEEL, 4));
    svg.Ellipse({50, 28}, 26, 10, Style::Fill(Palette::SNOW.WithAlpha(150)));
}

}  // namespace

void AddPopups(RecipeList& list) {
    for (const Panel& panel : PANELS) {
        list.Vector(std::string("Popup/") + panel.name, static_cast<int>(PW), static_cast<int>(PH), [&panel](Svg& svg) {
            Frame(svg);
            At(svg, PICTURE, PICTURE_SIZE, panel.picture);
        });
    }
    list.Vector("Popup/Leaderboard", static_cast<int>(BOARD_W), static_cast<int>(BOARD_H), Board);
    list.Vector("Popup/HouseAd", static_cast<int>(VIDEO_W), static_cast<int>(VIDEO_H), VideoPanel);
    list.Vector("Popup/Row", 860, 104, Row);
    list.Figure("Popup/Badge", 96, 96, Badge, 1.0);
}

}  // namespace Catalogue
