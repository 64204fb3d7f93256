// Tween loops, completion and the easing curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "EngineTestKit.h"
#include "engine/Ease.h"
#include "engine/Tweens.h"

namespace {

// ---- loops ----

struct LoopCase {
    const char* name;
    int loops;
    eng::LoopType type;
    std::vector<float> xPerFrame;  // anchored x after each 0.25 s frame; runs are 0.5 s from 0 to 100
};

class Loops : public kit::WorldTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, EndWhereTheLastRunEndsAndCallBackOnce) {
    const LoopCase& c = GetParam();
    eng::Object& target = world.CreateObject("Target");
    int completions = 0;
    world.GetTweens()
        .AnchorMove(target, {100, 0}, 0.5f)
        .SetEase(eng::Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { ++completions; });
    std::vector<float> xs;
    for (std::size_t i = 0; i < c.xPerFrame.size(); ++i) {
        Steps(1);
        xs.push_back(target.Transform().anchoredPosition.x);
    }
    EXPECT_EQ(xs, c.xPerFrame);
    Steps(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(target.Transform().anchoredPosition.x, c.xPerFrame.back());
    EXPECT_EQ(world.GetTweens().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Runs, Loops,
                         testing::Values(LoopCase{"Single", 1, eng::LoopType::Restart, {50, 100}},
                                         LoopCase{"YoyoTwice", 2, eng::LoopType::Yoyo, {50, 100, 50, 0}},
                                         LoopCase{
                                             "YoyoFourTimes", 4, eng::LoopType::Yoyo, {50, 100, 50, 0, 50, 100, 50, 0}},
                                         LoopCase{"YoyoThrice", 3, eng::LoopType::Yoyo, {50, 100, 50, 0, 50, 100}},
                                         // at a run boundary the next run has begun: it shows its start
                                         LoopCase{"RestartThrice", 3, eng::LoopType::Restart, {50, 0, 50, 0, 50, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

class TweenLife : public kit::WorldTest {};

TEST_F(TweenLife, EndlessLoopNeverCompletesUntilKilledWithCompletion) {
    eng::Object& target = world.CreateObject("Target");
    int completions = 0;
    eng::TweenRef tween =
        world.GetTweens().AnchorMove(target, {100, 0}, 0.5f).SetLoops(-1, eng::LoopType::Yoyo).OnComplete([&] {
            ++completions;
        });
    Steps(40);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsActive());
    tween.Kill(true);
    tween.Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    Steps(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenLife, SetterMayStartTweensWhileItRuns) {
    eng::Object& target = world.CreateObject("Target");
    int calls = 0;
    // A small capture lives inside the std::function itself, so a moved setter would lose it.
    auto startMore = [this, &calls](float) {
        for (int i = 0; i < 64; ++i) world.GetTweens().Value(world.SceneRoot(), 0, 1, 1.0f, [](float) {});
        ++calls;
    };
    world.GetTweens().Value(target, 0, 1, 1.0f, startMore);
    Steps(2);
    EXPECT_EQ(calls, 2);
    int completions = 0;
    world.GetTweens().Value(target, 0, 1, 1.0f, startMore).OnComplete([&] { ++completions; }).Kill(true);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completions, 1);
}

// ---- handles and callbacks acting on running tweens ----

// What a step reads in mid-run is kept apart from the rest of a tween: a handle that changes the
// rest, or a tween ended and erased before it, must still reach the right one, from where it is.
class TweenHandles : public kit::WorldTest {
protected:
    eng::TweenRef Linear(eng::Object& target, float duration) {
        return world.GetTweens().AnchorMove(target, {100, 0}, duration).SetEase(eng::Ease::Linear);
    }
    std::vector<float> XsOver(const eng::Object& target, int frames) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            Steps(1);
            xs.push_back(target.Transform().anchoredPosition.x);
        }
        return xs;
    }
    eng::Object& a = world.CreateObject("A");
    eng::Object& b = world.CreateObject("B");
    eng::Object& c = world.CreateObject("C");
};

TEST_F(TweenHandles, DelaySetMidRunPausesWhereTheTweenIsThenGoesOn) {
    eng::TweenRef tween = Linear(a, 1.0f);
    Steps(1);
    ASSERT_EQ(a.Transform().anchoredPosition.x, 25.0f);
    tween.SetDelay(0.5f);
    EXPECT_EQ(XsOver(a, 5), (std::vector<float>{25, 25, 50, 75, 100}));
}

TEST_F(TweenHandles, YoyoSetAfterARunRunsTheNextOneBackwards) {
    eng::TweenRef tween = Linear(a, 1.0f).SetLoops(-1);
    Steps(4);  // one run done: the second starts at 0
    ASSERT_EQ(a.Transform().anchoredPosition.x, 0.0f);
    tween.SetLoops(-1, eng::LoopType::Yoyo);
    EXPECT_EQ(XsOver(a, 5), (std::vector<float>{75, 50, 25, 0, 25}));
}

TEST_F(TweenHandles, ReachTheirOwnTweensAfterEndedOnesAreErased) {
    Linear(a, 0.25f);
    eng::TweenRef onB = Linear(b, 1.0f);
    eng::TweenRef onC = Linear(c, 1.0f);
    Steps(1);  // a's tween ends and is erased
    onC.SetEase(eng::Ease::InQuad);
    onB.Kill(true);
    Steps(1);
    EXPECT_EQ(b.Transform().anchoredPosition.x, 100.0f);
    EXPECT_EQ(c.Transform().anchoredPosition.x, 25.0f);  // InQuad at half way
    EXPECT_FALSE(onB.IsActive());
    EXPECT_TRUE(onC.IsActive());
}

// A completion runs at its tween's turn: what it kills further on does not move in that step, what it
// starts waits for the next frame, and completions come in start order.
TEST_F(TweenHandles, CompletionKillsAndStartsTweensInTheStepItRunsIn) {
    eng::TweenRef onB;
    Linear(a, 0.25f).OnComplete([&] {
        journal.push_back("a");
        onB.Kill();
        Linear(c, 0.5f);
    });
    onB = Linear(b, 1.0f);
    Linear(world.CreateObject("D"), 0.25f).OnComplete([&] { journal.push_back("d"); });
    Steps(1);
    EXPECT_EQ(journal, (kit::Journal{"a", "d"}));
    EXPECT_EQ(b.Transform().anchoredPosition.x, 0.0f);
    EXPECT_EQ(c.Transform().anchoredPosition.x, 0.0f);
    Steps(1);
    EXPECT_EQ(c.Transform().anchoredPosition.x, 50.0f);
}

// ---- layout shared by a step's tweens ----

// Tweens of siblings share their parent's rect and matrix within a step; whatever changes those in
// the same step (a tween of the parent itself, a setter resizing it) must be seen by the next track.
class SharedParent : public kit::WorldTest {
protected:
    eng::Object& parent = world.CreateObject("Parent");
    eng::Object& a = parent.CreateChild("A");
    eng::Object& b = parent.CreateChild("B");
};

TEST_F(SharedParent, WorldMoveOfAChildSeesItsParentMovedEarlierInTheStep) {
    parent.Transform().sizeDelta = {400, 400};
    world.GetTweens().Move(a, {10, 0, 0}, 0.5f);
    world.GetTweens().AnchorMove(parent, {200, 0}, 0.5f).SetEase(eng::Ease::Linear);
    world.GetTweens().Move(b, {10, 0, 0}, 0.5f);
    Steps(40);
    // b moves after its parent's last step, so it ends at the point asked for, wherever the parent went
    EXPECT_NEAR(b.Transform().Position().x, 10.0f, 1e-3f);
    EXPECT_EQ(parent.Transform().anchoredPosition.x, 200.0f);
}

TEST_F(SharedParent, LocalMoveOfASiblingSeesTheParentResizedBySetterInTheStep) {
    for (eng::Object* child : {&a, &b}) child->Transform().SetAnchors({1, 1}, {1, 1});
    parent.Transform().sizeDelta = {100, 100};
    world.GetTweens().LocalMove(a, {0, 0, 0}, 0.5f);
    world.GetTweens().Value(parent, 100, 300, 0.5f, [this](float w) { parent.Transform().sizeDelta = {w, w}; });
    world.GetTweens().LocalMove(b, {0, 0, 0}, 0.5f);
    Steps(40);
    ASSERT_EQ(parent.Transform().Size().x, 300.0f);
    // b was placed against the parent's final size, in the step that resized it
    EXPECT_NEAR(b.Transform().LocalPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(b.Transform().LocalPosition().y, 0.0f, 1e-3f);
}

// ---- shaped moves ----

// Positions after each 1/16 s step of a one-second tween, from its first step that moves the target
// until it has ended; the progress of every step is a sixteenth exactly.
std::vector<eng::Vec3> Path(eng::World& world, eng::Object& target, eng::TweenRef tween) {
    const eng::Vec3 start = target.Transform().LocalPosition();
    std::vector<eng::Vec3> path;
    for (int i = 0; i < 100 && tween.IsActive(); ++i) {
        world.Step(1.0f / 16);
        const eng::Vec3 p = target.Transform().LocalPosition();
        if (!path.empty() || !(p == start)) path.push_back(p);
    }
    return path;
}

struct ShakeCase {
    const char* name;
    bool anchored;
};

class Shakes : public kit::WorldTest, public testing::WithParamInterface<ShakeCase> {};

// A yoyo runs the shake backwards: each point it passes must be where the forward run was at that
// progress, however the segments were entered, within the strength, and back home at the end.
TEST_P(Shakes, PassTheSamePointsBackwardsAndEndWhereTheyStarted) {
    eng::Object& target = world.CreateObject("Target");
    target.Transform().anchoredPosition = {50, -20};
    const eng::Vec3 home = target.Transform().LocalPosition();
    const eng::Vec3 strength{30, 20, GetParam().anchored ? 0.0f : 10.0f};
    eng::Tweens& tweens = world.GetTweens();
    eng::TweenRef shake = GetParam().anchored ? tweens.AnchorShake(target, 1.0f, {strength.x, strength.y}, 7)
                                              : tweens.LocalShake(target, 1.0f, strength, 7);
    shake.SetLoops(2, eng::LoopType::Yoyo);
    const std::vector<eng::Vec3> path = Path(world, target, shake);
    // 15 points forward, home at the turn, the 15 back, home at the end
    ASSERT_EQ(path.size(), 32u);
    EXPECT_TRUE(path[15] == home);
    EXPECT_TRUE(path[31] == home);
    for (std::size_t k = 0; k < 15; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(path[k] == path[30 - k]);
        for (int axis = 0; axis < 3; ++axis) {
            const float offset = (&path[k].x)[axis] - (&home.x)[axis];
            EXPECT_LE(std::abs(offset), (&strength.x)[axis]);
        }
    }
    EXPECT_FALSE(path[3] == home);
}

// A shake's path depends on its own points alone: shakes ending beside it, and shakes started by a
// completion in mid-step, must not move it off the path it takes on its own.
TEST_P(Shakes, KeepTheirPathWhileOthersEndAndStart) {
    const auto pathOf = [&](bool crowded) {
        eng::World w;
        eng::Tweens& tweens = w.GetTweens();
        eng::Object& target = w.CreateObject("Target");
        std::vector<eng::Object*> others;
        for (int i = 0; i < 40; ++i) others.push_back(&w.CreateObject("Other"));
        const auto shake = [&](eng::Object& o, float seconds) {
            return GetParam().anchored ? tweens.AnchorShake(o, seconds, {30, 20}, 9)
                                       : tweens.LocalShake(o, seconds, {30, 20, 10}, 9);
        };
        // The same ids either way, so the watched shake draws the same points.
        if (crowded) {
            shake(*others[0], 0.25f).OnComplete([&] {
                for (eng::Object* o : others) shake(*o, 0.5f);
            });
        } else {
            tweens.AnchorMove(*others[0], {1, 1}, 0.25f);
        }
        eng::TweenRef watched = shake(target, 1.0f);
        return Path(w, target, watched);
    };
    const std::vector<eng::Vec3> alone = pathOf(false);
    ASSERT_EQ(alone.size(), 16u);
    EXPECT_EQ(pathOf(true), alone);
}

// However many vibrations are asked for, a shake stays within its strength and ends at home.
TEST_P(Shakes, TakeAnyVibrato) {
    for (const int vibrato : {-3, 0, 1, 1 << 30}) {
        SCOPED_TRACE(vibrato);
        eng::World w;
        eng::Object& target = w.CreateObject("Target");
        eng::TweenRef shake = GetParam().anchored ? w.GetTweens().AnchorShake(target, 1.0f, {30, 30}, vibrato)
                                                  : w.GetTweens().LocalShake(target, 1.0f, {30, 30, 30}, vibrato);
        const std::vector<eng::Vec3> path = Path(w, target, shake);
        ASSERT_FALSE(path.empty());
        for (const eng::Vec3& p : path) EXPECT_LE(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), 30.0f);
        EXPECT_TRUE(path.back() == eng::Vec3{});
    }
}

INSTANTIATE_TEST_SUITE_P(Tweens, Shakes, testing::Values(ShakeCase{"Anchored", true}, ShakeCase{"Local", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class Jumps : public kit::WorldTest {};

TEST_F(Jumps, RiseTheirHeightHalfwayThroughEachHopAndLand) {
    eng::Object& target = world.CreateObject("Target");
    const std::vector<eng::Vec3> path =
        Path(world, target, world.GetTweens().AnchorJump(target, {160, 0}, 40, 2, 1.0f));
    ASSERT_EQ(path.size(), 16u);
    EXPECT_NEAR(path[3].x, 40.0f, 1e-3f);  // a quarter of the way: the top of the first hop
    EXPECT_NEAR(path[3].y, 40.0f, 1e-3f);
    EXPECT_NEAR(path[7].y, 0.0f, 1e-3f);  // halfway: between the hops
    EXPECT_NEAR(path[11].y, 40.0f, 1e-3f);
    EXPECT_TRUE(path[15] == (eng::Vec3{160, 0, 0}));
}

// ---- easing ----

// Every curve by the name designers write, so a case is named after its curve.
constexpr const char* CURVES[] = {"Linear",     "InSine",       "OutSine",    "InOutSine", "InQuad",
                                  "OutQuad",    "InOutQuad",    "InCubic",    "OutCubic",  "InOutCubic",
                                  "InQuart",    "OutQuart",     "InOutQuart", "InExpo",    "OutExpo",
                                  "InOutExpo",  "InBack",       "OutBack",    "InOutBack", "InElastic",
                                  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};

TEST(EasingNames, NameEveryCurveOnce) {
    std::set<eng::Ease> named;
    for (const char* name : CURVES) {
        const auto ease = eng::EaseFromName(name);
        ASSERT_TRUE(ease) << name;
        named.insert(*ease);
    }
    EXPECT_EQ(named.size(), static_cast<std::size_t>(eng::Ease::InOutBounce) + 1);
}

class Easing : public testing::TestWithParam<const char*> {};

TEST_P(Easing, StartsAtZeroEndsAtOneAndIsContinuousThere) {
    const auto ease = *eng::EaseFromName(GetParam());
    EXPECT_EQ(eng::Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(eng::Evaluate(ease, 1.0f), 1.0f);
    // The formulas themselves reach the ends, not only the clamps around them.
    EXPECT_NEAR(eng::Evaluate(ease, 1e-4f), 0.0f, 5e-3f);
    EXPECT_NEAR(eng::Evaluate(ease, 1.0f - 1e-4f), 1.0f, 5e-3f);
}

INSTANTIATE_TEST_SUITE_P(AllCurves, Easing, testing::ValuesIn(CURVES),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
