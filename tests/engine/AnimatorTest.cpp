// The animator: Play restarts a state, sprite frames advance, events fire once per pass, and a
// state that does not loop finishes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EngineTestKit.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Resources.h"

namespace {

// Plays clips on one animator in a world stepped by 0.25 s frames and checks what reaches the
// image and transform of the same object. The fixture puts both components on a single target;
// each test gives the animator its states, calls Play, steps the world and then reads the sprite,
// scale, position, events or current state. Play applies the first pose inside the call, while
// later poses and all events come from the steps, so the order of Play, Steps and check matters.
class Animating : public kit::WorldTest {
protected:
    Animating() {
        image = &target.AddComponent<eng::Image>();
        animator = &target.AddComponent<eng::Animator>();
    }
    const eng::Sprite* Shown() const { return image->sprite; }

    // Compared by address, so each frame needs its own object that stays put for the whole test.
    eng::Sprite frames[3] = {{"f0", {}}, {"f1", {}}, {"f2", {}}};
    eng::Object& target = world.CreateObject("Target");
    eng::Image* image = nullptr;
    eng::Animator* animator = nullptr;
};

TEST_F(Animating, SpriteFramesAdvanceAndPlayRestarts) {
    // Three frames at 4 per second: 0.25 s each, one per test frame.
    animator->states.push_back(eng::AnimationClip::Flipbook("Walk", {&frames[0], &frames[1], &frames[2]}, 4));
    animator->Play("Walk");
    EXPECT_EQ(Shown(), &frames[0]);
    std::vector<const eng::Sprite*> shown;
    for (int i = 0; i < 5; ++i) {
        Steps(1);
        shown.push_back(Shown());
    }
    // 0.25 s shows f1, 0.5 s shows f2, and 0.75 s is the full length, so the clip wraps to f0.
    EXPECT_EQ(shown, (std::vector<const eng::Sprite*>{&frames[1], &frames[2], &frames[0], &frames[1], &frames[2]}));

    // The clip stands at 1.25 s, on f2, when it is played again. Playing the current state must
    // rewind it rather than be ignored.
    animator->Play("Walk");
    EXPECT_EQ(Shown(), &frames[0]);
    EXPECT_EQ(animator->StateTime(), 0.0f);
    Steps(1);
    EXPECT_EQ(Shown(), &frames[1]);
}

TEST_F(Animating, EventsFireOncePerPass) {
    eng::AnimationClip clip;
    clip.name = "Wave";
    clip.length = 1.0f;
    clip.loop = true;
    clip.events = {{0.0f, "start"}, {0.5f, "middle"}, {0.75f, "late"}};
    animator->states.push_back(clip);
    std::map<std::string, std::vector<std::uint64_t>> fired;
    eng::Subscription sub =
        animator->OnAnimationEvent().Subscribe([&](const std::string& e) { fired[e].push_back(Frame()); });
    animator->Play("Wave");
    Steps(7);  // two passes of four 0.25 s frames, less the frame that begins the third
    // The event at 0 does not fire inside Play, which would record frame 0; it fires with the
    // first step. The next pass begins at 1.0 s, on frame 4, and fires it again.
    EXPECT_EQ(fired["start"], (std::vector<std::uint64_t>{1, 4}));
    EXPECT_EQ(fired["middle"], (std::vector<std::uint64_t>{2, 6}));
    EXPECT_EQ(fired["late"], (std::vector<std::uint64_t>{3, 7}));
}

TEST_F(Animating, NonLoopingStateFinishesOnceAndHoldsItsLastPose) {
    eng::AnimationClip pop;
    pop.name = "Pop";
    pop.length = 0.5f;
    pop.loop = false;
    // Halfway between the keys, at 0.25 s, the scale is 1.5; this is what the first step checks.
    pop.scale = {{0.0f, {1, 1, 1}}, {0.5f, {2, 2, 1}}};
    pop.events = {{0.5f, "end"}};
    animator->states.push_back(pop);
    int finished = 0;
    int ends = 0;
    eng::Subscription onFinished = animator->OnStateFinished().Subscribe([&](const std::string& s) {
        EXPECT_EQ(s, "Pop");
        ++finished;
    });
    eng::Subscription onEvent = animator->OnAnimationEvent().Subscribe([&](const std::string&) { ++ends; });
    animator->Play("Pop");
    Steps(1);
    EXPECT_FALSE(animator->IsFinished());
    EXPECT_EQ(target.Transform().localScale.x, 1.5f);
    // The first of these steps reaches 0.5 s and finishes the state. The other three must not
    // finish it again, repeat the event at its end or move the time past 0.5.
    Steps(4);
    EXPECT_TRUE(animator->IsFinished());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(target.Transform().localScale.x, 2.0f);
    EXPECT_EQ(animator->StateTime(), 0.5f);

    animator->Play("Pop");
    EXPECT_FALSE(animator->IsFinished());
    EXPECT_EQ(target.Transform().localScale.x, 1.0f);
}

// Restoring on disable puts back only what the clips moved: the ice's wobble must not undo the melt
// stage the game set while the finger was down, nor pull back a block the game moved.
TEST_F(Animating, RestoreOnDisablePutsBackOnlyWhatTheClipsMoved) {
    eng::AnimationClip wobble;
    wobble.name = "Wobble";
    wobble.length = 1.0f;
    wobble.scale = {{0.0f, {1, 1, 1}}, {1.0f, {2, 2, 1}}};
    // Starts on f1 rather than f0, so finding f0 afterwards proves a restore and not a leftover
    // frame.
    const eng::AnimationClip flipbook = eng::AnimationClip::Flipbook("Walk", {&frames[1], &frames[2]}, 4);
    const eng::Sprite melt{"melt", {}};
    struct Case {
        const char* what;
        const eng::AnimationClip* clip;
        const eng::Sprite* setByGame;  // while the animator runs; null for none
        const eng::Sprite* expected;
    };
    const Case cases[] = {
        {"a wobble keeps the sprite the game set", &wobble, &melt, &melt},
        {"a wobble keeps the sprite it found", &wobble, nullptr, &frames[0]},
        {"a flipbook puts back the sprite it found", &flipbook, nullptr, &frames[0]},
        {"a flipbook keeps a sprite the game set after its last frame", &flipbook, &melt, &melt},
    };
    animator->states = {wobble, flipbook};
    animator->restoreOnDisable = true;
    for (const Case& c : cases) {
        // Disabling comes before the reset, so a restore from the previous case cannot overwrite
        // the values set below.
        animator->SetEnabled(false);
        image->sprite = &frames[0];
        target.Transform().localScale = {1, 1, 1};
        target.Transform().anchoredPosition = {0, 0};
        animator->SetEnabled(true);
        animator->Play(c.clip->name);
        // One step takes the wobble to scale 1.25 and the flipbook to f2, its last frame, so there
        // is something to put back.
        Steps(1);
        target.Transform().anchoredPosition = {30, 40};
        if (c.setByGame) image->sprite = c.setByGame;
        animator->SetEnabled(false);
        EXPECT_EQ(Shown(), c.expected) << c.what;
        EXPECT_EQ(target.Transform().localScale.x, 1.0f) << c.what;
        EXPECT_EQ(target.Transform().anchoredPosition, (eng::Vec2{30, 40})) << c.what << ": no clip moves it";
    }
}

TEST_F(Animating, UnknownStateIsLoggedAndIgnored) {
    animator->states.push_back(eng::AnimationClip::Flipbook("Walk", {&frames[0], &frames[1]}, 4));
    animator->Play("Walk");
    animator->Play("Fly");
    // A failed Play leaves the running state in place instead of stopping it.
    EXPECT_EQ(animator->CurrentState(), "Walk");
    EXPECT_TRUE(eng::Log::Contains("has no state \"Fly\""));
}

}  // namespace
