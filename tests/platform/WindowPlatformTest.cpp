/*
 * Drives sdl::SdlWindowPlatform the way the game loop does and checks what comes out: input state,
 * frame time, window size, saved pictures and errors. The fixture pushes hand-made SDL events into
 * the real queue, and BeginFrame turns them into the shared eng::Input that the tests then read.
 * Tests about drawing go on to step a World and call EndFrame, which shows the frame. The
 * WindowFaults tests need no fixture: they change the environment through ScopedEnv before a
 * window is opened and expect a PlatformError that tells the user what to do.
 */
#include "platform/sdl/SdlWindowPlatform.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "QuietLog.h"
#include "dev/RenderBench.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "platform/ScopedEnv.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PlatformError.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/ViewShake.h"

namespace {

using eng::TouchPhase;
using eng::Vec2;

// The suite runs under SDL_VIDEODRIVER=dummy: a real window and event queue, no display.
class WindowTest : public ::testing::Test {
protected:
    // An unpaced window of this size, its shots in the suite's folder.
    sdl::SdlWindowPlatform::Options SmallWindow(int width = 540, int height = 960) const {
        sdl::SdlWindowPlatform::Options options;
        options.width = width;
        options.height = height;
        options.paced = false;
        options.fitToDesktop = false;  // the dummy display is smaller than the sizes measured here
        options.screenshotDir = shots;
        return options;
    }
    // Remembers the new window's id, which the event builders below stamp on their events. A test
    // that builds its platform itself has to set the id too before it sends events.
    std::unique_ptr<sdl::SdlWindowPlatform> Open(int width = 540, int height = 960) {
        const sdl::SdlWindowPlatform::Options options = SmallWindow(width, height);
        auto platform = std::make_unique<sdl::SdlWindowPlatform>(options);
        window = SDL_GetWindowID(platform->Window());
        Frame(*platform);  // drains what opening the window queued
        return platform;
    }
    // One frame of input: pushes the events, then lets the platform read them.
    bool Frame(sdl::SdlWindowPlatform& platform, std::initializer_list<SDL_Event> events = {}) {
        // Copies each event because SDL_PushEvent takes a pointer to a mutable one. The result is
        // BeginFrame's: false once the window has been asked to close.
        for (SDL_Event e : events) SDL_PushEvent(&e);
        return platform.BeginFrame(input);
    }

    // Positions are window pixels with the origin at the top left. The relative motion stays zero,
    // so a touch's delta has to come from the difference between two positions.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) const {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion = {type, 0, window, which, 0, x, y, 0, 0};
        } else {
            e.button = {type, 0, window, which, button, Uint8(type == SDL_MOUSEBUTTONDOWN), 1, 0, x, y};
        }
        return e;
    }
    // Finger positions are fractions of the window from its top left corner, unlike the mouse's
    // pixels: (0.5, 0.25) in a 540x960 window is pixel (270, 240), or (540, 1440) on the logical
    // screen.
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) const {
        SDL_Event e{};
        e.tfinger = {type, 0, 1, id, x, y, 0, 0, 1, window};
        return e;
    }
    SDL_Event Key(SDL_Keycode code, bool repeat = false) const {
        SDL_Event e{};
        e.key.type = SDL_KEYDOWN;
        e.key.windowID = window;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat;
        e.key.keysym.sym = code;
        return e;
    }
    SDL_Event WindowEvent(SDL_WindowEventID what) const {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.windowID = window;
        e.window.event = what;
        return e;
    }

    // Looks a touch up by the engine's small finger number, not by SDL's id, and gives null when
    // there is none. The result points into the input's own list, so look it up again after each
    // Frame.
    const eng::Touch* TouchOf(int fingerId) const {
        for (const eng::Touch& t : input.Touches()) {
            if (t.fingerId == fingerId) return &t;
        }
        return nullptr;
    }

    eng::Input input;
    Uint32 window = 0;
    // The process id keeps test processes that run side by side out of each other's pictures.
    std::filesystem::path shots =
        std::filesystem::temp_directory_path() / ("icerub-window-test-" + std::to_string(getpid()));
};

TEST_F(WindowTest, MousePositionsLandOnTheLogicalScreenWhateverTheWindowSize) {
    struct Case {
        int width, height;
        SDL_Point window;
        Vec2 screen;  // engine pixels, origin bottom left
    };
    // The logical screen is 1080x1920 with y pointing up. At 540x960 the scale is 2, so (135, 720)
    // becomes x 270 and y 1920 - 1440 = 480. At 1080x960 the picture is still 540 wide between
    // bars of 270, so window x 270 is logical x 0. At 540x1920 the bars are 480 high, so window y
    // 480 is the top edge, logical 1920.
    const Case cases[] = {
        {540, 960, {270, 480}, {540, 960}}, {540, 960, {0, 0}, {0, 1920}},
        {540, 960, {135, 720}, {270, 480}}, {1080, 960, {540, 480}, {540, 960}},   // bars left and right
        {1080, 960, {270, 0}, {0, 1920}},   {540, 1920, {270, 480}, {540, 1920}},  // bars above and below
    };
    for (const Case& c : cases) {
        auto platform = Open(c.width, c.height);
        Frame(*platform, {Mouse(SDL_MOUSEBUTTONDOWN, c.window.x, c.window.y)});
        // The same input serves each window in turn and no case lets the button go, so a count of
        // one also shows that the previous window's press is not carried over.
        ASSERT_EQ(input.TouchCount(), 1);
        EXPECT_EQ(input.Touches()[0].position, c.screen)
            << c.width << "x" << c.height << " at " << c.window.x << "," << c.window.y;
        EXPECT_EQ(input.MousePosition(), c.screen);
    }
}

TEST_F(WindowTest, MouseIsThePrimaryTouchThroughItsPhases) {
    auto platform = Open();
    Frame(*platform, {Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
    ASSERT_NE(TouchOf(0), nullptr);
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));

    Frame(*platform, {Mouse(SDL_MOUSEMOTION, 110, 90)});
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(TouchOf(0)->deltaPosition, (Vec2{20, 20})) << "10 window pixels right and up are 20 logical ones";

    Frame(*platform);
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Stationary);
    EXPECT_TRUE(input.GetMouseButton(0));

    // The touch is still listed in the frame that ends it, so the game can react to the lift, and
    // is gone in the next.
    Frame(*platform, {Mouse(SDL_MOUSEBUTTONUP, 110, 90)});
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    Frame(*platform);
    EXPECT_EQ(input.TouchCount(), 0);

    Frame(*platform, {Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, 0, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_EQ(input.TouchCount(), 0) << "only the left button touches";
}

TEST_F(WindowTest, TheFirstFingerIsThePrimaryPointerAndTheMouseEchoIsIgnored) {
    auto platform = Open();
    // SDL can send a mouse press of its own for a finger, marked SDL_TOUCH_MOUSEID. This one lies
    // on the first finger's spot, at (270, 240), and must add neither a touch nor a second press.
    Frame(*platform, {Finger(SDL_FINGERDOWN, 901, 0.5f, 0.25f), Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID),
                      Finger(SDL_FINGERDOWN, 902, 0.25f, 0.5f)});
    ASSERT_EQ(input.TouchCount(), 2) << "the synthetic mouse press of a finger must not rub a second time";
    ASSERT_NE(TouchOf(0), nullptr);
    ASSERT_NE(TouchOf(1), nullptr);
    EXPECT_EQ(TouchOf(0)->position, (Vec2{540, 1440}));
    EXPECT_EQ(TouchOf(1)->position, (Vec2{270, 960}));
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0)) << "a phone has no mouse: its first finger presses buttons";

    // Finger 902 goes from 0.5 to 0.25 of the height, which is 960 to 1440 on the upward logical
    // axis, hence the delta of 480. The other finger lifts in the same frame without disturbing
    // it.
    Frame(*platform, {Finger(SDL_FINGERMOTION, 902, 0.25f, 0.25f), Finger(SDL_FINGERUP, 901, 0.5f, 0.25f)});
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(TouchOf(1)->deltaPosition, (Vec2{0, 480}));

    // Number 0 was freed by the lift one frame earlier, so the new finger becomes the primary
    // pointer, while the finger still down keeps number 1 and does not move up.
    Frame(*platform, {Finger(SDL_FINGERDOWN, 903, 0.75f, 0.75f)});
    ASSERT_NE(TouchOf(0), nullptr) << "a lifted finger's id is free again";
    EXPECT_EQ(TouchOf(0)->position, (Vec2{810, 480}));
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Stationary);
}

TEST_F(WindowTest, AFingerWhileTheMouseIsHeldIsNotThePrimaryPointer) {
    auto platform = Open();
    // This press carries an ordinary mouse id, so it counts as a touch of its own although the
    // finger lands on the very same point. The finger then gets number 1.
    Frame(*platform, {Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, 0), Finger(SDL_FINGERDOWN, 901, 0.5f, 0.25f)});
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(TouchOf(0)->position, (Vec2{540, 1440})) << "the mouse keeps the primary pointer";
    ASSERT_NE(TouchOf(1), nullptr);
    EXPECT_EQ(TouchOf(1)->position, (Vec2{540, 1440}));
}

TEST_F(WindowTest, KeysReachTheGameAndF11TogglesFullscreen) {
    auto platform = Open();
    Frame(*platform,
          {Key(SDLK_z), Key(SDLK_ESCAPE), Key(SDLK_SPACE), Key(SDLK_RETURN), Key(SDLK_F1), Key(SDLK_x, true)});
    EXPECT_TRUE(input.GetKeyDown(eng::Key::Z));
    EXPECT_TRUE(input.GetKeyDown(eng::Key::Escape));
    EXPECT_TRUE(input.GetKeyDown(eng::Key::Space));
    EXPECT_TRUE(input.GetKeyDown(eng::Key::Enter));
    EXPECT_FALSE(input.GetKeyDown(eng::Key::X)) << "a held key's repeats are not presses";
    Frame(*platform);
    EXPECT_FALSE(input.GetKeyDown(eng::Key::Z)) << "a press lasts one frame";

    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the plain fullscreen bit, so testing for non-zero
    // catches both kinds of fullscreen. The checks compare with the state before the key, so they
    // hold whichever way the window started.
    const auto fullscreen = [&] {
        return (SDL_GetWindowFlags(platform->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    };
    const bool before = fullscreen();
    Frame(*platform, {Key(SDLK_F11)});
    EXPECT_TRUE(input.GetKeyDown(eng::Key::F11));
    EXPECT_NE(fullscreen(), before);
    Frame(*platform, {Key(SDLK_F11)});
    EXPECT_EQ(fullscreen(), before);
}

TEST_F(WindowTest, LosingFocusStopsTimeAndLiftsFingersUntilFocusReturns) {
    auto platform = Open();
    Frame(*platform);
    // The short sleeps make sure that measurable time has passed, so a delta of zero further down
    // can come from nothing but the pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(platform->FrameDelta(), 0.0f);

    Frame(*platform, {Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
    Frame(*platform, {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(platform->Paused());
    EXPECT_TRUE(platform->Audio().Paused()) << "music and loops hold while the game is paused";
    ASSERT_NE(TouchOf(0), nullptr);
    // The held touch ends as Canceled and not Ended, so the game can tell an interruption from a
    // finger the player lifted on purpose.
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Canceled);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(platform->FrameDelta(), 0.0f);

    Frame(*platform, {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_FALSE(platform->Paused());
    EXPECT_FALSE(platform->Audio().Paused());
    EXPECT_EQ(input.TouchCount(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const float delta = platform->FrameDelta();
    EXPECT_GT(delta, 0.0f);
    EXPECT_LT(delta, 0.05f) << "the paused time is not handed to the game afterwards";

    // The stall must be longer than MAX_DELTA for the exact comparison to hold. If the cap is ever
    // raised past 150 ms, this sleep has to grow with it.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(platform->FrameDelta(), sdl::FramePacer::MAX_DELTA) << "a long stall is capped";
}

TEST_F(WindowTest, AWindowTooBigForTheDesktopIsFittedAndNeverShrinksBelowReadable) {
    struct Case {
        SDL_Point wanted, usable, expected;
    };
    // The shape is kept by scaling both sides alike and dropping the fraction: 1080x1920 on a
    // height of 1050 gives 1080 * 1050 / 1920 = 590.6, so 590. On 200x300 the same rule would give
    // a width below 270, so the minimum wins even though the window then overhangs the desktop.
    const Case cases[] = {
        {{540, 960}, {1920, 1080}, {540, 960}},     // fits: kept
        {{1080, 1920}, {1920, 1050}, {590, 1050}},  // too tall: same shape
        {{2000, 1200}, {1000, 1000}, {1000, 600}},  // too wide
        {{1080, 1920}, {200, 300}, {270, 480}},     // a tiny desktop: the readable minimum
        {{540, 960}, {0, 0}, {540, 960}},           // no desktop size known
    };
    for (const Case& c : cases) {
        const SDL_Point fitted = sdl::SdlWindowPlatform::FitToDesktop(c.wanted, c.usable);
        EXPECT_EQ(fitted.x, c.expected.x)
            << c.wanted.x << "x" << c.wanted.y << " on " << c.usable.x << "x" << c.usable.y;
        EXPECT_EQ(fitted.y, c.expected.y)
            << c.wanted.x << "x" << c.wanted.y << " on " << c.usable.x << "x" << c.usable.y;
    }
    // Built by hand because SmallWindow switches the fitting off, and here the real window has to
    // go through it.
    sdl::SdlWindowPlatform::Options options;
    options.width = 5000;
    options.height = 9000;
    options.paced = false;
    sdl::SdlWindowPlatform platform(options);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int w = 0, h = 0;
    SDL_GetWindowSize(platform.Window(), &w, &h);
    // The larger of the two limits applies, since on a desktop lower than MIN_HEIGHT the window
    // keeps its minimum height.
    EXPECT_LE(h, std::max(usable.h, sdl::SdlWindowPlatform::MIN_HEIGHT));
    SDL_GetWindowMinimumSize(platform.Window(), &w, &h);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheLoop) {
    auto platform = Open();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // An ordinary frame must return true first, or the false that follows would prove nothing
    // about the quit event.
    EXPECT_TRUE(Frame(*platform));
    EXPECT_FALSE(Frame(*platform, {quit}));
    EXPECT_FALSE(platform->Audio().Enabled()) << "the sound stops with the close, before any teardown";
}

TEST_F(WindowTest, F12SavesWhatTheWindowShows) {
    // The test counts the files in this folder, so pictures left by an earlier run have to go
    // first.
    std::filesystem::remove_all(shots);
    const QuietLog quiet;
    eng::Log::SetVerbose(true);      // the saved file is an info line
    auto platform = Open(700, 960);  // 80-pixel bars left and right of the 540-pixel-wide screen
    eng::World world;
    world.CreateObject("Main Camera").AddComponent<eng::Camera>().backgroundColor = {0, 0, 1, 1};
    eng::Object& ui = world.CreateObject("UI");
    ui.Transform().localScale = {1.0f / 384, 1.0f / 384, 1};
    ui.CreateChild("red").AddComponent<eng::Image>().color = {1, 0, 0, 1};  // 100 canvas units square

    // The order is that of the game loop: BeginFrame reads the key, Step advances the world and
    // EndFrame shows it. Two rounds this close together normally fall within one second, which is
    // what tests the naming.
    for (int shot = 0; shot < 2; ++shot) {
        Frame(*platform, {Key(SDLK_F12)});
        world.Step(platform->FrameDelta());
        platform->EndFrame(world);
    }
    std::vector<std::filesystem::path> files;
    // A directory is listed in no particular order, so files[0] may be either of the two shots.
    for (const auto& entry : std::filesystem::directory_iterator(shots)) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 2u) << "a second shot within the same second gets its own name";
    EXPECT_TRUE(eng::Log::Contains("screenshot saved to " + shots.string()));
    eng::Log::SetVerbose(false);

    sdl::SurfacePtr loaded(IMG_Load(files[0].string().c_str()));
    ASSERT_TRUE(loaded);
    // The pixel reader below takes four bytes for each pixel, while a loaded PNG may come in
    // another format such as 24 bits.
    sdl::SurfacePtr picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    EXPECT_EQ(picture->w, 700);
    EXPECT_EQ(picture->h, 960);
    const auto pixel = [&](int x, int y) {
        // The pitch is the length of a row in bytes and may include padding, so the row is found
        // through a byte pointer before it is read as 32-bit pixels.
        const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        SDL_Color c{};
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], picture->format, &c.r, &c.g, &c.b);
        return c;
    };
    // The screen covers x 80 to 619 of the 700 pixels. So x 90 lies just inside it and shows the
    // blue background, while 10 and 690 fall in the bars.
    EXPECT_EQ(pixel(350, 480).r, 255) << "the image in the middle";
    EXPECT_EQ(pixel(90, 10).b, 255) << "the camera's background";
    EXPECT_EQ(pixel(10, 10).b, 0) << "a bar";
    EXPECT_EQ(pixel(690, 950).b, 0) << "the other bar";
}

// The window says where each picture went, in the game's words; a pictures folder that refuses the
// file hands it to the data folder; and a window without focus says it is paused.
TEST_F(WindowTest, TheWindowSaysWhereTheShotWentAndWhenItIsPaused) {
    const QuietLog quiet;
    std::filesystem::remove_all(shots);
    std::filesystem::create_directories(shots);
    // A plain file in the folder's place makes saving fail for any user. Taking away write
    // permission would not stop a test run as root.
    const std::filesystem::path refusing = shots / "not-a-folder";
    std::ofstream(refusing) << "a file where the pictures folder should be";
    sdl::SdlWindowPlatform::Options options = SmallWindow();
    options.screenshotDir = refusing;
    options.screenshotFallbackDir = shots / "data";
    // Answers for one key and gives an empty string for the rest, which makes the window fall back
    // to its built-in English for the screenshot message.
    options.words = [](const char* key) { return std::string(key) == "txWindowPaused" ? "PAUSE" : ""; };
    sdl::SdlWindowPlatform platform(options);
    window = SDL_GetWindowID(platform.Window());
    eng::World world;
    world.CreateObject("Main Camera").AddComponent<eng::Camera>();
    // Runs a whole frame and returns the texts on show after it. They are read after EndFrame
    // because the screenshot and its message belong to the frame that carried the key.
    const auto frame = [&](std::initializer_list<SDL_Event> events) {
        Frame(platform, events);
        world.Step(platform.FrameDelta());
        platform.EndFrame(world);
        return platform.Notice().Shown();
    };

    const std::vector<std::string> said = frame({Key(SDLK_F12)});
    // Stops here if the fallback folder was not made, since the directory_iterator on the next
    // line would throw.
    ASSERT_TRUE(std::filesystem::is_directory(shots / "data"));
    const auto saved = std::filesystem::directory_iterator(shots / "data")->path();
    EXPECT_EQ(said, std::vector<std::string>{"Screenshot saved to " + saved.string()})
        << "English where the game says nothing";
    EXPECT_EQ(frame({}).size(), 1u) << "the toast stays a moment";

    const std::vector<std::string> paused = frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    // Searches the list instead of comparing it, because the screenshot toast may still be showing
    // beside the pause text.
    EXPECT_NE(std::find(paused.begin(), paused.end(), "PAUSE"), paused.end());
    const std::vector<std::string> back = frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(std::find(back.begin(), back.end(), "PAUSE"), back.end());
}

// The game's start: nothing is opened until the first frame has been stepped, then that frame's
// pictures decode while the window opens, and the frame shows them.
TEST_F(WindowTest, AWindowOpenedAtTheFirstFrameShowsThatFramesPictures) {
    const QuietLog quiet;
    const std::filesystem::path file = shots / "green.png";
    std::filesystem::create_directories(shots);
    sdl::SurfacePtr green(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(green.get(), nullptr, 0xFF00FF00);
    ASSERT_EQ(IMG_SavePNG(green.get(), file.string().c_str()), 0);

    sdl::SdlWindowPlatform::Options options = SmallWindow();
    // The constructor then opens neither window nor sound, as the two checks after it show. Both
    // wait for the first EndFrame.
    options.openAtFirstFrame = true;
    sdl::SdlWindowPlatform platform(options);
    EXPECT_EQ(platform.Window(), nullptr);
    EXPECT_FALSE(platform.Audio().Enabled());

    eng::World world;
    world.CreateObject("Main Camera").AddComponent<eng::Camera>();
    eng::Object& ui = world.CreateObject("UI");
    ui.Transform().localScale = {1.0f / 384, 1.0f / 384, 1};
    eng::Image& image = ui.CreateChild("green").AddComponent<eng::Image>();
    image.sprite = &world.GetResources().AddSprite("Green", file);
    eng::Image& hidden = ui.CreateChild("hidden").AddComponent<eng::Image>();
    // The file does not exist, so an attempt to decode it would be logged. Together with the check
    // for "cannot be drawn" below, this shows that a fully transparent image is left out.
    hidden.sprite = &world.GetResources().AddSprite("Hidden", shots / "not-there.png");
    hidden.color.a = 0;  // not drawn, so not decoded either

    // Uses the world's own input and not the fixture's, as no events are sent here. BeginFrame
    // must already work while there is no window.
    ASSERT_TRUE(platform.BeginFrame(world.GetInput()));
    world.Step(platform.FrameDelta());
    platform.EndFrame(world);
    ASSERT_NE(platform.Window(), nullptr);
    EXPECT_EQ(platform.PicturesDecodedAhead(), 1u);
    EXPECT_EQ(platform.Scene().Sprites().Decodes(), 1u) << "taken from what decoded ahead, once";
    EXPECT_TRUE(platform.Audio().Enabled()) << "the sound device opens once the frame shows";
    EXPECT_FALSE(eng::Log::Contains("cannot be drawn"));

    sdl::SurfacePtr shown = sdl::Screenshot::Capture(platform.Renderer());
    ASSERT_TRUE(shown);
    sdl::SurfacePtr argb(SDL_ConvertSurfaceFormat(shown.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // The pitch is in bytes, so it is divided by 4 to count pixels. For a 540x960 capture with a
    // pitch of 2160 the index is 480 * 2160 / 4 + 270 = 259470, the middle of the screen.
    const Uint32 middle = static_cast<const Uint32*>(argb->pixels)[argb->h / 2 * argb->pitch / 4 + argb->w / 2];
    EXPECT_EQ(middle & 0x00FFFFFF, 0x0000FF00u) << "the picture is on the screen";
}

TEST(WindowFaults, NoDisplayAtTheFirstFrameIsTheSameError) {
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-display");
    sdl::SdlWindowPlatform::Options options;
    options.openAtFirstFrame = true;
    // Building the platform must succeed even with a driver that does not exist. The error comes
    // from EndFrame, where the window is first opened, so a caller has to be ready for it there as
    // well.
    sdl::SdlWindowPlatform platform(options);
    eng::World world;
    ASSERT_TRUE(platform.BeginFrame(world.GetInput()));
    world.Step(platform.FrameDelta());
    EXPECT_THROW(platform.EndFrame(world), sdl::PlatformError);
}

TEST(WindowFaults, NoDisplaySaysToRunHeadless) {
    {
        // The inner scope puts the old driver back before the next ScopedEnv saves it. Without the
        // braces both would use the same name in one scope.
        ScopedEnv driver("SDL_VIDEODRIVER", "no-such-display");
        EXPECT_THROW(sdl::SdlWindowPlatform({}), sdl::PlatformError);
    }
    // Nothing asked for and nothing to show on: SDL would settle for an invisible window.
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    ScopedEnv x11("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    try {
        sdl::SdlWindowPlatform platform({});
        // A window that does open here is no failure: some systems can show one without either
        // variable, and then there is no error to check.
        GTEST_SKIP() << "this machine shows windows without X11 or Wayland (a console?)";
    } catch (const sdl::PlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("run with --headless"), std::string::npos) << e.what();
    }
}

TEST(WindowFaults, BareWindowMeasuredInAChildReportsBackEitherWay) {
    // Measured first, while the suite's working driver is still set, to show that the time makes
    // it back from the child process.
    EXPECT_GT(sdl::RenderBench::BareWindowInChildMs(), 0.0);
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-display");
    try {
        sdl::RenderBench::BareWindowInChildMs();
        ADD_FAILURE() << "a window opened on a display that does not exist";
    } catch (const sdl::PlatformError& e) {
        // The window fails in the child but the exception is thrown here, so the reason has to
        // travel back between the processes for the user to see it.
        EXPECT_NE(std::string(e.what()).find("no display?"), std::string::npos)
            << "the child's reason is lost: " << e.what();
    }
}

TEST(WindowFaults, MissingFontNamesThePackage) {
    try {
        sdl::FontLibrary fonts("/nonexistent/fonts");
        ADD_FAILURE() << "fonts loaded from nowhere";
    } catch (const sdl::PlatformError& e) {
        // The message must name the package to install, since a bare path would not tell the user
        // how to get the fonts.
        EXPECT_NE(std::string(e.what()).find("fonts-nanum"), std::string::npos) << e.what();
    }
}

TEST(ViewShake, PushesTheViewThenSettlesExactlyBack) {
    sdl::ViewShake shake;
    EXPECT_EQ(shake.Offset(), (Vec2{}));
    shake.Start();
    float furthest = 0;
    // Steps at 60 frames a second and keeps the largest offset, as a single sample could catch the
    // shake while it crosses the centre.
    for (float t = 0; t < sdl::ViewShake::DURATION; t += 1.0f / 60) {
        shake.Advance(1.0f / 60);
        furthest = std::max(furthest, shake.Offset().Length());
    }
    EXPECT_GT(furthest, 2.0f);
    // The offset may go up to a fifth past AMPLITUDE, since its length combines both axes.
    EXPECT_LE(furthest, sdl::ViewShake::AMPLITUDE * 1.2f);
    // One more step carries the time past DURATION even if the summed float steps fell slightly
    // short. The offset must then be exactly zero, or the view would stay shifted for good.
    shake.Advance(1.0f / 60);
    EXPECT_EQ(shake.Offset(), (Vec2{}));
}

}  // namespace
