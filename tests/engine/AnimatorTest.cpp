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

class Animating : public kit::WorldTest {
protected:
    Animating() {
        image = &target.AddComponent<eng::Image>();
        animator = &target.AddComponent<eng::Animator>();
    }
    const eng::Sprite* Shown() const { return image->sprite; }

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
    EXPECT_EQ(shown, (std::vector<const eng::Sprite*>{&frames[1], &frames[2], &frames[0], &frames[1], &frames[2]}));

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
    EXPECT_EQ(fired["start"], (std::vector<std::uint64_t>{1, 4}));
    EXPECT_EQ(fired["middle"], (std::vector<std::uint64_t>{2, 6}));
    EXPECT_EQ(fired["late"], (std::vector<std::uint64_t>{3, 7}));
}

TEST_F(Animating, NonLoopingStateFinishesOnceAndHoldsItsLastPose) {
    eng::AnimationClip pop;
    pop.name = "Pop";
    pop.length = 0.5f;
    pop.loop = false;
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

TEST_F(Animating, UnknownStateIsLoggedAndIgnored) {
    animator->states.push_back(eng::AnimationClip::Flipbook("Walk", {&frames[0], &frames[1]}, 4));
    animator->Play("Walk");
    animator->Play("Fly");
    EXPECT_EQ(animator->CurrentState(), "Walk");
    EXPECT_TRUE(eng::Log::Contains("has no state \"Fly\""));
}

}  // namespace
