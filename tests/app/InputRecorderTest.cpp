// A recording replays as the very input it heard: every frame's touches, buttons, pointer, keys
// and time step, including the cases the folded touches of a frame could not give back.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "dev/InputRecorder.h"
#include "dev/ScriptRunner.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

eng::WorldOptions Seeded(std::uint64_t seed) {
    eng::WorldOptions options;
    options.seed = seed;
    return options;
}

// Writes down what each frame's input held, as exactly as the floats go.
class InputProbe final : public eng::Platform {
public:
    explicit InputProbe(eng::Platform& inner) : inner(inner) {}
    bool BeginFrame(eng::Input& input) override {
        const bool go = inner.BeginFrame(input);
        std::ostringstream frame;
        frame.precision(9);
        for (const eng::Touch& t : input.Touches()) {
            frame << t.fingerId << ':' << static_cast<int>(t.phase) << '@' << t.position.x << ',' << t.position.y << '+'
                  << t.deltaPosition.x << ',' << t.deltaPosition.y << ' ';
        }
        frame << "mouse " << input.GetMouseButton(0) << input.GetMouseButtonDown(0) << input.GetMouseButtonUp(0) << '@'
              << input.MousePosition().x << ',' << input.MousePosition().y << " keys";
        for (eng::Key k : input.KeysDown()) frame << ' ' << static_cast<int>(k);
        frames.push_back(frame.str());
        return go;
    }
    float FrameDelta() override {
        const float d = inner.FrameDelta();
        frames.back() += " step " + std::to_string(d);
        return d;
    }
    void EndFrame(eng::World& world) override { inner.EndFrame(world); }
    eng::AudioBackend& Audio() override { return inner.Audio(); }

    std::vector<std::string> frames;

private:
    eng::Platform& inner;
};

TEST(InputRecorder, ReplayFeedsTheSameInputFrameByFrame) {
    const QuietLog quiet;
    headless::HeadlessPlatform platform;
    eng::World world(Seeded(99));
    std::ostringstream script;
    InputRecorder recorder(platform, platform.Pointer(), script, world.Rng().SeedValue());
    InputProbe heard(recorder);
    eng::TouchTracker& pointer = platform.Pointer();

    // What happens before each frame; positions that do not survive a float flip of y.
    const std::vector<std::function<void()>> before = {
        [&] {
            pointer.Down(0, {100.3f, 0.1f});
        },
        [&] {
            pointer.Move(0, {101.7f, 1919.93f});
        },
        [&] {  // a second finger taps down and up between two frames, with a key
            pointer.Down(1, {500.0f, 500.0f});
            pointer.Up(1, {503.25f, 498.5f});
            platform.PressKey(eng::Key::A);
        },
        [] {},
        [&] {  // the window goes away: no time passes, the fingers are cancelled
            platform.SetFrameDelta(0.0f);
            pointer.CancelAll();
        },
        [&] {
            platform.SetFrameDelta(headless::HeadlessPlatform::DEFAULT_DELTA);
            pointer.Move(0, {7.0f, 8.0f});  // the mouse hovers with no button held
            platform.PressKey(eng::Key::F12);
            platform.PressKey(eng::Key::Escape);
        },
        [&] {  // a quick click of the primary button
            pointer.Down(0, {1079.99f, 3.3f});
            pointer.Up(0, {1079.99f, 3.3f});
        },
        [] {},
        [] {},
    };
    for (const auto& events : before) {
        events();
        heard.BeginFrame(world.GetInput());
        world.Step(heard.FrameDelta());
        heard.EndFrame(world);
    }
    ASSERT_TRUE(recorder.Finish());

    headless::HeadlessPlatform replayPlatform;
    eng::World replayWorld(Seeded(99));
    InputProbe replayed(replayPlatform);
    std::ostringstream out;
    ScriptRunner runner(replayPlatform, replayWorld, out);
    runner.StepThrough(replayed);
    std::istringstream in(script.str());
    ASSERT_TRUE(runner.Run(in)) << runner.Error() << "\n" << script.str();
    EXPECT_EQ(replayed.frames, heard.frames) << script.str();
}

TEST(InputRecorder, AReplayRefusesAnotherSeedOrALateSeed) {
    const QuietLog quiet;
    const struct {
        const char* script;
        const char* fragment;
    } cases[] = {
        {"seed 5\n", "recorded with seed 5 but the game runs with seed 4"},
        {"seed 4\nat 2\nseed 4\n", "line 3: seed must come before the first frame"},
        {"at 3\nat 2\n", "line 2: frame 2 has passed; 3 frames ran"},
        {"step 0.5\n", "usage: step"},
        {"down 0 1 nan\n", "bad value 'nan'"},
        {"press Hyper\n", "unknown key 'Hyper'"},
    };
    for (const auto& c : cases) {
        headless::HeadlessPlatform platform;
        eng::World world(Seeded(4));
        std::ostringstream out;
        ScriptRunner runner(platform, world, out);
        std::istringstream in(c.script);
        EXPECT_FALSE(runner.Run(in)) << c.script;
        EXPECT_NE(runner.Error().find(c.fragment), std::string::npos) << runner.Error();
    }
}

}  // namespace
