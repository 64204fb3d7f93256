// The touch tracker turns pointer events into per-frame touches with phases and deltas; the
// primary finger also drives mouse button 0. Driven through the headless backend, as tests are.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/TouchTracker.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using eng::TouchPhase;
using eng::Vec2;

// When phase is empty, Check does not read position or delta, so those frames leave them as {}.
// The button flags are compared in either case.
struct Expected {
    std::optional<TouchPhase> phase;  // of the only touch; none when there is no touch
    Vec2 position, delta;
    bool down, held, up;  // mouse button 0
};

struct TouchFrame {
    // May be left empty for a frame in which nothing happens; Play then skips the call, because
    // calling an empty std::function throws.
    std::function<void(eng::TouchTracker&)> events;  // between the previous frame and this one
    Expected expected;
};

// A failed ASSERT leaves only this function, so Play still goes on to the later frames. The trace
// tells which frame a failure belongs to, counting from 1.
void Check(const eng::Input& input, const Expected& e, int frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    if (e.phase) {
        ASSERT_EQ(input.TouchCount(), 1);
        const eng::Touch& t = input.Touches()[0];
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, *e.phase);
        EXPECT_EQ(t.position, e.position);
        EXPECT_EQ(t.deltaPosition, e.delta);
        EXPECT_EQ(input.MousePosition(), e.position);
    } else {
        EXPECT_EQ(input.TouchCount(), 0);
    }
    EXPECT_EQ(input.GetMouseButtonDown(0), e.down);
    EXPECT_EQ(input.GetMouseButton(0), e.held);
    EXPECT_EQ(input.GetMouseButtonUp(0), e.up);
}

// Each script starts with a fresh platform and input. Events are fed in before BeginFrame, which
// hands what has gathered to the input, and the check follows before the next frame replaces it.
void Play(const std::vector<TouchFrame>& frames) {
    headless::HeadlessPlatform platform;
    eng::Input input;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].events) frames[i].events(platform.Pointer());
        platform.BeginFrame(input);
        Check(input, frames[i].expected, static_cast<int>(i + 1));
    }
}

TEST(TouchTracker, PhasesAndDeltasAcrossFramesDriveMouseButtonZero) {
    Play({
        {[](auto& p) {
             p.Down(0, {100, 200});
         },
         {TouchPhase::Began, {100, 200}, {0, 0}, true, true, false}},
        {[](auto& p) {
             p.Move(0, {110, 190});
         },
         {TouchPhase::Moved, {110, 190}, {10, -10}, false, true, false}},
        {{}, {TouchPhase::Stationary, {110, 190}, {0, 0}, false, true, false}},
        {[](auto& p) {
             // Two moves in one frame merge into one touch. The delta runs from the last frame's
             // position, not from the last event: (110, 190) to (120, 195) is (10, 5).
             p.Move(0, {115, 190});
             p.Move(0, {120, 195});
         },
         {TouchPhase::Moved, {120, 195}, {10, 5}, false, true, false}},
        {[](auto& p) {
             // The lift wins over the move for the phase, but the distance is still reported: 130
             // - 120 = 10.
             p.Move(0, {125, 195});
             p.Up(0, {130, 195});
         },
         {TouchPhase::Ended, {130, 195}, {10, 0}, false, false, true}},
        {{}, {std::nullopt, {}, {}, false, false, false}},
    });
}

// A touch shows one phase per frame, so Ended has to wait for the second frame. The mouse button
// does not wait: it reports down and up together in the first frame, is never seen as held, and
// gives no second up when the touch ends.
TEST(TouchTracker, ATapWithinOneFrameBeginsAndEndsOnTheNext) {
    Play({
        {[](auto& p) {
             p.Down(0, {40, 50});
             p.Up(0, {40, 50});
         },
         {TouchPhase::Began, {40, 50}, {0, 0}, true, false, true}},
        {{}, {TouchPhase::Ended, {40, 50}, {0, 0}, false, false, false}},
        {{}, {std::nullopt, {}, {}, false, false, false}},
    });
}

TEST(TouchTracker, CancelEndsTheTouchAndReleasesTheButton) {
    Play({
        {[](auto& p) {
             p.Down(0, {10, 10});
         },
         {TouchPhase::Began, {10, 10}, {0, 0}, true, true, false}},
        {[](auto& p) { p.CancelAll(); }, {TouchPhase::Canceled, {10, 10}, {0, 0}, false, false, true}},
        {{}, {std::nullopt, {}, {}, false, false, false}},
    });
}

TEST(TouchTracker, OtherFingersAreTouchesButNotTheMouse) {
    headless::HeadlessPlatform platform;
    eng::Input input;
    platform.Pointer().Down(0, {10, 10});
    platform.Pointer().Down(1, {500, 500});
    platform.BeginFrame(input);
    ASSERT_EQ(input.TouchCount(), 2);
    platform.Pointer().Up(0, {10, 10});
    platform.Pointer().Move(1, {520, 480});
    platform.BeginFrame(input);
    // The lifted finger is still listed in the frame it ends, so finger 1 sits at index 1. One
    // frame later it has moved to index 0, so an index does not identify a finger across frames;
    // fingerId does.
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Moved);
    EXPECT_EQ(input.Touches()[1].deltaPosition, (Vec2{20, -20}));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    platform.BeginFrame(input);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].fingerId, 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
    // Finger 1 is still down but does not take over the mouse: the button stays released and the
    // position stays at (10, 10) rather than going to (520, 480).
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{10, 10})) << "the pointer stays where the primary finger left";
}

}  // namespace
