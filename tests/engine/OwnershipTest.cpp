// Scheduled work belongs to an object and ends with it: no tween, routine, timer, frame
// subscription or delayed call calls back once its owner is gone. Every callback here reads the
// owner's own component, so one that outlived it would read freed memory (the sanitizer build says so).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "EngineTestKit.h"
#include "engine/Task.h"
#include "engine/Tweens.h"

namespace {

struct ScopeGuard {
    std::function<void()> onExit;
    ~ScopeGuard() {
        if (onExit) onExit();
    }
};

// Shared, so a routine ended while the world tears down still has somewhere to count.
struct Counts {
    int calls = 0;
    int guards = 0;
};

class Holder : public eng::Component {
public:
    explicit Holder(std::shared_ptr<Counts> counts) : counts(std::move(counts)) {}

    void Touch() { ++counts->calls; }
    eng::Task<> Run() {
        ScopeGuard guard{[this] { ++counts->guards; }};  // the cleanup a cancelled routine must still get
        for (;;) {
            co_await eng::NextFrame{};
            Touch();
        }
    }

    eng::Subscription subscription;

private:
    std::shared_ptr<Counts> counts;
};

struct WorkCase {
    const char* name;
    std::function<void(Holder&)> start;  // before frame 1; each would still call back on frame 3 and later
    int guards = 0;                      // scope guards that run when the work is ended
};

const WorkCase WORK[] = {
    {"Tween",
     [](Holder& h) {
         h.Tween().Value(h.GetObject(), 0, 1, 0.75f, [&h](float) { h.Touch(); }).OnComplete([&h] { h.Touch(); });
     }},
    {"Routine", [](Holder& h) { (void)h.StartRoutine(h.Run()); }, 1},
    {"Timer", [](Holder& h) { h.subscription = h.Timer(0.75f, [&h] { h.Touch(); }); }},
    {"FrameSubscription",
     [](Holder& h) {
         h.subscription = h.EveryUpdate()
                              .Where([&h] {
                                  h.Touch();
                                  return true;
                              })
                              .Subscribe([&h] { h.Touch(); });
     }},
    {"DelayedCall", [](Holder& h) { h.Invoke([&h] { h.Touch(); }, 0.75f); }},
};

class OwnerAlive : public kit::WorldTest, public testing::WithParamInterface<WorkCase> {};

// The control: the same work does call back on frame 3 and later while its owner lives.
TEST_P(OwnerAlive, KeepsCallingBack) {
    auto counts = std::make_shared<Counts>();
    GetParam().start(world.CreateObject("Owner").AddComponent<Holder>(counts));
    Steps(2);
    const int callsAfterTwoFrames = counts->calls;
    Steps(8);
    EXPECT_GT(counts->calls, callsAfterTwoFrames);
    EXPECT_EQ(counts->guards, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OwnerAlive, testing::ValuesIn(WORK),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Ending { DestroyOwner, DestroyParent, LoadScene };
const char* const ENDING_NAMES[] = {"DestroyOwner", "DestroyParent", "LoadScene"};

class OwnerGone : public kit::WorldTest, public testing::WithParamInterface<std::tuple<WorkCase, Ending>> {};

TEST_P(OwnerGone, NeverCallsBack) {
    const auto& [work, ending] = GetParam();
    world.GetScenes().Register("Empty", [](eng::World&, eng::Object&) {});
    auto counts = std::make_shared<Counts>();
    const int& calls = counts->calls;
    const int& guards = counts->guards;
    eng::Object& parent = world.CreateObject("Parent");
    eng::Object& owner = parent.CreateChild("Owner");
    work.start(owner.AddComponent<Holder>(counts));
    const eng::ObjectId ownerId = owner.Id();
    Steps(1);

    switch (ending) {
        case Ending::DestroyOwner: owner.Destroy(); break;
        case Ending::DestroyParent: parent.Destroy(); break;
        case Ending::LoadScene: world.LoadScene("Empty"); break;
    }
    Steps(1);  // the ending takes effect at the end of this frame
    ASSERT_EQ(world.Resolve(ownerId), nullptr);
    const int callsWhenGone = calls;
    EXPECT_EQ(guards, work.guards) << "a routine's scope guards run when it is ended";

    Steps(8);
    EXPECT_EQ(calls, callsWhenGone);
    EXPECT_EQ(guards, work.guards);
    EXPECT_EQ(world.GetTweens().ActiveCount(), 0u);
    EXPECT_EQ(world.GetRoutines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OwnerGone,
                         testing::Combine(testing::ValuesIn(WORK),
                                          testing::Values(Ending::DestroyOwner, Ending::DestroyParent,
                                                          Ending::LoadScene)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    ENDING_NAMES[static_cast<int>(std::get<1>(info.param))];
                         });

}  // namespace
