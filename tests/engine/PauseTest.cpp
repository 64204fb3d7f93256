// A paused subtree stands still in every phase of the frame and, once the pause ends, carries on
// from where it stopped: whatever it does after the pause happens exactly as many frames later as
// the pause lasted, so nothing catches up.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EngineTestKit.h"
#include "engine/PauseScope.h"
#include "engine/Task.h"
#include "engine/Tweens.h"

namespace {

using Frames = std::vector<std::uint64_t>;
using Tick = std::function<void()>;

constexpr float DT = 0.25f;  // four frames a second
constexpr int PLAIN_FRAMES = 12;
constexpr std::uint64_t FIRST_PAUSED = 3;
constexpr int PAUSED_FRAMES = 4;

eng::Task<> EverySecond(Tick tick) {
    for (;;) {
        co_await eng::Seconds{1.0f};
        tick();
    }
}

eng::Task<> EveryFrame(Tick tick) {
    for (;;) {
        co_await eng::NextFrame{};
        tick();
    }
}

eng::Task<> EveryFixedStep(Tick tick) {
    for (;;) {
        co_await eng::FixedStep{};
        tick();
    }
}

struct PhaseCase {
    const char* name;
    // Sets up work on the worker that calls `tick` every frame or when its waits are over.
    std::function<void(kit::Scripted& worker, Tick tick)> arrange;
};

// The frames on which the work ticked; with a pause, frames FIRST_PAUSED and the next ones are paused.
Frames Ticks(const PhaseCase& c, bool pause) {
    eng::World world;
    eng::Object& root = world.CreateObject("Root");
    auto& worker = root.CreateChild("Worker").AddComponent<kit::Scripted>();
    Frames ticks;
    c.arrange(worker, [&] { ticks.push_back(world.Time().frameCount); });
    eng::PauseScope held;
    const int frames = PLAIN_FRAMES + (pause ? PAUSED_FRAMES : 0);
    for (std::uint64_t frame = 1; frame <= static_cast<std::uint64_t>(frames); ++frame) {
        if (pause && frame == FIRST_PAUSED) held = eng::PauseScope(root);
        if (frame == FIRST_PAUSED + PAUSED_FRAMES) held.Release();
        world.Step(DT);
    }
    return ticks;
}

class PausedPhase : public QuietLogTest, public testing::WithParamInterface<PhaseCase> {};

TEST_P(PausedPhase, StandsStillAndResumesLaterByThePauseWithoutCatchingUp) {
    const Frames plain = Ticks(GetParam(), false);
    ASSERT_FALSE(plain.empty());
    Frames expected;
    for (std::uint64_t f : plain) expected.push_back(f < FIRST_PAUSED ? f : f + PAUSED_FRAMES);
    EXPECT_EQ(Ticks(GetParam(), true), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, PausedPhase,
    testing::Values(
        PhaseCase{"Update", [](kit::Scripted& w, Tick tick) { w.onUpdate = [tick](kit::Scripted&) { tick(); }; }},
        PhaseCase{"FrameSubscriber",
                  [](kit::Scripted& w, Tick tick) { w.subscription = w.EveryUpdate().Subscribe(std::move(tick)); }},
        PhaseCase{"Timer", [](kit::Scripted& w, Tick tick) { w.subscription = w.Timer(1.0f, std::move(tick)); }},
        PhaseCase{"DelayedCalls",
                  [](kit::Scripted& w, Tick tick) {
                      w.Invoke(tick, 1.0f);
                      w.Invoke(tick, 2.0f);
                  }},
        PhaseCase{"RoutineSeconds", [](kit::Scripted& w, Tick tick) { (void)w.StartRoutine(EverySecond(tick)); }},
        PhaseCase{"RoutineNextFrame", [](kit::Scripted& w, Tick tick) { (void)w.StartRoutine(EveryFrame(tick)); }},
        PhaseCase{"RoutineFixedStep", [](kit::Scripted& w, Tick tick) { (void)w.StartRoutine(EveryFixedStep(tick)); }},
        // The setter runs at every advance, so its frames show the tween standing and its end.
        PhaseCase{"Tween",
                  [](kit::Scripted& w, Tick tick) {
                      w.Tween().Value(w.GetObject(), 0, 1, 1.0f, [tick](float) { tick(); }).SetLoops(3);
                  }},
        PhaseCase{"TweenDelay",
                  [](kit::Scripted& w, Tick tick) {
                      w.Tween().Value(w.GetObject(), 0, 1, 0.5f, [](float) {}).SetDelay(1.0f).OnComplete(tick);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

class PauseScopes : public kit::WorldTest {
protected:
    // Counts the updates of a component on `object`.
    int& Counter(eng::Object& object) {
        counts.push_back(std::make_unique<int>(0));
        int& n = *counts.back();
        object.AddComponent<kit::Scripted>().onUpdate = [&n](kit::Scripted&) { ++n; };
        return n;
    }
    std::vector<std::unique_ptr<int>> counts;
};

// The subtree under the scope stops, except a part that runs while paused; the rest of the world
// runs on; scopes nest and moving one hands its hold over.
TEST_F(PauseScopes, HoldTheirSubtreeUntilTheLastEnds) {
    eng::Object& root = world.CreateObject("Root");
    eng::Object& screen = root.CreateChild("Screen");
    screen.SetRunsWhilePaused(true);
    int& child = Counter(root.CreateChild("Child"));
    int& onScreen = Counter(screen.CreateChild("Button"));
    int& outside = Counter(world.CreateObject("Outside"));
    Steps(1);

    eng::PauseScope first(root);
    eng::PauseScope second(root);
    eng::PauseScope moved = std::move(first);
    Steps(2);
    EXPECT_EQ(child, 1);
    EXPECT_EQ(onScreen, 3);
    EXPECT_EQ(outside, 3);
    EXPECT_TRUE(world.IsPaused(root.Find("Child")->Id()));
    EXPECT_FALSE(world.IsPaused(screen));

    moved.Release();
    Steps(1);
    EXPECT_EQ(child, 1) << "the second scope still holds it";
    second.Release();
    second.Release();
    Steps(1);
    EXPECT_EQ(child, 2);
    EXPECT_FALSE(world.IsPaused(root));
}

// A scope may outlive the object it holds, and a destroyed root leaves nothing paused behind.
TEST_F(PauseScopes, OutliveTheirRoot) {
    eng::Object& root = world.CreateObject("Root");
    eng::PauseScope held(root);
    root.Destroy();
    Steps(1);
    int& after = Counter(world.CreateObject("Root"));
    Steps(2);
    EXPECT_EQ(after, 2);
    held.Release();
    Steps(1);
    EXPECT_EQ(after, 3);
}

}  // namespace
