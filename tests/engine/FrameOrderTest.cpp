// When scheduled work runs: timers and delayed calls, routines and tweens never run inside the call
// that scheduled them, routines step once per frame after the updates, and failures stay inside.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTestKit.h"
#include "engine/Task.h"

namespace {

using kit::Journal;
using Frames = std::vector<std::uint64_t>;

// Puts the frame number into the entry, as in "U@1", so one journal comparison checks both the
// order of events and their frames.
std::string At(const std::string& what, const eng::World& world) {
    return what + "@" + std::to_string(world.Time().frameCount);
}

// ---- timers and delayed calls ----

struct DelayCase {
    // Becomes part of the generated test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    bool invoke;  // a delayed call rather than a timer
    float seconds;
    // A timer of 0.6 s set on frame 1 has waited 0.25 s on frame 2, 0.5 s on frame 3 and 0.75 s on
    // frame 4, so it fires on 4. A wait that is met exactly counts as due: 0.5 s gives frame 3.
    std::uint64_t expectedFrame;  // scheduled in the update of frame 1, at 0.25 s
};

class Delays : public kit::WorldTest, public testing::WithParamInterface<DelayCase> {};

TEST_P(Delays, FireOnceOnTheFirstLaterFrameThatIsDue) {
    const DelayCase& c = GetParam();
    // Collects every firing rather than a flag, so a second one would show.
    Frames fired;
    auto& s = world.CreateObject("S").AddComponent<kit::Scripted>();
    s.onUpdate = [&](kit::Scripted& self) {
        // Update runs each frame; without this guard every frame would schedule another call.
        if (Frame() != 1) return;
        // Runs after this update has returned, so it may refer only to things that outlive it: the
        // list and the fixture.
        auto note = [&] { fired.push_back(Frame()); };
        if (c.invoke) {
            self.Invoke(note, c.seconds);
        } else {
            // The handle is kept in the component because a local one would end with this update.
            self.subscription = self.Timer(c.seconds, note);
        }
    };
    // Two frames more than the latest expected one, which leaves room for an unwanted repeat to
    // appear.
    Steps(6);
    // The braces make a list holding this one frame, not a list of that length, so the call must
    // have fired exactly once.
    EXPECT_EQ(fired, Frames{c.expectedFrame});
}

INSTANTIATE_TEST_SUITE_P(
    Frames, Delays,
    testing::Values(DelayCase{"ZeroTimer", false, 0.0f, 2}, DelayCase{"TimerOneFrame", false, 0.25f, 2},
                    DelayCase{"TimerTwoFrames", false, 0.5f, 3}, DelayCase{"TimerBetweenFrames", false, 0.6f, 4},
                    DelayCase{"ZeroInvoke", true, 0.0f, 2}, DelayCase{"InvokeTwoFrames", true, 0.5f, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Started before the first step, it waits at once and resumes on frame 1. The function is taken by
// value because the coroutine still needs it after the caller's argument is gone.
eng::Task<> ScheduleOnFrameOne(std::function<void()> schedule) {
    co_await eng::NextFrame{};
    schedule();
}

class ZeroTimer : public kit::WorldTest {};

// Whichever phase of frame 1 schedules a zero-second timer, the timer fires on frame 2.
TEST_F(ZeroTimer, FromAnyPhaseFiresOnTheNextFrame) {
    // Each hook is installed before the first step and arranges for schedule to run during frame
    // 1. Phases that repeat every frame filter on the frame number; the timer, delayed call,
    // routine and tween reach frame 1 by themselves and run schedule once.
    const struct {
        const char* phase;
        std::function<void(kit::Scripted& owner, const std::function<void()>& schedule)> hook;
    } phases[] = {
        {"update",
         [this](kit::Scripted& o, const std::function<void()>& schedule) {
             // Captures a copy of schedule, since the reference passed in ends with the hook call
             // while the update runs later.
             o.onUpdate = [this, schedule](kit::Scripted&) {
                 if (Frame() == 1) schedule();
             };
         }},
        {"frame subscriber",
         [this](kit::Scripted& o, const std::function<void()>& schedule) {
             o.subscription = o.EveryUpdate().Where([this] { return Frame() == 1; }).Subscribe(schedule);
         }},
        {"timer",
         [](kit::Scripted& o, const std::function<void()>& schedule) { o.subscription = o.Timer(0, schedule); }},
        {"delayed call", [](kit::Scripted& o, const std::function<void()>& schedule) { o.Invoke(schedule, 0); }},
        {"routine", [](kit::Scripted& o,
                       const std::function<void()>& schedule) { (void)o.StartRoutine(ScheduleOnFrameOne(schedule)); }},
        {"tween completion",
         [](kit::Scripted& o, const std::function<void()>& schedule) {
             // A tween of zero duration started before frame 1 completes on frame 1.
             o.Tween().AnchorMove(o.GetObject(), {1, 0}, 0).OnComplete(schedule);
         }},
    };
    std::vector<Frames> fired(std::size(phases));
    // The new timers are kept apart from the owner's subscription, which for some phases holds the
    // very handle whose callback is running. Storing them there would replace it in the middle of
    // its own call.
    std::vector<eng::Subscription> timers;
    for (std::size_t i = 0; i < std::size(phases); ++i) {
        auto& owner = world.CreateObject(phases[i].phase).AddComponent<kit::Scripted>();
        // The index and the owner's address are copied because both loop variables are gone when
        // the phase runs; the lists live until the test ends.
        phases[i].hook(owner, [this, &fired, &timers, i, o = &owner] {
            timers.push_back(o->Timer(0, [this, &fired, i] { fired[i].push_back(Frame()); }));
        });
    }
    Steps(4);
    for (std::size_t i = 0; i < std::size(phases); ++i) {
        EXPECT_EQ(fired[i], Frames{2}) << "scheduled by a " << phases[i].phase;
    }
}

// A subscriber that sets its zero-second timer afresh every frame would postpone it for ever if
// subscribers ran first; timers run first, so it fires on the next frame, ahead of that call.
TEST_F(ZeroTimer, RunsBeforeTheSubscriberThatKeepsSettingIt) {
    auto& owner = world.CreateObject("resetter").AddComponent<kit::Scripted>();
    std::vector<std::string> calls;
    // Lives outside the subscriber so that each call replaces the timer set by the one before.
    eng::Subscription timer;
    owner.subscription = owner.EveryUpdate().Subscribe([&] {
        calls.push_back("subscriber " + std::to_string(Frame()));
        timer = owner.Timer(0, [&] { calls.push_back("timer " + std::to_string(Frame())); });
    });
    Steps(3);
    // The timer set on frame 3 would be due on frame 4, which is not stepped, so the list ends
    // with the subscriber.
    EXPECT_EQ(calls, (std::vector<std::string>{"subscriber 1", "timer 2", "subscriber 2", "timer 3", "subscriber 3"}));
}

// ---- routines ----

eng::Task<> Counting(Journal& journal, const eng::World& world) {
    // Has no end of its own; the number of steps the test takes limits the entries. The note comes
    // before the wait, so R0 is written by the very first step.
    for (int step = 0;; ++step) {
        journal.push_back(At("R" + std::to_string(step), world));
        co_await eng::NextFrame{};
    }
}

// Takes the list and the world by reference, so both must outlive the wait.
eng::Task<> Waiting(Frames& resumed, const eng::World& world, float seconds) {
    co_await eng::Seconds{seconds};
    resumed.push_back(world.Time().frameCount);
}

eng::Task<int> Child(Journal& journal, const eng::World& world) {
    journal.push_back(At("child begins", world));
    co_await eng::NextFrame{};
    journal.push_back(At("child ends", world));
    co_return 7;
}

// Notes the moments around the await, to show that the child starts inside the parent's step and
// that its value arrives in the frame where the child ends.
eng::Task<> Parent(Journal& journal, const eng::World& world) {
    journal.push_back(At("parent begins", world));
    const int value = co_await Child(journal, world);
    journal.push_back(At("parent got " + std::to_string(value), world));
    co_await eng::NextFrame{};
    journal.push_back(At("parent ends", world));
}

class Scheduling : public kit::WorldTest {
protected:
    // Makes a new object on each call, so a test that needs the same owner twice must keep the
    // reference.
    kit::Scripted& Owner() { return world.CreateObject("Owner").AddComponent<kit::Scripted>(); }
};

TEST_F(Scheduling, FirstStepRunsAtOnceThenOneStepPerFrameAfterTheUpdates) {
    auto& s = Owner();
    s.onUpdate = [&](kit::Scripted& self) {
        journal.push_back(At("U", world));
        if (Frame() != 1) return;
        (void)self.StartRoutine(Counting(journal, world));
        // Follows R0 in the journal only if the first step has already run inside StartRoutine.
        journal.push_back("started");
    };
    Steps(3);
    // R1 is missing from frame 1: a routine started during the updates is not stepped again at the
    // end of that same frame.
    EXPECT_EQ(journal, (Journal{"U@1", "R0@1", "started", "U@2", "R1@2", "U@3", "R2@3"}));
}

TEST_F(Scheduling, SecondsWaitUntilDueAndNeverResumeTheSameFrame) {
    const struct {
        float seconds;
        // These waits begin at time 0, one frame earlier than those in the timer table, so 0.6 s
        // is met at 0.75 s on frame 3 rather than on frame 4.
        std::uint64_t frame;  // started before frame 1; frames are 0.25 s
    } cases[] = {{0.0f, 1}, {0.25f, 1}, {0.5f, 2}, {0.6f, 3}};
    auto& s = Owner();
    // Sized before any routine starts, since each one holds a reference to its element and growing
    // the vector would leave those references dangling.
    std::vector<Frames> resumed(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        (void)s.StartRoutine(Waiting(resumed[i], world, cases[i].seconds));
    }
    Steps(5);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(resumed[i], Frames{cases[i].frame}) << "Seconds{" << cases[i].seconds << "}";
    }
}

TEST_F(Scheduling, AwaitingATaskRunsItInsideAndHandsBackItsValue) {
    (void)Owner().StartRoutine(Parent(journal, world));
    // Checked before any step, so both entries must come from inside StartRoutine, on frame 0.
    EXPECT_EQ(journal, (Journal{"parent begins@0", "child begins@0"}));
    Steps(3);
    // The child's end and the parent's receipt of 7 share frame 1: handing back the value costs no
    // extra frame.
    EXPECT_EQ(journal,
              (Journal{"parent begins@0", "child begins@0", "child ends@1", "parent got 7@1", "parent ends@2"}));
}

// ---- failures ----

eng::Task<int> Failing(Journal& journal, bool waitFirst) {
    journal.push_back("task begins");
    // Chooses where the failure surfaces: inside StartRoutine without the wait, inside a later
    // Step with it.
    if (waitFirst) co_await eng::NextFrame{};
    throw std::runtime_error("ice cracked");
    co_return 1;
}

eng::Task<> AwaitsFailing(Journal& journal, bool waitFirst) {
    // The child's exception is thrown again at this co_await, so nothing below it runs and the
    // expected journal stops at "task begins".
    const int value = co_await Failing(journal, waitFirst);
    journal.push_back("caller got " + std::to_string(value));
    co_await eng::NextFrame{};
    journal.push_back("caller goes on");
}

eng::Task<> CatchesFailing(Journal& journal, bool waitFirst) {
    try {
        co_await Failing(journal, waitFirst);
        journal.push_back("caller got a value");
    } catch (const std::runtime_error& e) {
        journal.push_back(std::string("caller caught ") + e.what());
    }
    // Stands after the handler because C++ does not allow co_await inside a catch block. Reaching
    // the next entry shows that the routine lives on after a caught failure.
    co_await eng::NextFrame{};
    journal.push_back("caller goes on");
}

// Two levels of awaiting: the failure passes through the middle one to the routine that started it all.
eng::Task<> AwaitsAwaiter(Journal& journal) {
    co_await AwaitsFailing(journal, true);
    journal.push_back("outer goes on");
}

// The failure without any awaiter: it goes straight from the started routine to the scheduler.
eng::Task<> ThrowsItself(Journal& journal, bool waitFirst) {
    journal.push_back("task begins");
    if (waitFirst) co_await eng::NextFrame{};
    throw std::runtime_error("ice cracked");
}

struct FailureCase {
    const char* name;
    // A plain function pointer, which the lambdas in the list convert to because they capture
    // nothing. The task is built inside the test, as the journal it writes to exists only there.
    eng::Task<> (*make)(Journal&);
    Journal expected;
    int logLines;  // a failure nobody catches is logged exactly once; a caught one not at all
};

class Failures : public kit::WorldTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(Failures, ReachTheAwaiterAndStopAtTheRoutineThatWasStarted) {
    const FailureCase& c = GetParam();
    auto& owner = world.CreateObject("Owner").AddComponent<kit::Scripted>();
    eng::RoutineId id;
    // First-step failures are thrown during this call and later ones during Steps, so both are
    // guarded.
    EXPECT_NO_THROW(id = owner.StartRoutine(c.make(journal)));
    EXPECT_NO_THROW(Steps(3));
    int logged = 0;
    // Adds 1 for each line with the exception's text, so other log lines do not disturb the count.
    for (const auto& line : eng::Log::Recent()) logged += line.text.find("ice cracked") != std::string::npos;
    EXPECT_EQ(logged, c.logLines);
    EXPECT_EQ(journal, c.expected);
    // Holds for the caught cases too: the slowest catches on frame 1 and finishes on frame 2,
    // within the three steps.
    EXPECT_FALSE(world.GetRoutines().IsRunning(id));
}

INSTANTIATE_TEST_SUITE_P(
    Throws, Failures,
    testing::Values(
        FailureCase{"RoutineInFirstStep", [](Journal& j) { return ThrowsItself(j, false); }, {"task begins"}, 1},
        FailureCase{"RoutineInLaterStep", [](Journal& j) { return ThrowsItself(j, true); }, {"task begins"}, 1},
        FailureCase{"AwaitedTaskInFirstStep", [](Journal& j) { return AwaitsFailing(j, false); }, {"task begins"}, 1},
        FailureCase{"AwaitedTaskInLaterStep", [](Journal& j) { return AwaitsFailing(j, true); }, {"task begins"}, 1},
        FailureCase{"ThroughTwoAwaiters", [](Journal& j) { return AwaitsAwaiter(j); }, {"task begins"}, 1},
        FailureCase{"CaughtInFirstStep",
                    [](Journal& j) { return CatchesFailing(j, false); },
                    {"task begins", "caller caught ice cracked", "caller goes on"},
                    0},
        FailureCase{"CaughtInLaterStep",
                    [](Journal& j) { return CatchesFailing(j, true); },
                    {"task begins", "caller caught ice cracked", "caller goes on"},
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- one clock per world ----

eng::Task<> WaitsASecond(Journal& journal, const eng::World& world) {
    // The wait is measured from the moment this line runs, on the clock of the world that runs the
    // routine. The entry shows that world's time with six decimals.
    co_await eng::Seconds{1.0f};
    journal.push_back("waited until " + std::to_string(world.Time().time));
}

// Starting a routine in a second world runs its first step at once; the first world's routine
// must still measure its own wait on its own time afterwards.
eng::Task<> StartsInAnotherWorld(Journal& journal, eng::World& self, kit::Scripted& elsewhere) {
    (void)elsewhere.StartRoutine(WaitsASecond(journal, elsewhere.GetWorld()));
    // Reached only after the other world has run a routine step of its own, which is when a clock
    // shared between worlds would hold the wrong time.
    co_await WaitsASecond(journal, self);
}

TEST_F(Scheduling, EachWorldTimesItsRoutinesOnItsOwnClock) {
    // Being local, it is torn down before the fixture's journal, into which its routine writes.
    eng::World other;
    auto& there = other.CreateObject("There").AddComponent<kit::Scripted>();
    auto& here = world.CreateObject("Here").AddComponent<kit::Scripted>();
    Steps(20);  // this world is 5 s ahead of the other
    (void)here.StartRoutine(StartsInAnotherWorld(journal, world, there));
    // Brings this world to 5.75 s, just short of the 6 s the wait needs. Stamped with the other
    // world's time of 0, the wait would have been due at 1 s and would already have ended.
    Steps(3);
    EXPECT_TRUE(journal.empty()) << "a wait was stamped with the other world's time";
    Steps(1);
    // One step of a whole second takes the other world from 0 to 1 s. Its entry comes second
    // because it is stepped second.
    other.Step(1.0f);
    EXPECT_EQ(journal, (Journal{"waited until 6.000000", "waited until 1.000000"}));
}

// ---- tweens ----

TEST_F(Scheduling, TweenCompletesNoEarlierThanTheNextFrame) {
    const struct {
        float duration;
        std::uint64_t frame;  // started in the update of frame 1
    } cases[] = {{0.0f, 2}, {0.25f, 2}, {0.5f, 3}};
    std::vector<Frames> completed(std::size(cases));
    auto& s = Owner();
    s.onUpdate = [&](kit::Scripted& self) {
        if (Frame() != 1) return;
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // A target for each tween, so that no two of them move the same object.
            eng::Object& target = self.GetObject().CreateChild("Target");
            // The index is copied because the loop is over when the tween completes; the list is
            // captured by reference and outlives the steps.
            self.Tween().AnchorMove(target, {10, 0}, cases[i].duration).OnComplete([&, i] {
                completed[i].push_back(Frame());
            });
        }
    };
    // One frame past the latest expected completion, so a tween that completed twice could show
    // it.
    Steps(4);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(completed[i], Frames{cases[i].frame}) << "duration " << cases[i].duration;
    }
}

}  // namespace
