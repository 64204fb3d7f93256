/*
 * Draws small worlds into an offscreen surface and checks the pixels that come out. The fixture
 * builds a black camera and a root canvas; a test adds images or texts in canvas units, calls
 * Draw, and reads colours back at points given in the same units. Where the cost matters as well
 * as the look, tests read the decode and rasterization counters of the caches behind the canvas.
 * Those counters and caches live as long as their canvas, so some tests make their own to start
 * from zero or to draw at a larger size.
 */
#include "platform/sdl/SceneRenderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/OffscreenCanvas.h"

namespace {

using eng::Color;
using eng::Vec2;

// A quarter-size picture of the screen: one surface pixel is eight canvas units.
constexpr int WIDTH = 270;
constexpr int HEIGHT = 480;

::testing::AssertionResult Near(SDL_Color got, int r, int g, int b, int tolerance = 4) {
    // Alpha is not compared. The default tolerance of 4 per channel absorbs rounding, such as half
    // of 255 coming out as 127 or 128.
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    // The channels are bytes, which a stream would print as characters, hence the casts to int.
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") expected (" << r << "," << g << "," << b << ")";
}

// A camera, the root canvas "UI" scaled into world units, and widgets placed in canvas units
// from the screen's centre.
class RenderTest : public ::testing::Test {
protected:
    // The black background lets tests compute blended colours directly: white at half alpha reads
    // as 128. With the scale of 1/384, the canvas height of 3840 units used by the tests spans 10
    // world units.
    RenderTest() {
        eng::Object& camera = world.CreateObject("Main Camera");
        camera.AddComponent<eng::Camera>().backgroundColor = Color::Black();
        ui = &world.CreateObject("UI");
        ui->AddComponent<eng::Canvas>();
        ui->Transform().sizeDelta = {eng::RectTransform::CANVAS_WIDTH, eng::RectTransform::CANVAS_HEIGHT};
        ui->Transform().localScale = {1.0f / 384.0f, 1.0f / 384.0f, 1.0f};
    }

    // Without a parent the object goes under the root canvas. Siblings are drawn in the order they
    // are added, so a background must be added before what lies on it.
    eng::Object& Add(const char* name, Vec2 centre, Vec2 size, eng::Object* parent = nullptr) {
        eng::Object& o = (parent ? *parent : *ui).CreateChild(name);
        o.Transform().anchoredPosition = centre;
        o.Transform().sizeDelta = size;
        return o;
    }
    eng::Image& AddImage(const char* name, Vec2 centre, Vec2 size, Color color, eng::Object* parent = nullptr) {
        auto& image = Add(name, centre, size, parent).AddComponent<eng::Image>();
        image.color = color;
        return image;
    }
    eng::Text& AddText(const char* name, const char* s, Vec2 centre, Vec2 size, float fontSize) {
        auto& text = Add(name, centre, size).AddComponent<eng::Text>();
        text.text = s;
        text.fontSize = fontSize;
        return text;
    }

    // The surface pixel showing a point given in canvas units from the centre.
    static SDL_Point PixelOf(Vec2 canvas) {
        // Canvas y grows upwards and surface y downwards, hence the minus. For example {-400, 400}
        // gives 135 - 50 = 85 and 240 - 50 = 190.
        return {static_cast<int>(WIDTH / 2 + canvas.x / 8), static_cast<int>(HEIGHT / 2 - canvas.y / 8)};
    }
    // The conversion holds for the fixture's 270x480 surface only. Tests that draw to a canvas of
    // another size must read its PixelAt with their own pixel positions.
    SDL_Color At(Vec2 canvasPoint) const {
        const SDL_Point p = PixelOf(canvasPoint);
        return offscreen.PixelAt(p.x, p.y);
    }
    // Draws the world as it stands, without a step. A test that relies on input or on a destroyed
    // object being gone must call world.Step first.
    void Draw() { offscreen.Draw(world); }

    // Pixels brighter than the background inside a canvas-unit rectangle.
    int InkIn(Vec2 centre, Vec2 size) const {
        // Corner a is the top left and b the bottom right, which the loops leave out: a 200x200
        // rectangle covers 25x25 pixels. The rectangle must lie inside the surface, since nothing
        // here clips it.
        const SDL_Point a = PixelOf({centre.x - size.x / 2, centre.y + size.y / 2});
        const SDL_Point b = PixelOf({centre.x + size.x / 2, centre.y - size.y / 2});
        int ink = 0;
        for (int y = a.y; y < b.y; ++y) {
            for (int x = a.x; x < b.x; ++x) ink += offscreen.PixelAt(x, y).r > 100 ? 1 : 0;
        }
        return ink;
    }

    // A w x h picture whose pixels paint(x, y) gives as ARGB.
    std::filesystem::path WritePicture(const char* name, int w, int h, const std::function<Uint32(int, int)>& paint) {
        sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < h; ++y) {
            // Rows are found through the pitch, which is in bytes and may be larger than w * 4.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) row[x] = paint(x, y);
        }
        // This call is made for its path and for creating the directory; the 1x1 picture it writes
        // is replaced by the real one on the next line.
        const auto file = WritePng(name, 1, 1, 0);
        EXPECT_EQ(IMG_SavePNG(s.get(), file.string().c_str()), 0);
        return file;
    }

    std::filesystem::path WritePng(const char* name, int w, int h, Uint32 argb) {
        // The process id keeps test programs running at the same time out of each other's files.
        // Within one process the same name is overwritten, so a test must write its picture before
        // the first Draw that uses it.
        const auto dir = std::filesystem::temp_directory_path() / ("icerub-render-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        const auto file = dir / name;
        sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(s.get(), nullptr, argb);
        // An ASSERT would return without a value, which this function cannot do, so a failed save
        // is recorded and the path is returned all the same.
        EXPECT_EQ(IMG_SavePNG(s.get(), file.string().c_str()), 0);
        return file;
    }

    // Members are destroyed in reverse order, so the offscreen canvas goes before the world whose
    // sprites and texts it has drawn. Keep it declared last. The ui pointer refers to an object of
    // the world and owns nothing.
    eng::World world;
    eng::Object* ui = nullptr;
    sdl::OffscreenCanvas offscreen{WIDTH, HEIGHT};
};

TEST_F(RenderTest, SolidImagesFillTheirRectWithTheirColour) {
    AddImage("red", {-400, 0}, {400, 400}, {1, 0, 0, 1});
    const eng::Sprite& tint = world.GetResources().AddSprite("Tint");  // made in memory: no file
    AddImage("tinted", {400, 0}, {400, 400}, {0, 0.5f, 1, 1}).sprite = &tint;
    Draw();
    // The red image spans x -600 to -200 and y -200 to 200. The probes at -560 and -640 are 40
    // units, or 5 pixels, either side of its left edge, so edge rounding cannot sway them.
    EXPECT_TRUE(Near(At({-400, 0}), 255, 0, 0));
    EXPECT_TRUE(Near(At({-560, 160}), 255, 0, 0));  // inside, near a corner
    EXPECT_TRUE(Near(At({-640, 0}), 0, 0, 0));      // just outside
    EXPECT_TRUE(Near(At({400, 0}), 0, 128, 255));
    EXPECT_TRUE(Near(At({0, 0}), 0, 0, 0));
}

TEST_F(RenderTest, PicturesAreTintedAndKeepTheirAspectWhenAsked) {
    const eng::Sprite& white = world.GetResources().AddSprite("White", WritePng("white.png", 8, 8, 0xFFFFFFFF));
    const eng::Sprite& wide = world.GetResources().AddSprite("Wide", WritePng("wide.png", 20, 10, 0xFFFFFFFF));
    AddImage("green", {-400, 400}, {400, 400}, {0, 1, 0, 1}).sprite = &white;
    auto& kept = AddImage("kept", {400, 400}, {400, 400}, {1, 1, 1, 1});
    kept.sprite = &wide;
    // The 20x10 picture shrinks to 400x200 inside its 400x400 rectangle and covers y 300 to 500.
    // The probes at 560 and 240 are inside the rectangle but outside the picture.
    kept.preserveAspect = true;
    Draw();
    EXPECT_TRUE(Near(At({-400, 400}), 0, 255, 0));
    EXPECT_TRUE(Near(At({400, 400}), 255, 255, 255));
    EXPECT_TRUE(Near(At({400, 560}), 0, 0, 0));  // a 2:1 picture in a square leaves the top empty
    EXPECT_TRUE(Near(At({400, 240}), 0, 0, 0));  // and the bottom
}

// A sky-like picture (opaque, one colour per row) is drawn as fills: each row lands where a
// stretched copy would put it, with no target row left out between two bands, tint applied; a
// see-through tint still blends it as a picture.
TEST_F(RenderTest, GradientPictureDrawsItsRowsInPlaceWithoutGaps) {
    const Uint32 ROWS[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};  // top to bottom
    // Only the path is wanted here; the block below saves the striped picture over this blank one.
    const auto file = WritePng("gradient.png", 2, 4, 0);
    {
        sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 2, 4, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < 4; ++y) {
            const SDL_Rect row{0, y, 2, 1};
            SDL_FillRect(s.get(), &row, ROWS[y]);
        }
        ASSERT_EQ(IMG_SavePNG(s.get(), file.string().c_str()), 0);
    }
    const eng::Sprite& gradient = world.GetResources().AddSprite("Gradient", file);
    eng::Image& opaque = AddImage("opaque", {-500, 0}, {600, 1600}, {1, 1, 1, 1});
    opaque.sprite = &gradient;
    // Tint and alpha multiply, and the background is black: red and blue end at 255 * 0.5, green
    // at 255 * 0.5 * 0.5. That is why the expected values below are divided by 2, 4 and 2.
    eng::Image& tinted = AddImage("tinted", {500, 0}, {600, 1600}, {1, 0.5f, 1, 0.5f});
    tinted.sprite = &gradient;
    Draw();
    const int expected[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int row = 0; row < 4; ++row) {
        // The picture is 1600 units high, from 800 down to -800, so each of its four rows takes
        // 400 units and their middles are at 600, 200, -200 and -600.
        const float y = 600 - 400.0f * static_cast<float>(row);  // the middle of each quarter
        EXPECT_TRUE(Near(At({-500, y}), expected[row][0], expected[row][1], expected[row][2], 24)) << "row " << row;
        EXPECT_TRUE(Near(At({500, y}), expected[row][0] / 2, expected[row][1] / 4, expected[row][2] / 2, 24))
            << "tinted row " << row;
    }
    const SDL_Point top = PixelOf({-500, 800});
    const SDL_Point bottom = PixelOf({-500, -800});
    for (int y = top.y; y < bottom.y; ++y) {
        const SDL_Color c = offscreen.PixelAt(top.x, y);
        // Each source row has at least one channel at 255, while a row left out would show the
        // black background with a sum of 0. The limit of 120 still lets two neighbouring rows mix
        // at a border.
        EXPECT_GT(c.r + c.g + c.b, 120) << "a gap at surface row " << y;
    }
}

// A picture with no see-through pixel replaces what lies beneath it at full alpha; faded, turned
// or not, it still blends, though the same picture was just drawn without blending; and a picture
// with see-through pixels always lets the background show through them.
TEST_F(RenderTest, OpaquePicturesCoverAndSeeThroughOnesStillBlend) {
    // Wider than a sky's gradient may be, so it is drawn as a picture rather than as fills.
    const int wide = sdl::SpriteCache::GRADIENT_MAX_WIDTH + 1;
    const eng::Sprite& blue = world.GetResources().AddSprite("Blue", WritePng("blue.png", wide, 8, 0xFF0000FF));
    const eng::Sprite& glass = world.GetResources().AddSprite("Glass", WritePng("glass.png", 8, 8, 0x80FF0000));
    AddImage("background", {0, 0}, {2160, 3840}, {0, 1, 0, 1});
    // The full-alpha case comes first so that the faded ones follow a draw that needed no
    // blending; a blend setting left over from it would show them as solid blue. Over green, blue
    // at alpha 0.5 gives (0, 128, 128), and the glass picture, whose own alpha is 0x80, gives
    // about (128, 127, 0).
    const struct {
        const char* name;
        const eng::Sprite& sprite;
        Vec2 at;
        float alpha, turn;
        int r, g, b;
    } cases[] = {
        {"opaque", blue, {-400, 400}, 1, 0, 0, 0, 255},
        {"opaque, faded", blue, {400, 400}, 0.5f, 0, 0, 128, 128},
        {"opaque, faded and turned", blue, {400, -400}, 0.5f, 45, 0, 128, 128},
        {"see-through", glass, {-400, -400}, 1, 0, 128, 128, 0},
    };
    for (const auto& c : cases) {
        eng::Image& image = AddImage(c.name, c.at, {400, 400}, {1, 1, 1, c.alpha});
        image.sprite = &c.sprite;
        image.GetObject().Transform().localEulerAngles.z = c.turn;
    }
    Draw();
    for (const auto& c : cases) EXPECT_TRUE(Near(At(c.at), c.r, c.g, c.b, 8)) << c.name;
}

TEST_F(RenderTest, BrokenPictureDrawsNothingAndIsReportedOnce) {
    const QuietLog quiet;
    const eng::Sprite& broken = world.GetResources().AddSprite("Broken/Missing", "/nonexistent/missing.png");
    AddImage("broken", {0, 0}, {400, 400}, {1, 1, 1, 1}).sprite = &broken;
    Draw();
    // The second frame meets the same missing file again and must not add another report.
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), 0, 0, 0));
    int reports = 0;
    // Lines are picked by the sprite's name, which no other test here uses, so unrelated log
    // entries do not change the count.
    for (const auto& line : eng::Log::Recent()) reports += line.text.find("Broken/Missing") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(RenderTest, GroupAlphaAndColourAlphaMultiply) {
    eng::Object& group = Add("group", {0, 0}, {2000, 2000});
    // The group's alpha applies to both children on top of their own: 1 * 0.5 gives 128 over
    // black, 0.5 * 0.5 gives 64.
    group.AddComponent<eng::CanvasGroup>().alpha = 0.5f;
    AddImage("half", {-400, 0}, {400, 400}, {1, 1, 1, 1}, &group);
    AddImage("quarter", {400, 0}, {400, 400}, {1, 1, 1, 0.5f}, &group);
    Draw();
    EXPECT_TRUE(Near(At({-400, 0}), 128, 128, 128));
    EXPECT_TRUE(Near(At({400, 0}), 64, 64, 64));
}

TEST_F(RenderTest, RadialFillSweepsClockwiseFromTheTopUnlessTurnedAround) {
    struct Case {
        bool clockwise;
        float amount;
        bool rightLit, leftLit, topRightLit;
    };
    // Measured clockwise from the top, the three probes lie at 90, 270 and about 18 degrees. An
    // amount of 0.125 sweeps 45 degrees and so lights only the last of them, while half a turn the
    // other way covers 360 down to 180 and lights only the left one.
    const Case cases[] = {
        {true, 0.5f, true, false, true},
        {false, 0.5f, false, true, false},
        {true, 0.125f, false, false, true},  // only the first eighth: up and to the right
        {true, 0.0f, false, false, false},
    };
    auto& fill = AddImage("fill", {0, 0}, {800, 800}, {1, 1, 1, 1});
    fill.type = eng::Image::Type::Filled;
    for (const Case& c : cases) {
        // One image is changed between frames rather than built anew, so this also shows that a
        // changed direction or amount takes effect at the next Draw.
        fill.fillClockwise = c.clockwise;
        fill.fillAmount = c.amount;
        Draw();
        const std::string what = (c.clockwise ? "clockwise " : "counter-clockwise ") + std::to_string(c.amount);
        EXPECT_EQ(At({200, 0}).r > 128, c.rightLit) << what;
        EXPECT_EQ(At({-200, 0}).r > 128, c.leftLit) << what;
        EXPECT_EQ(At({100, 300}).r > 128, c.topRightLit) << what;
    }
}

TEST_F(RenderTest, HigherOverrideSortingDrawsOnTopOfLaterSiblings) {
    auto& first = AddImage("first", {0, 0}, {400, 400}, {1, 0, 0, 1});
    // The two squares overlap from x -100 to 200, so the probe at the centre tells which of them
    // lies on top.
    AddImage("second", {100, 0}, {400, 400}, {0, 0, 1, 1});
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), 0, 0, 255)) << "tree order: the later sibling covers";
    // The canvas is added to the first image itself after a frame has been drawn, so the order
    // must be worked out again and not kept from the earlier frame.
    auto& canvas = first.GetObject().AddComponent<eng::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = 5;
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), 255, 0, 0)) << "the higher sorting order covers";
}

TEST_F(RenderTest, TurnedImagesAndTheCameraMoveWhatIsDrawn) {
    auto& diamond = AddImage("diamond", {0, 0}, {400, 400}, {1, 1, 1, 1});
    diamond.GetObject().Transform().localEulerAngles.z = 45;
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), 255, 255, 255));
    // Turned by 45 degrees, the square's corners reach 200 * 1.414, about 283 units, along the
    // axes. The point 260,0 is therefore inside, while 180,180 lies beyond the slanted edge, where
    // x + y may not pass 283.
    EXPECT_TRUE(Near(At({180, 180}), 0, 0, 0)) << "a corner of the unturned square is empty";
    EXPECT_TRUE(Near(At({260, 0}), 255, 255, 255)) << "the turned corner reaches further out";

    // One world unit to the right is 384 canvas units.
    world.MainCamera()->GetObject().Transform().SetPosition({1, 0, 0});
    Draw();
    // Moving the camera right shifts the picture left: the diamond is now centred on -384 and its
    // right corner ends near -101, so the old centre is black.
    EXPECT_TRUE(Near(At({-384, 0}), 255, 255, 255));
    EXPECT_TRUE(Near(At({0, 0}), 0, 0, 0));
}

TEST_F(RenderTest, PressedButtonTintsItsGraphic) {
    headless::HeadlessPlatform platform;
    auto& image = AddImage("btn", {0, 0}, {400, 400}, {1, 1, 1, 1});
    image.raycastTarget = true;
    auto& button = image.GetObject().AddComponent<eng::Button>();
    button.pressedTint = {0.5f, 0.5f, 0.5f, 1};
    // The pointer works in a 1080x1920 screen, not in canvas units or in pixels of the small
    // surface; 540, 960 is its centre, where the button lies.
    platform.Pointer().Down(eng::TouchTracker::PRIMARY, {540, 960});
    // The order matters: BeginFrame passes the press to the world's input, Step lets the button
    // react to it, and only then does Draw have a tint to show. The assertion on IsPressed
    // separates a lost press from a wrong colour.
    platform.BeginFrame(world.GetInput());
    world.Step(1.0f / 60);
    ASSERT_TRUE(button.IsPressed());
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), 128, 128, 128));
}

TEST_F(RenderTest, DisabledButtonIsDrawnDimmedWithEverythingItHolds) {
    eng::Object& group = Add("group", {0, 0}, {2000, 2000});
    auto& presses = group.AddComponent<eng::CanvasGroup>();
    auto& frame = AddImage("btn", {-300, 0}, {400, 400}, {1, 1, 1, 1}, &group);
    auto& button = frame.GetObject().AddComponent<eng::Button>();
    // The position is relative to the button at -300, so the picture's centre is at 300 on the
    // screen, clear of the button's own graphic. Being a child is what makes it dim with the
    // button.
    AddImage("picture", {600, 0}, {200, 200}, {0, 1, 0, 1}, &frame.GetObject());  // beside it, over black
    struct Case {
        const char* what;
        bool interactable, enabled, groupInteractable;
        eng::Color disabledTint;
        int frameGrey, pictureGreen;  // over the black background
    };
    // The disabled tint halves both colour and alpha, so over black 255 becomes 255 * 0.5 * 0.5,
    // about 64. The three ways of being unusable must look alike, and a tint of all ones leaves
    // the look unchanged.
    const Case cases[] = {
        {"usable", true, true, true, {0.5f, 0.5f, 0.5f, 0.5f}, 255, 255},
        {"not interactable", false, true, true, {0.5f, 0.5f, 0.5f, 0.5f}, 64, 64},
        {"switched off", true, false, true, {0.5f, 0.5f, 0.5f, 0.5f}, 64, 64},
        {"in a group that takes no presses", true, true, false, {0.5f, 0.5f, 0.5f, 0.5f}, 64, 64},
        {"unpressable without a disabled look", false, true, true, {1, 1, 1, 1}, 255, 255},
    };
    for (const Case& c : cases) {
        // All four settings are written for every case, so none carries over from the case before.
        button.interactable = c.interactable;
        button.SetEnabled(c.enabled);
        presses.interactable = c.groupInteractable;
        button.disabledTint = c.disabledTint;
        Draw();
        EXPECT_TRUE(Near(At({-300, 0}), c.frameGrey, c.frameGrey, c.frameGrey)) << c.what;
        EXPECT_TRUE(Near(At({300, 0}), 0, c.pictureGreen, 0)) << c.what << ": a picture the button holds";
    }
}

TEST_F(RenderTest, LatinAndKoreanTextsDrawGlyphsNotBoxes) {
    sdl::FontLibrary fonts;
    // Checks that both weights really have the Hangul glyph. A font without it may draw a
    // placeholder box, which could still pass as ink in the counts below.
    ASSERT_TRUE(TTF_GlyphIsProvided32(fonts.Get(40, false), 0xD55C));  // 한
    ASSERT_TRUE(TTF_GlyphIsProvided32(fonts.Get(40, true), 0xD55C));
    struct Case {
        const char* text;
        bool bold;
    };
    // The escaped bytes are the UTF-8 form of two Hangul syllables, U+D55C and U+AE00, three bytes
    // each.
    const Case cases[] = {{"Ice Rub", false}, {"\xED\x95\x9C\xEA\xB8\x80", false}, {"\xED\x95\x9C\xEA\xB8\x80", true}};
    for (const Case& c : cases) {
        auto& text = AddText("label", c.text, {0, 0}, {2000, 600}, 400);
        text.bold = c.bold;
        Draw();
        const int ink = InkIn({0, 0}, {2000, 600});
        // The box is 250x75 pixels, or 18750, so the ink must lie between 375 and 6250: more than
        // a stray mark, less than a filled block.
        const int area = (2000 / 8) * (600 / 8);
        EXPECT_GT(ink, area / 50) << c.text << ": nothing drawn";
        EXPECT_LT(ink, area / 3) << c.text << ": a filled block, not glyphs";
        // The old label must be gone before the next one is added at the same place, or their ink
        // would be counted together. A step of zero seconds is run for that after Destroy.
        text.GetObject().Destroy();
        world.Step(0);
    }
}

TEST_F(RenderTest, FontSizeIsInCanvasUnitsAndAlignmentPlacesTheBlock) {
    // 400 canvas units of font are 50 surface pixels here; a capital H stands about 36 of them.
    auto& text = AddText("H", "H", {0, 0}, {1600, 800}, 400);
    struct Case {
        eng::Text::Align align;
        Vec2 inkAt;  // canvas units: where the letter must have ink
    };
    // The text box spans x -800 to 800 and y -400 to 400. Each probe is a 200-unit square, 25x25
    // pixels, near the side or corner where the alignment should push the letter.
    const Case cases[] = {
        {eng::Text::Align::Center, {0, 0}},           {eng::Text::Align::Left, {-700, 0}},
        {eng::Text::Align::Right, {700, 0}},          {eng::Text::Align::TopLeft, {-700, 250}},
        {eng::Text::Align::BottomRight, {700, -250}},
    };
    for (const Case& c : cases) {
        text.alignment = c.align;
        Draw();
        EXPECT_GT(InkIn(c.inkAt, {200, 200}), 100) << "alignment " << static_cast<int>(c.align);
    }
    text.alignment = eng::Text::Align::Center;
    Draw();
    // These starting values make an empty screen fail: with no lit pixel, bottom - top stays at
    // -481.
    int top = HEIGHT;
    int bottom = -1;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (offscreen.PixelAt(x, y).r > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_NEAR(bottom - top, 36, 5);
}

TEST_F(RenderTest, OnlyWhatReachesTheScreenIsDrawnAndDecoded) {
    // The screen spans x -1080..1080 and y -1920..1920 in canvas units from its centre.
    struct Case {
        const char* what;
        Vec2 centre;
        Vec2 size;
        float turn;   // degrees
        float fill;   // below 1: a radial fill, clockwise from the top
        Vec2 litAt;   // a point on the screen that must show the picture
        Vec2 darkAt;  // and one that must not
        bool decoded;
    };
    // Where decoded is false the litAt point is left empty and not looked at. The two cases just
    // past an edge miss the screen by a single unit: 1281 - 200 is 1081 against an edge at 1080,
    // and 2121 - 200 is 1921 against 1920.
    const Case cases[] = {
        {"straddles the left edge", {-1080, 0}, {400, 400}, 0, 1, {-1040, 0}, {-840, 0}, true},
        {"a screen to the left, like a waiting panel", {-2160, 0}, {2160, 3840}, 0, 1, {}, {-1070, 0}, false},
        {"just past the right edge", {1281, 0}, {400, 400}, 0, 1, {}, {1070, 0}, false},
        {"just past the top edge", {0, 2121}, {400, 400}, 0, 1, {}, {0, 1900}, false},
        // Unturned it ends at x -1100; turned, a corner reaches in to about -1017.
        {"only a turned corner reaches in", {-1300, 0}, {400, 400}, 45, 1, {-1070, 0}, {-1070, 120}, true},
        // Three quarters clockwise leave the top-left quarter empty; only the left half is on screen.
        {"a radial fill over the right edge", {1080, 0}, {800, 800}, 0, 0.75f, {1000, -200}, {1000, 200}, true},
    };
    const eng::Sprite& white = world.GetResources().AddSprite("White", WritePng("white.png", 8, 8, 0xFFFFFFFF));
    for (const Case& c : cases) {
        // A new canvas for each case starts with no decoded pictures, so the count is 0 or 1 for
        // this case alone although the cases share one sprite.
        sdl::OffscreenCanvas canvas{WIDTH, HEIGHT};
        auto& image = AddImage("probe", c.centre, c.size, {1, 1, 1, 1});
        image.sprite = &white;
        image.GetObject().Transform().localEulerAngles.z = c.turn;
        if (c.fill < 1) {
            image.type = eng::Image::Type::Filled;
            image.fillAmount = c.fill;
        }
        canvas.Draw(world);
        const SDL_Point lit = PixelOf(c.litAt);
        const SDL_Point dark = PixelOf(c.darkAt);
        if (c.decoded) {
            EXPECT_TRUE(Near(canvas.PixelAt(lit.x, lit.y), 255, 255, 255)) << c.what;
        }
        EXPECT_TRUE(Near(canvas.PixelAt(dark.x, dark.y), 0, 0, 0)) << c.what;
        EXPECT_EQ(canvas.Scene().Sprites().Decodes(), c.decoded ? 1u : 0u) << c.what;
        // Removes the probe before the next case; otherwise an earlier image would light points
        // that must stay dark and would have its picture decoded again by the new canvas.
        image.GetObject().Destroy();
        world.Step(0);
    }
}

TEST_F(RenderTest, PanelBesideTheScreenIsDecodedWhenItSlidesIn) {
    const eng::Sprite& green = world.GetResources().AddSprite("Green", WritePng("green.png", 8, 8, 0xFF00FF00));
    // The panel's left edge is at 2160 - 1080 = 1080, exactly the right edge of the screen.
    // Touching the edge covers no pixel and must not count as visible.
    auto& panel = AddImage("panel", {2160, 0}, {2160, 3840}, {1, 1, 1, 1});
    panel.sprite = &green;
    Draw();
    EXPECT_EQ(offscreen.Scene().Sprites().Decodes(), 0u);
    // The left edge moves to 1800 - 1080 = 720, so 1000 is now inside the panel and 600 still
    // outside.
    panel.GetObject().Transform().anchoredPosition = {1800, 0};
    Draw();
    EXPECT_EQ(offscreen.Scene().Sprites().Decodes(), 1u);
    EXPECT_TRUE(Near(At({1000, 0}), 0, 255, 0)) << "the edge that slid in shows";
    EXPECT_TRUE(Near(At({600, 0}), 0, 0, 0));
}

TEST_F(RenderTest, ManyNewPicturesDecodedTogetherEachShowTheirOwnFile) {
    const QuietLog quiet;
    struct Picture {
        const char* name;
        Uint32 argb;
        int r, g, b;
        Vec2 at;
    };
    // The images are 300 units wide and 600 apart, so none overlaps another, and the colours all
    // differ: a picture that received another file's pixels shows up as a wrong colour.
    const Picture pictures[] = {
        {"red", 0xFFFF0000, 255, 0, 0, {-600, 600}},  {"green", 0xFF00FF00, 0, 255, 0, {0, 600}},
        {"blue", 0xFF0000FF, 0, 0, 255, {600, 600}},  {"yellow", 0xFFFFFF00, 255, 255, 0, {-600, 0}},
        {"magenta", 0xFFFF00FF, 255, 0, 255, {0, 0}}, {"cyan", 0xFF00FFFF, 0, 255, 255, {600, 0}},
    };
    auto& resources = world.GetResources();
    for (const Picture& p : pictures) {
        const std::string file = std::string(p.name) + ".png";
        const eng::Sprite& sprite = resources.AddSprite(p.name, WritePng(file.c_str(), 8, 8, p.argb));
        AddImage(p.name, p.at, {300, 300}, {1, 1, 1, 1}).sprite = &sprite;
    }
    AddImage("red again", {0, -600}, {300, 300}, {1, 1, 1, 1}).sprite = resources.GetSprite("red");
    const eng::Sprite& broken = resources.AddSprite("Broken/Among", "/nonexistent/among.png");
    AddImage("broken", {600, -600}, {300, 300}, {1, 1, 1, 1}).sprite = &broken;

    Draw();
    // The second frame must change nothing: no further decode, no second try at the broken file
    // and no second report.
    Draw();
    for (const Picture& p : pictures) EXPECT_TRUE(Near(At(p.at), p.r, p.g, p.b)) << p.name;
    EXPECT_TRUE(Near(At({0, -600}), 255, 0, 0)) << "a picture two images share";
    EXPECT_TRUE(Near(At({600, -600}), 0, 0, 0)) << "a broken picture draws nothing";
    EXPECT_EQ(offscreen.Scene().Sprites().Decodes(), 7u) << "six files, the shared one once, the broken one once";
    int reports = 0;
    for (const auto& line : eng::Log::Recent()) reports += line.text.find("Broken/Among") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(RenderTest, UnchangedFramesDecodeAndRasterizeNothingNew) {
    const eng::Sprite& white = world.GetResources().AddSprite("White", WritePng("white.png", 8, 8, 0xFFFFFFFF));
    AddImage("picture", {0, 400}, {400, 400}, {1, 1, 1, 1}).sprite = &white;
    auto& text = AddText("score", "Lv 120", {0, -400}, {800, 300}, 120);
    Draw();
    // The first frame may decode and rasterize; what it cost is the baseline that the next five
    // frames must not raise.
    const auto decodes = offscreen.Scene().Sprites().Decodes();
    const auto rasterized = offscreen.Scene().Texts().Rasterizations();
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(offscreen.Scene().Sprites().Decodes(), decodes);
    EXPECT_EQ(offscreen.Scene().Texts().Rasterizations(), rasterized);

    text.text = "Lv 121";
    Draw();
    EXPECT_EQ(offscreen.Scene().Texts().Rasterizations(), rasterized + 1);
    // The label \"Lv 121\" is used in each of these frames and stays, while \"Lv 120\" goes unused
    // for longer than the limit. With one text in the world, a size of 1 means that the old label
    // has gone.
    for (std::uint64_t i = 0; i < sdl::TextCache::EVICT_AFTER_FRAMES + 1; ++i) Draw();
    EXPECT_EQ(offscreen.Scene().Texts().Size(), 1u) << "the label no frame shows any more is dropped";
}

// A software renderer modulates a see-through picture in its own pixels instead of each copy:
// drawn at several alphas and tints in one frame, turned too, each copy blends as a modulated one.
TEST_F(RenderTest, SeeThroughPictureAtSeveralAlphasInOneFrameBlendsEachCopyAsItsOwn) {
    const eng::Sprite& glass = world.GetResources().AddSprite("Glass", WritePng("glass.png", 8, 8, 0x80FF0000));
    AddImage("background", {0, 0}, {2160, 3840}, {0, 1, 0, 1});
    // The picture's alpha 0x80 is about 0.5, so over green it gives 128 red and 127 green; at half
    // alpha its weight falls to a quarter, giving 64 and 191. A tint without red turns the picture
    // black, which only darkens the green. Full copies after faded or tinted ones show whether
    // each copy starts again from the picture's own colours.
    const struct {
        const char* name;
        Vec2 at;
        Color color;
        float turn;
        int r, g, b;
    } cases[] = {
        {"full", {-400, 800}, {1, 1, 1, 1}, 0, 128, 127, 0},
        {"half", {400, 800}, {1, 1, 1, 0.5f}, 0, 64, 191, 0},
        {"full again after half", {-400, 0}, {1, 1, 1, 1}, 0, 128, 127, 0},
        {"half, turned", {400, 0}, {1, 1, 1, 0.5f}, 30, 64, 191, 0},
        {"half, tinted", {0, -800}, {0, 0, 1, 0.5f}, 0, 0, 191, 0},
        {"tinted, full", {-400, -1500}, {0, 1, 1, 1}, 0, 0, 127, 0},
        {"full after tinted", {400, -1500}, {1, 1, 1, 1}, 0, 128, 127, 0},
    };
    for (const auto& c : cases) {
        eng::Image& image = AddImage(c.name, c.at, {400, 400}, c.color);
        image.sprite = &glass;
        image.GetObject().Transform().localEulerAngles.z = c.turn;
    }
    Draw();
    Draw();  // the second frame starts from the pixels the first one left faded
    for (const auto& c : cases) EXPECT_TRUE(Near(At(c.at), c.r, c.g, c.b, 6)) << c.name;
}

// A turned picture lands the way round its triangles put it, mirrored too: the picture's left half
// is red, its right half blue.
TEST_F(RenderTest, TurnedPictureKeepsItsSidesWhereTheTurnPutsThem) {
    const eng::Sprite& halves = world.GetResources().AddSprite(
        "Halves", WritePicture("halves.png", 16, 16, [](int x, int) { return x < 8 ? 0xFFFF0000u : 0xFF0000FFu; }));
    // The scale is applied before the turn, and a positive turn is counter-clockwise. The red half
    // points to -x; a quarter turn takes it to -y, and mirrored it starts at +x and ends at +y. At
    // 170 degrees it points to about (98, -17).
    const struct {
        const char* name;
        Vec2 at;
        float turn, mirror;
        Vec2 red;  // where the red half lies from the middle; the blue one lies opposite
    } cases[] = {
        {"a quarter turn", {-600, 0}, 90, 1, {0, -100}},
        {"a quarter turn, mirrored", {0, 0}, 90, -1, {0, 100}},
        {"nearly a half turn", {600, 0}, 170, 1, {100, -17}},
    };
    for (const auto& c : cases) {
        eng::Image& image = AddImage(c.name, c.at, {400, 400}, {1, 1, 1, 1});
        image.sprite = &halves;
        image.GetObject().Transform().localEulerAngles.z = c.turn;
        image.GetObject().Transform().localScale = {c.mirror, 1, 1};
    }
    Draw();
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(At({c.at.x + c.red.x, c.at.y + c.red.y}), 255, 0, 0, 8)) << c.name;
        EXPECT_TRUE(Near(At({c.at.x - c.red.x, c.at.y - c.red.y}), 0, 0, 255, 8)) << c.name;
    }
}

// A picture with a clear middle copied at its own size (or a pixel off it) is drawn as the pieces
// around the middle: every edge lands on its own pixels, once, faded as asked.
TEST_F(RenderTest, FrameWithAClearMiddleDrawsItsEdgesOnceOnTheirOwnPixels) {
    constexpr int SIDE = 600;
    constexpr int BORDER = 20;
    const eng::Sprite& frame = world.GetResources().AddSprite(
        "Frame", WritePicture("frame.png", SIDE, SIDE, [](int x, int y) {
            const bool edge = x < BORDER || y < BORDER || x >= SIDE - BORDER || y >= SIDE - BORDER;
            return edge ? 0xFFFFFFFFu : 0x00000000u;
        }));
    AddImage("background", {0, 0}, {2160, 3840}, {0, 1, 0, 1});
    eng::Image& image = AddImage("frame", {0, 0}, {2 * SIDE, 2 * SIDE}, {1, 1, 1, 0.5f});  // 2 units a pixel
    image.sprite = &frame;
    // The default canvas is 1080x1920, two canvas units to a pixel, so the 1200-unit image covers
    // exactly the picture's 600 pixels. The second size, 1202 units, asks for 601.
    sdl::OffscreenCanvas full;
    for (const float size : {2.0f * SIDE, 2.0f * SIDE + 2}) {
        SCOPED_TRACE(size);
        image.GetObject().Transform().sizeDelta = {size, size};
        full.Draw(world);
        // The frame starts at pixel 240 and ends at 839. The probes sit on both sides of each
        // change along the left border: 239 is outside, 240 to 259 is border, 260 is clear.
        const int left = 540 - SIDE / 2;
        const int top = 960 - SIDE / 2;
        const struct {
            int x, y;
            bool edge;
        } probes[] = {
            {left - 1, 960, false},
            {left, 960, true},
            {left + BORDER - 1, 960, true},
            {left + BORDER, 960, false},
            {540, top, true},
            {540, top + BORDER, false},
            {left + SIDE - 1, 960, true},
            {left + SIDE, 960, false},
            {540, top + SIDE - 1, true},
            {left, top, true},
            {540, 960, false},
            {left + SIDE - 1, top + SIDE - 1, true},
        };
        for (const auto& p : probes) {
            const SDL_Color c = full.PixelAt(p.x, p.y);
            // White at alpha 0.5 over green gives (128, 255, 128). An edge pixel drawn twice,
            // where two pieces overlap, would give about (191, 255, 191) and fail.
            EXPECT_TRUE(p.edge ? Near(c, 128, 255, 128, 3) : Near(c, 0, 255, 0, 3)) << "at " << p.x << "," << p.y;
        }
    }
    // Both sizes are drawn from the one decoded picture.
    EXPECT_EQ(full.Scene().Sprites().Decodes(), 1u);
}

// A label whose text changes every frame leaves a new texture behind each time: the cache lets go
// of the oldest once they pass its budget, long before they would age out.
TEST_F(RenderTest, CounterChangingEveryFrameKeepsItsLabelsWithinTheBudget) {
    auto& counter = AddText("counter", "0", {0, 0}, {2000, 600}, 400);
    // The larger surface makes each label's texture larger too, so a hundred of them weigh more on
    // the budget.
    sdl::OffscreenCanvas full;
    std::size_t largest = 0;
    for (int i = 0; i < 100; ++i) {
        counter.text = "Gold " + std::to_string(1000000 + i);  // words too: a whole label each time
        full.Draw(world);
        // Taken after every frame, so a peak in the middle of the run counts and not just the
        // final size.
        largest = std::max(largest, full.Scene().Texts().Bytes());
    }
    // Shows that each of the hundred frames really made a new label; if labels were reused, the
    // budget check below would prove nothing. That check allows a quarter above the budget.
    EXPECT_GT(full.Scene().Texts().Rasterizations(), 99u);
    EXPECT_LE(largest, sdl::TextCache::BUDGET_BYTES + sdl::TextCache::BUDGET_BYTES / 4);
}

// Hit points fall under every rub, at a pulsing size in fever: such a number is put together from
// glyphs rasterized once, and reads as the whole label would.
TEST_F(RenderTest, NumberChangingEveryFrameIsMadeOfCachedGlyphsThatReadAsTheWholeLabel) {
    auto& score = AddText("score", "620477", {0, 0}, {2000, 400}, 240);
    score.outline = true;
    score.outlineWidth = 16;
    Draw();  // met for the first time: drawn whole
    const SDL_Surface& surface = offscreen.Surface();
    const auto pixels = [&surface] {
        const auto* p = static_cast<const Uint32*>(surface.pixels);
        // Copies the whole buffer, row padding included, because the next Draw overwrites the
        // surface. The pitch is in bytes, hence the division by 4.
        return std::vector<Uint32>(p, p + surface.h * surface.pitch / 4);
    };
    const std::vector<Uint32> whole = pixels();
    const auto rasterized = offscreen.Scene().Texts().Rasterizations();

    for (int i = 0; i < 60; ++i) {
        // The number falls from 620477 to 554928 and so keeps its six digits throughout.
        score.text = std::to_string(620477 - 1111 * i);
        // The size runs through twelve steps from 1.00 to 1.11 and then starts over, five times in
        // the sixty frames, so glyph sizes come round again and can be reused.
        const float pulse = 1.0f + 0.12f * static_cast<float>(i % 12) / 12.0f;
        score.GetObject().Transform().localScale = {pulse, pulse, 1};
        Draw();
    }
    EXPECT_EQ(offscreen.Scene().Texts().Rasterizations(), rasterized) << "no whole label while it changes";
    const auto glyphs = offscreen.Scene().Glyphs().Rasterizations();
    // Sixty frames of six digits are 360 glyphs drawn; at most 50 of them may be rasterized. One
    // set of digits for each of the twelve pulse sizes would exceed that, so nearby sizes must
    // share glyphs.
    EXPECT_LE(glyphs, 10u * 5u) << "each digit once per size step (the pulse spans a few)";

    score.text = "620477";
    // The last frame of the loop was drawn at 1.11, so the scale has to be put back before the two
    // pictures can be compared.
    score.GetObject().Transform().localScale = {1, 1, 1};
    Draw();
    EXPECT_EQ(offscreen.Scene().Texts().Rasterizations(), rasterized) << "still changing lately: glyphs";
    const std::vector<Uint32> composed = pixels();
    int ink = 0;
    int off = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const auto channel = [](Uint32 p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
        ink += whole[i] != 0xFF000000u;
        bool far = false;
        // A pixel counts as off when red, green or blue differs by more than 48. Smaller
        // differences, as from smoothing at the edges of the glyphs, are accepted.
        for (int shift : {0, 8, 16}) far = far || std::abs(channel(whole[i], shift) - channel(composed[i], shift)) > 48;
        off += far;
    }
    // Without this check two blank pictures would agree perfectly and pass.
    EXPECT_GT(ink, 1000);
    EXPECT_LE(off, ink / 100) << "pixels far from the whole label's, of " << ink << " inked";
}

}  // namespace
