#include "engine/World.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace eng {

World::World(const WorldOptions& options)
    : random(options.seed),
      audio(options.audio ? options.audio : &silence),
      web(options.web),
      resources(options.assetDir.empty() ? Resources() : Resources(options.assetDir)),
      prefs(options.prefsFile.empty() ? std::make_unique<Prefs>() : std::make_unique<Prefs>(options.prefsFile)) {
    sceneRoot = std::make_unique<Object>(*this, "Scene");
    persistentRoot = std::make_unique<Object>(*this, "DontDestroyOnLoad");
}

World::~World() {
    tearingDown = true;
    // Routines and callbacks hold pointers into objects: end them before any object goes.
    routines.Clear();
    tweens.Clear();
    streams.Clear();
    invoker.Clear();
    DestroyNow(*sceneRoot);
    DestroyNow(*persistentRoot);
    sceneRoot.reset();
    persistentRoot.reset();
}

// ---- objects ----

ObjectId World::Register(Object& object) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    Slot& s = slots[index];
    s.object = &object;
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    return {index, s.generation};
}

void World::Unregister(ObjectId id) {
    if (id.index >= slots.size()) return;
    Slot& s = slots[id.index];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    freeSlots.push_back(id.index);
}

Object& World::CreateObject(std::string name) { return sceneRoot->CreateChild(std::move(name)); }

void World::DontDestroyOnLoad(Object& object) {
    if (object.Parent() == persistentRoot.get()) return;
    object.SetParent(*persistentRoot, true);
}

Camera* World::MainCamera() {
    if (Camera* c = sceneRoot->GetComponentInChildren<Camera>()) return c;
    return persistentRoot->GetComponentInChildren<Camera>();
}

// ---- pause ----

void World::HoldPause(Object& root) {
    ++pauseHolds;
    ++root.pauseHolds;
}

void World::ReleasePause(ObjectId root) {
    --pauseHolds;
    if (Object* o = Resolve(root)) --o->pauseHolds;
}

bool World::PausedInHierarchy(const Object& object) { return object.IsPaused(); }

bool World::IsPaused(ObjectId id) const {
    if (pauseHolds == 0) return false;
    const Object* o = Resolve(id);
    return o && o->IsPaused();
}

void World::RegisterComponent(Component& component) {
    component.creationIndex = nextComponentIndex++;
    components.push_back(&component);
}

void World::Reschedule(Component& component) {
    const bool live = !component.destroyed && component.IsActiveAndEnabled();
    dueToStart.Set(component, live && component.awoken && !component.started);
    dueToUpdate.Set(component, live && component.started);
}

void World::UnregisterComponent(Component& component) {
    dueToStart.Set(component, false);
    dueToUpdate.Set(component, false);
    // Components are appended in creation order, so the list stays sorted by index.
    auto it =
        std::lower_bound(components.begin(), components.end(), component.creationIndex,
                         [](const Component* c, std::uint64_t index) { return c ? c->creationIndex < index : true; });
    for (; it != components.end(); ++it) {
        if (*it == &component) {
            *it = nullptr;
            return;
        }
    }
    std::replace(components.begin(), components.end(), &component, static_cast<Component*>(nullptr));
}

std::size_t World::LiveComponentCount() const {
    return static_cast<std::size_t>(std::count_if(components.begin(), components.end(), [](auto* c) { return c; }));
}

void World::QueueDestroy(Object& object) {
    // Mark the subtree as it is now, so a child moved away before the end of the frame still goes.
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!o->destroyPending) {
            o->destroyPending = true;
            pendingDestroys.push_back(o->Id());
        }
        for (auto& child : o->children) stack.push_back(child.get());
    }
}

void World::DestroyNow(Object& object) {
    std::vector<Object*> subtree{&object};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (auto& child : subtree[i]->children) subtree.push_back(child.get());
    }
    std::vector<ObjectId> ids;
    ids.reserve(subtree.size());
    for (Object* o : subtree) ids.push_back(o->Id());
    // Hooks may destroy or move other objects, so each object is looked up again before use.
    for (ObjectId id : ids) {
        Object* o = Resolve(id);
        if (!o) continue;
        for (std::size_t c = 0; c < o->components.size(); ++c) o->components[c]->RunDestroy();
    }
    // A routine's frame refers to its owner's components: end it (its scope guards run) while they exist.
    for (ObjectId id : ids) {
        if (Object* o = Resolve(id)) routines.StopAll(*o);
    }
    Object* root = Resolve(ids.front());
    if (!root) return;
    if (root == sceneRoot.get() || root == persistentRoot.get()) {
        // In the order of ~Object: components may observe children, never the other way round.
        root->ClearComponents();
        root->children.clear();
        return;
    }
    std::unique_ptr<Object> owned = root->DetachFromParent();
    owned.reset();
}

void World::ApplyDestroys() {
    while (!pendingDestroys.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(pendingDestroys);
        for (ObjectId id : batch) {
            if (Object* o = Resolve(id)) DestroyNow(*o);
        }
    }
}

void World::ApplySceneLoad() {
    std::optional<std::string> name = scenes.TakePending();
    if (!name) return;
    const Scenes::Builder* builder = scenes.Find(*name);
    if (!builder) return;
    DestroyNow(*sceneRoot);
    ApplyDestroys();
    scenes.current = *name;
    Log::Info("scene loaded: " + *name);
    (*builder)(*this, *sceneRoot);
}

void World::CompactComponents() { std::erase(components, nullptr); }

// ---- the frame ----

void World::Step(float dt) {
    time.Advance(dt);

    // Components created from here on wait for the next frame, in both phases.
    const std::uint64_t startLimit = nextComponentIndex;
    dueToStart.Walk(startLimit, [](Component& c) { c.RunStart(); });

    uiEvents.Process();

    const std::uint64_t updateLimit = nextComponentIndex;
    dueToUpdate.Walk(updateLimit, [this](Component& c) {
        if (!IsPaused(c.GetObject())) c.RunUpdate();
    });

    // Timers run before the frame subscribers: a zero-second timer set by a subscriber then runs
    // ahead of that subscriber's next call, so per-frame logic cannot keep postponing it forever.
    streams.RunDueTimers();
    invoker.RunDue();
    streams.RunFrameSubscribers();
    routines.RunStep();
    tweens.Step(dt);
    prefs->Tick(time.time);

    ApplyDestroys();
    routines.SweepDeadOwners();
    ApplySceneLoad();
    CompactComponents();
    drawList.StepEnded();
}

}  // namespace eng
