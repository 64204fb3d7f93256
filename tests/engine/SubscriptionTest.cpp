// Subscriptions end when disposed, replaced or destroyed, whatever the source; events keep
// handlers added while they fire for the next firing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "EngineTestKit.h"
#include "engine/Event.h"
#include "engine/Subscription.h"

namespace {

// What a source needs: the world that steps, an owner for frame streams and timers, an event.
struct Rig {
    // These are references only: the fixture that builds the rig owns or outlives all three.
    eng::World& world;
    eng::Object& owner;
    eng::Event<>& event;
};

// A source of calls: how to connect a handler and how to make the source fire once.
struct Source {
    const char* name;
    // The returned subscription has to be kept by the caller, since destroying it ends the
    // connection.
    std::function<eng::Subscription(Rig&, std::function<void()>)> connect;
    std::function<void(Rig&)> fire;
};

const Source SOURCES[] = {
    {"FrameStream",
     [](Rig& r, std::function<void()> fn) {
         return r.world.GetStreams().EveryUpdate(r.owner).Subscribe(std::move(fn));
     },
     [](Rig& r) { r.world.Step(0.25f); }},
    {"Timer", [](Rig& r, std::function<void()> fn) { return r.world.GetStreams().Timer(r.owner, 0.0f, std::move(fn)); },
     [](Rig& r) { r.world.Step(0.25f); }},
    {"Event", [](Rig& r, std::function<void()> fn) { return r.event.Subscribe(std::move(fn)); },
     [](Rig& r) { r.event.Invoke(); }},
};

// The values index END_NAMES, so both lists must keep the same order.
enum class End { Dispose, Replace, DestroyHandle };
const char* const END_NAMES[] = {"Dispose", "Replace", "DestroyHandle"};

class Ends : public kit::WorldTest, public testing::WithParamInterface<std::tuple<Source, End>> {
protected:
    eng::Event<> event;
    // Declared after event, so the rig is built after the event it refers to and is gone before
    // it.
    Rig rig{world, world.CreateObject("Owner"), event};
};

TEST_P(Ends, EndsTheConnection) {
    const auto& [source, end] = GetParam();
    int oldCalls = 0;
    int newCalls = 0;
    // The optional lets one case destroy the handle in the middle of the test, through reset().
    std::optional<eng::Subscription> handle(source.connect(rig, [&] { ++oldCalls; }));
    EXPECT_TRUE(handle->IsActive());
    switch (end) {
        case End::Dispose: handle->Dispose(); break;
        // The right side runs first, so both connections exist for a moment. The assignment must
        // then end the old one and keep the new.
        case End::Replace: *handle = source.connect(rig, [&] { ++newCalls; }); break;
        case End::DestroyHandle: handle.reset(); break;
    }
    source.fire(rig);
    source.fire(rig);
    EXPECT_EQ(oldCalls, 0);
    if (end == End::Replace) {
        // Two firings may give one call or two, depending on whether the source repeats, so only
        // the first is required.
        EXPECT_GE(newCalls, 1) << "the replacement is connected";
    } else {
        // After reset() the optional is empty, and the left operand keeps it from being
        // dereferenced.
        EXPECT_FALSE(handle && handle->IsActive());
    }
}

// This is the counterpart of the test above, which a source that never calls anything would also
// pass. It ignores the End value, so it runs three times for each source.
TEST_P(Ends, CallsWhileConnected) {
    const Source& source = std::get<0>(GetParam());
    int calls = 0;
    eng::Subscription handle = source.connect(rig, [&] { ++calls; });
    source.fire(rig);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Sources, Ends,
                         testing::Combine(testing::ValuesIn(SOURCES),
                                          testing::Values(End::Dispose, End::Replace, End::DestroyHandle)),
                         [](const auto& info) {
                             // Three sources by three ends give nine distinct names, such as
                             // TimerReplace.
                             return std::string(std::get<0>(info.param).name) +
                                    END_NAMES[static_cast<int>(std::get<1>(info.param))];
                         });

TEST(EventFiring, HandlersAddedWhileFiringWaitForTheNextFiring) {
    eng::Event<int> event;
    std::vector<std::string> calls;
    std::vector<eng::Subscription> added;
    eng::Subscription adder = event.Subscribe([&](int n) {
        calls.push_back("adder " + std::to_string(n));
        // The new handle is stored outside the lambda, or it would end its subscription at once.
        // The check on n adds just one handler, so the second firing shows "added 2" a single
        // time.
        if (n == 1) added.push_back(event.Subscribe([&](int m) { calls.push_back("added " + std::to_string(m)); }));
    });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder 1"}));
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder 1", "adder 2", "added 2"}));
}

TEST(EventFiring, HandlerEndedWhileFiringIsSkipped) {
    eng::Event<> event;
    int second = 0;
    // Declared before the first handler, which captures it by reference, and filled only
    // afterwards. The first handler was subscribed earlier and runs earlier, so it ends the second
    // before its turn. On the second firing it disposes a handle that has already ended.
    eng::Subscription secondHandle;
    eng::Subscription first = event.Subscribe([&] { secondHandle.Dispose(); });
    secondHandle = event.Subscribe([&] { ++second; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(event.ActiveCount(), 1u);
}

TEST(EventFiring, HandleOutlivingItsEventReadsEnded) {
    eng::Subscription handle;
    {
        eng::Event<> event;
        handle = event.Subscribe([] {});
        EXPECT_TRUE(handle.IsActive());
    }
    EXPECT_FALSE(handle.IsActive());
    // Disposing after the event is gone must be harmless, as must the handle's destructor, which
    // runs next.
    handle.Dispose();
}

}  // namespace
