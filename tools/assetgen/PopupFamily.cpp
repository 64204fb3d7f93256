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
constexpr double PICTURE_SIZE = 420;

using Scene = std::function<void(Svg&)>;

void Frame(Svg& svg) {
    svg.Rect(12, 24, PW - 24, PH - 30, 70, Style::Fill(Palette::DEEP.WithAlpha(110)));
    svg.Rect(12, 12, PW - 24, PH - 30, 70,
             Style::Fill(svg.Linear({{0, Palette::SNOW}, {1, Palette::FROST}})).Line(Palette::OCEAN, 10));
    Path ribbon;
    ribbon.M({150, 40}).L({PW - 150, 40}).L({PW - 110, 85}).L({PW - 150, 130}).L({150, 130}).L({110, 85}).Z();
    svg.Draw(ribbon, Style::Fill(svg.Linear({{0, Palette::SKY}, {1, Palette::OCEAN}})).Line(Palette::DEEP, 5));
    svg.Rect(60, 560, PW - 120, 300, 36, Style::Fill(Palette::SNOW).Line(Palette::ICE, 5));
    for (Point corner : {Point{70, 70}, Point{PW - 70, 70}}) {
        svg.Begin(Svg::Place(corner, 70));
        PropArt::Snowflake(svg, Palette::SNOW, Palette::SKY);
        svg.End();
    }
}

void Halo(Svg& svg, Colour c) {
    svg.Circle(
        {50, 50}, 50,
        Style::Fill(svg.Radial({{0, c.Lighter(0.6)}, {0.7, c.Lighter(0.4).WithAlpha(120)}, {1, c.WithAlpha(0)}})));
}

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
        s.Begin(Svg::Scale(100.0 / IceArt::SIZE));
        IceArt::Stage(s, IceDesign::ForLevel(0), 0);
        s.End();
    });
    for (double r : {14.0, 20.0}) {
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
    At(svg, {82, 82}, 26, PropArt::Coin);
}

void Broke(Svg& svg) {
    Slot(svg);
    At(svg, {82, 82}, 26, PropArt::Coin);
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

}  // namespace

void AddPopups(RecipeList& list) {
    for (const Panel& panel : PANELS) {
        list.Vector(std::string("Popup/") + panel.name, static_cast<int>(PW), static_cast<int>(PH), [&panel](Svg& svg) {
            Frame(svg);
            At(svg, PICTURE, PICTURE_SIZE, panel.picture);
        });
    }
}

}  // namespace Catalogue
