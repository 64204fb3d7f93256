// The object tree: name search, paths, deferred destruction and the component lifecycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EngineTestKit.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {

using kit::Journal;
using kit::Probe;

// ---- component look-up ----

// A widget of the game's own, which inherits its base's kind without being every such widget.
class BadgeImage : public eng::Image {};

// A request for an engine type also finds kinds derived from it and gives the first one added:
// Graphic yields the plain Image, not the Text or the badge. A request for BadgeImage must pass
// over a plain Image, which would otherwise be handed out as a type it is not.
TEST(ComponentLookup, EngineKindsFindTheFirstOfTheirKindAndSubclassesOnlyThemselves) {
    eng::World world;
    eng::Object& o = world.CreateObject("Widget");
    eng::Image& plain = o.AddComponent<eng::Image>();
    eng::Text& label = o.AddComponent<eng::Text>();
    EXPECT_EQ(o.GetComponent<BadgeImage>(), nullptr);  // the Image there is not a badge
    BadgeImage& badge = o.AddComponent<BadgeImage>();
    EXPECT_EQ(o.GetComponent<eng::Graphic>(), &plain);
    EXPECT_EQ(o.GetComponent<eng::Image>(), &plain);
    EXPECT_EQ(o.GetComponent<eng::Text>(), &label);
    EXPECT_EQ(o.GetComponent<BadgeImage>(), &badge);
    eng::Object& textOnly = world.CreateObject("Label");
    eng::Text& only = textOnly.AddComponent<eng::Text>();
    EXPECT_EQ(textOnly.GetComponent<eng::Graphic>(), &only);
    EXPECT_EQ(textOnly.GetComponent<eng::Image>(), nullptr);
}

// ---- name search ----

// Root
// ├─ A
// │  ├─ X      (inactive)
// │  └─ B
// │     └─ X
// ├─ X
// └─ C
//    └─ Root
class NameSearch : public kit::WorldTest {
protected:
    // The search results depend on the order of creation here: A comes before X, so a depth-first
    // walk from Root meets A/X and A/B/X before Root's own X. Labels are paths below Root, because
    // the bare names X and Root occur more than once.
    NameSearch() {
        eng::Object& root = world.CreateObject("Root");
        eng::Object& a = root.CreateChild("A");
        eng::Object& ax = a.CreateChild("X");
        ax.SetActive(false);
        eng::Object& ab = a.CreateChild("B");
        eng::Object& abx = ab.CreateChild("X");
        eng::Object& x = root.CreateChild("X");
        eng::Object& c = root.CreateChild("C");
        eng::Object& cRoot = c.CreateChild("Root");
        nodes = {{"Root", &root}, {"A", &a}, {"A/X", &ax}, {"A/B", &ab},
                 {"A/B/X", &abx}, {"X", &x}, {"C", &c},    {"C/Root", &cRoot}};
    }
    // A null label gives a null pointer, so a row that expects nothing uses the same comparison as
    // the others. A label missing from the map makes at() throw, so a mistyped row fails instead
    // of passing as "not found".
    eng::Object* Node(const char* label) const { return label ? nodes.at(label) : nullptr; }
    std::map<std::string, eng::Object*> nodes;
};

struct FindCase {
    const char* from;
    const char* name;
    const char* expected;  // label of the node found, null for none
};

// Results are compared by address, which tells the three objects named X apart. Searching "Root"
// from Root passes through A and X without a match and ends at C/Root.
TEST_F(NameSearch, FindIsDepthFirstInChildOrderWithInactiveIncludedAndSelfExcluded) {
    const FindCase cases[] = {
        {"Root", "X", "A/X"},  // depth first, and the inactive one counts
        {"Root", "B", "A/B"},         {"A/B", "X", "A/B/X"},
        {"Root", "Root", "C/Root"},                             // the object itself is never a match
        {"A", "A", nullptr},          {"Root", "x", nullptr},   // exact, case-sensitive
        {"Root", "Missing", nullptr}, {"A/B/X", "X", nullptr},  // a leaf has no descendants
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(Node(c.from)->Find(c.name), Node(c.expected)) << c.from << ".Find(" << c.name << ")";
    }
}

// "X" from Root gives Root's own X here, where Find gives A/X. "B/X" fails at its first step
// because B sits under A, and an empty step, as in "A//B" or "", matches nothing instead of
// standing for the current object.
TEST_F(NameSearch, FindPathWalksDirectChildren) {
    const FindCase cases[] = {
        {"Root", "X", "X"},  // a path step looks at direct children only
        {"Root", "A/X", "A/X"},   {"Root", "A/B/X", "A/B/X"}, {"Root", "C/Root", "C/Root"}, {"A", "B/X", "A/B/X"},
        {"Root", "B/X", nullptr}, {"Root", "A/C", nullptr},   {"Root", "A//B", nullptr},    {"Root", "", nullptr},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(Node(c.from)->FindPath(c.name), Node(c.expected)) << c.from << ".FindPath(" << c.name << ")";
    }
}

// ---- re-parenting that would break the tree ----

class Reparenting : public kit::WorldTest {};

// Middle under Leaf would turn the two into a loop, cut off from Top and endless for a walk up the
// parents. The rows share one tree, so a refused move must not detach anything halfway.
TEST_F(Reparenting, ACycleOrARootIsRefusedWithBothNamesAndTheTreeKept) {
    eng::Object& top = world.CreateObject("Top");
    eng::Object& middle = top.CreateChild("Middle");
    eng::Object& leaf = middle.CreateChild("Leaf");
    eng::Object& other = world.CreateObject("Other");
    struct Case {
        eng::Object* moved;
        eng::Object* under;
        const char* logged;
    };
    const Case cases[] = {
        {&middle, &middle, "\"Middle\" cannot move under \"Middle\""},
        {&middle, &leaf, "\"Middle\" cannot move under \"Leaf\""},
        {&world.SceneRoot(), &world.PersistentRoot(), "is a scene root and stays one; it was not moved under"},
    };
    for (const Case& c : cases) {
        // Without this, a message left by an earlier row could satisfy the check of a later one.
        eng::Log::ClearRecent();
        c.moved->SetParent(*c.under);
        EXPECT_TRUE(eng::Log::Contains(c.logged)) << c.logged;
        EXPECT_EQ(world.SceneRoot().Parent(), nullptr);
        EXPECT_EQ(top.Parent(), &world.SceneRoot());
        EXPECT_EQ(middle.Parent(), &top);
        EXPECT_EQ(leaf.Parent(), &middle);
        EXPECT_EQ(other.ChildCount(), 0u);
    }
}

// ---- deferred destroy ----

class Destroying : public kit::WorldTest {};

// Destroy settles at the call which objects go, but they are removed only after the next frame's
// updates. Moving a child away must therefore come after Destroy; moved before it, the child would
// not belong to the doomed subtree.
TEST_F(Destroying, VisitsEveryChildPresentAtTheCallEvenIfMovedAway) {
    eng::Object& parent = world.CreateObject("Parent");
    eng::Object& stays = parent.CreateChild("Stays");
    eng::Object& moved = parent.CreateChild("Moved");
    eng::Object& grandchild = moved.CreateChild("Grandchild");
    eng::Object& elsewhere = world.CreateObject("Elsewhere");
    for (eng::Object* o : {&parent, &stays, &moved, &grandchild}) o->AddComponent<Probe>(journal, o->Name());
    const std::vector<eng::ObjectId> doomed{parent.Id(), stays.Id(), moved.Id(), grandchild.Id()};
    Steps(1);

    parent.Destroy();
    moved.SetParent(elsewhere);
    // An OnDestroy fired straight from Destroy would be wiped here, leaving the final count at
    // zero instead of one.
    journal.clear();
    for (eng::ObjectId id : doomed) EXPECT_NE(world.Resolve(id), nullptr) << "gone before the frame ran";
    EXPECT_TRUE(moved.IsDestroyPending());

    // Still there for the whole of the frame that follows.
    std::vector<bool> seenDuringFrame;
    auto& watcher = world.CreateObject("Watcher").AddComponent<kit::Scripted>();
    watcher.onUpdate = [&](kit::Scripted&) {
        for (eng::ObjectId id : doomed) seenDuringFrame.push_back(world.Resolve(id) != nullptr);
    };
    Steps(1);

    // Comparing whole vectors covers the length too: had the watcher never run, an empty list
    // would not equal the four expected true values.
    EXPECT_EQ(seenDuringFrame, std::vector<bool>(doomed.size(), true));
    for (eng::ObjectId id : doomed) EXPECT_EQ(world.Resolve(id), nullptr);
    EXPECT_EQ(elsewhere.ChildCount(), 0u);
    for (const char* name : {"Parent", "Stays", "Moved", "Grandchild"}) {
        EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string(name) + ".OnDestroy"), 1) << name;
    }
}

// Notes, as it is destroyed, whether its object's first child is still there to observe.
class ChildWatcher : public eng::Component {
public:
    // Holds a reference to the caller's vector, which has to outlive the component: a watcher
    // still alive when the test body returns would write to a dead local from its destructor.
    explicit ChildWatcher(std::vector<bool>& sawChild) : sawChild(sawChild) {}
    ~ChildWatcher() override {
        sawChild.push_back(GetObject().ChildCount() > 0 && GetObject().Child(0)->Name() == "Child");
    }

private:
    std::vector<bool>& sawChild;
};

// A component may observe its object's children until it is gone: components go first, on an
// object destroyed alone and on the scene root a scene load empties.
TEST_F(Destroying, ComponentsGoBeforeTheChildrenTheyMayObserve) {
    std::vector<bool> sawChild;
    eng::Object& parent = world.CreateObject("Parent");
    parent.CreateChild("Child");
    parent.AddComponent<ChildWatcher>(sawChild);
    Steps(1);
    parent.Destroy();
    Steps(1);

    // Parent has to be gone by now: the watcher looks at the first child alone, and a leftover
    // Parent would hold that place on the scene root.
    world.SceneRoot().CreateChild("Child");
    world.SceneRoot().AddComponent<ChildWatcher>(sawChild);
    world.GetScenes().Register("Next", [](eng::World&, eng::Object&) {});
    world.GetScenes().Load("Next");
    Steps(1);
    EXPECT_EQ(sawChild, (std::vector<bool>{true, true}));
}

// An id carries more than its slot index: both ids here share one index, yet Resolve gives null
// for the older. Code can therefore keep an id past its object's life and test the result, which a
// reference does not allow.
TEST_F(Destroying, AStaleIdNeverNamesTheObjectThatReusesItsSlot) {
    const eng::ObjectId stale = world.CreateObject("Old").Id();
    world.Resolve(stale)->Destroy();
    // The slot stays taken until the destroy is carried out, so this frame has to run before "New"
    // is created.
    Steps(1);
    const eng::ObjectId reused = world.CreateObject("New").Id();
    // Stops the test on failure, because with a different slot the checks below would pass without
    // any reuse having taken place.
    ASSERT_EQ(reused.index, stale.index) << "the freed slot is taken again";
    EXPECT_EQ(world.Resolve(stale), nullptr);
    EXPECT_NE(world.Resolve(reused), nullptr);
}

// ---- active in hierarchy ----

struct ActivityCase {
    const char* name;
    // Builds Parent(probe "P") > Child(probe "C") plus an inactive, probe-less "Other" root, then acts.
    std::function<void(eng::Object& parent, eng::Object& child, eng::Object& other)> prepare;
    std::function<void(eng::Object& parent, eng::Object& child, eng::Object& other)> act;
    Journal expected;
};

class Activity : public kit::WorldTest, public testing::WithParamInterface<ActivityCase> {};

TEST_P(Activity, FiresEnableAndDisableOncePerFlip) {
    const ActivityCase& c = GetParam();
    eng::Object& parent = world.CreateObject("Parent");
    eng::Object& child = parent.CreateChild("Child");
    eng::Object& other = world.CreateObject("Other");
    other.SetActive(false);
    parent.AddComponent<Probe>(journal, "P");
    child.AddComponent<Probe>(journal, "C");
    if (c.prepare) c.prepare(parent, child, other);
    // Drops the Awake and OnEnable entries from adding the probes and whatever `prepare` caused,
    // so `expected` lists the effect of `act` alone. No frame is stepped afterwards, so the hooks
    // must fire inside the calls themselves.
    journal.clear();
    c.act(parent, child, other);
    EXPECT_EQ(journal, c.expected);
}

// A probe reacts when its effective state flips, and that state needs the component enabled, its
// object active and its ancestors active. Changing one of these while another is off stays silent.
// The parent is notified before the child, both going off and coming on.
INSTANTIATE_TEST_SUITE_P(
    Flips, Activity,
    testing::Values(ActivityCase{"ParentToggledWithInactiveChild",
                                 [](eng::Object&, eng::Object& child, eng::Object&) { child.SetActive(false); },
                                 [](eng::Object& parent, eng::Object&, eng::Object&) {
                                     parent.SetActive(false);
                                     // Setting the same value again is no flip, so these four
                                     // calls leave two entries.
                                     parent.SetActive(false);
                                     parent.SetActive(true);
                                     parent.SetActive(true);
                                 },
                                 {"P.OnDisable", "P.OnEnable"}},
                    ActivityCase{"ParentToggledWithActiveChild",
                                 {},
                                 [](eng::Object& parent, eng::Object&, eng::Object&) {
                                     parent.SetActive(false);
                                     parent.SetActive(true);
                                 },
                                 {"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}},
                    ActivityCase{"ChildToggledUnderInactiveParent",
                                 [](eng::Object& parent, eng::Object&, eng::Object&) { parent.SetActive(false); },
                                 [](eng::Object& parent, eng::Object& child, eng::Object&) {
                                     // Parent already keeps the child inactive, so its own flag
                                     // goes off and on without an entry. The visible flip comes
                                     // when Parent wakes and takes the child along.
                                     child.SetActive(false);
                                     child.SetActive(true);
                                     parent.SetActive(true);
                                 },
                                 {"P.OnEnable", "C.OnEnable"}},
                    ActivityCase{"ReparentedUnderInactiveParentAndBack",
                                 {},
                                 [](eng::Object& parent, eng::Object& child, eng::Object& other) {
                                     child.SetParent(other);
                                     child.SetParent(parent);
                                 },
                                 {"C.OnDisable", "C.OnEnable"}},
                    ActivityCase{"ReparentedUnderInactiveParentThatWakes",
                                 {},
                                 [](eng::Object&, eng::Object& child, eng::Object& other) {
                                     child.SetParent(other);
                                     other.SetActive(true);
                                 },
                                 {"C.OnDisable", "C.OnEnable"}},
                    ActivityCase{"DisabledComponentStaysQuietThroughFlips",
                                 [](eng::Object&, eng::Object& child, eng::Object&) {
                                     // Any entry this makes falls before the journal is cleared,
                                     // so the expected list holds no C.OnDisable.
                                     child.GetComponent<Probe>()->SetEnabled(false);
                                 },
                                 [](eng::Object& parent, eng::Object& child, eng::Object&) {
                                     parent.SetActive(false);
                                     parent.SetActive(true);
                                     child.GetComponent<Probe>()->SetEnabled(true);
                                 },
                                 {"P.OnDisable", "P.OnEnable", "C.OnEnable"}}),
    [](const auto& info) { return std::string(info.param.name); });

class Lifecycle : public kit::WorldTest {};

// The child's own flag is on, yet its inactive parent holds back its Awake too. Waking the parent
// runs Awake and OnEnable inside SetActive, one pair per object from the top down; Start waits for
// the next frame, where both starts precede the first update.
TEST_F(Lifecycle, AwakeWaitsForFirstActivation) {
    eng::Object& inactive = world.CreateObject("Inactive");
    inactive.SetActive(false);
    inactive.AddComponent<Probe>(journal, "I");
    eng::Object& underInactive = inactive.CreateChild("UnderInactive");
    underInactive.AddComponent<Probe>(journal, "U");
    Steps(2);
    EXPECT_TRUE(journal.empty()) << "no hook before the object is first active";

    inactive.SetActive(true);
    EXPECT_EQ(journal, (Journal{"I.Awake", "I.OnEnable", "U.Awake", "U.OnEnable"}));
    journal.clear();
    Steps(1);
    EXPECT_EQ(journal, (Journal{"I.Start", "U.Start", "I.Update", "U.Update"}));
}

// Order follows the moment a component was added, across objects: b1, a1, c1, b2. A walk of the
// tree would give a1, c1, b1, b2, and going object by object would put b2 next to b1.
TEST_F(Lifecycle, PhasesRunInCreationOrderNotTreeOrder) {
    eng::Object& a = world.CreateObject("A");
    eng::Object& b = world.CreateObject("B");
    b.AddComponent<Probe>(journal, "b1");
    a.AddComponent<Probe>(journal, "a1");
    a.CreateChild("AC").AddComponent<Probe>(journal, "c1");
    b.AddComponent<Probe>(journal, "b2");
    EXPECT_EQ(journal, (Journal{"b1.Awake", "b1.OnEnable", "a1.Awake", "a1.OnEnable", "c1.Awake", "c1.OnEnable",
                                "b2.Awake", "b2.OnEnable"}));
    journal.clear();
    Steps(1);
    EXPECT_EQ(journal, (Journal{"b1.Start", "a1.Start", "c1.Start", "b2.Start", "b1.Update", "a1.Update", "c1.Update",
                                "b2.Update"}));
}

// An update that switches other objects on or off: those later in creation order follow at once,
// those already passed wait for the next frame, and an object never active starts a frame later.
TEST_F(Lifecycle, ActivityChangedDuringUpdatesKeepsCreationOrder) {
    // The components are added in the order E, D, L, N, so when D's update changes the others, E
    // has had its turn in that frame and L has not.
    eng::Object& early = world.CreateObject("E");
    early.AddComponent<Probe>(journal, "E");
    auto& driver = world.CreateObject("D").AddComponent<kit::Scripted>();
    eng::Object& late = world.CreateObject("L");
    late.AddComponent<Probe>(journal, "L");
    eng::Object& never = world.CreateObject("N");
    never.SetActive(false);
    never.AddComponent<Probe>(journal, "N");
    driver.onUpdate = [&](kit::Scripted&) {
        journal.push_back("D.Update");
        // E's turn is over, so it is enabled now but updates again in frame 3. L loses its update
        // of this frame. N wakes, but it needs its Start before an update, and starts run ahead of
        // the updates, so it waits for frame 3.
        if (Frame() == 2) {
            early.SetActive(true);
            late.SetActive(false);
            never.SetActive(true);
        }
        // L's turn is still to come, so L.OnEnable and L.Update land in the same frame, both
        // behind D.Update.
        if (Frame() == 3) late.SetActive(true);
    };
    Steps(1);
    // E and L had their Start in frame 1, which is why neither shows another when switched on
    // again.
    early.SetActive(false);
    journal.clear();

    Steps(1);
    EXPECT_EQ(journal, (Journal{"D.Update", "E.OnEnable", "L.OnDisable", "N.Awake", "N.OnEnable"}));
    journal.clear();
    Steps(1);
    EXPECT_EQ(journal, (Journal{"N.Start", "E.Update", "D.Update", "L.OnEnable", "L.Update", "N.Update"}));
}

// AddComponent wakes the probe at once, even from inside an update, but the starts of that frame
// are already over. Start and the first Update therefore both fall in frame 2.
TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    eng::Object& o = world.CreateObject("O");
    auto& spawner = o.AddComponent<kit::Scripted>();
    spawner.onUpdate = [&](kit::Scripted& self) {
        // Limits the spawner to one probe; without the check, frame 2 would add another and its
        // entries would join the journal.
        if (self.Time().frameCount == 1) self.GetObject().AddComponent<Probe>(journal, "late");
    };
    Steps(1);
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    journal.clear();
    Steps(1);
    EXPECT_EQ(journal, (Journal{"late.Start", "late.Update"}));
}

}  // namespace
