#pragma once
// The runtime of one game: the object tree with its scene and kept-across-loads roots, the
// component lifecycle, and the services every component reaches through its object. Step runs one
// frame in the fixed order: starts, UI events, updates, timers and delayed calls, frame streams,
// routines, tweens, then destroys and scene loads. A paused subtree (PauseScope) sits out the
// updates, timers, delayed calls, frame streams, routines and tweens.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/DrawList.h"
#include "engine/FrameTime.h"
#include "engine/Input.h"
#include "engine/Invoker.h"
#include "engine/ObjectId.h"
#include "engine/OrderedComponents.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Routines.h"
#include "engine/Scenes.h"
#include "engine/Streams.h"
#include "engine/Tweens.h"
#include "engine/UiEvents.h"

namespace eng {

class Camera;
class Component;
class Object;
class WebClient;

struct WorldOptions {
    std::filesystem::path assetDir;   // empty: an empty catalogue
    std::filesystem::path prefsFile;  // empty: an in-memory store
    std::uint64_t seed = 1;
    AudioBackend* audio = nullptr;  // null: silent
    WebClient* web = nullptr;       // null: URLs cannot be read
};

class World {
public:
    explicit World(const WorldOptions& options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- objects ----
    Object& SceneRoot() { return *sceneRoot; }
    Object& PersistentRoot() { return *persistentRoot; }
    Object& CreateObject(std::string name);  // under the scene root
    Object* Resolve(ObjectId id) const {
        if (id.index >= slots.size() || id.generation == 0) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    // Moves a top-level object under the kept root so it survives scene loads.
    void DontDestroyOnLoad(Object& object);
    Camera* MainCamera();
    // Whether the object is held still by a PauseScope now; costs nothing while none is held.
    bool IsPaused(const Object& object) const { return pauseHolds != 0 && PausedInHierarchy(object); }
    bool IsPaused(ObjectId id) const;

    // ---- the frame ----
    void Step(float dt);
    std::size_t LiveComponentCount() const;

    // ---- services ----
    Input& GetInput() { return input; }
    const FrameTime& Time() const { return time; }
    void SetTargetFrameRate(int fps) { time.targetFrameRate = fps; }
    Random& Rng() { return random; }
    Streams& GetStreams() { return streams; }
    Invoker& GetInvoker() { return invoker; }
    Routines& GetRoutines() { return routines; }
    Tweens& GetTweens() { return tweens; }
    Resources& GetResources() { return resources; }
    Prefs& GetPrefs() { return *prefs; }
    AudioBackend& Audio() { return *audio; }
    WebClient* Web() const { return web; }
    UiEvents& GetUiEvents() { return uiEvents; }
    DrawList& GetDrawList() { return drawList; }
    Scenes& GetScenes() { return scenes; }
    void LoadScene(std::string_view name) { scenes.Load(name); }

    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

private:
    friend class Object;
    friend class Component;
    friend class PauseScope;
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    ObjectId Register(Object& object);
    void Unregister(ObjectId id);
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    // Files the component in the start and update phases it is due in now.
    void Reschedule(Component& component);
    void QueueDestroy(Object& object);
    void DestroyNow(Object& object);
    void ApplyDestroys();
    void ApplySceneLoad();
    void CompactComponents();
    void HoldPause(Object& root);
    void ReleasePause(ObjectId root);
    static bool PausedInHierarchy(const Object& object);

    // Services first, so they outlive the objects whose subscriptions point into them.
    FrameTime time;
    Input input;
    Random random;
    SilentAudio silence;
    AudioBackend* audio;
    WebClient* web;
    Resources resources;
    std::unique_ptr<Prefs> prefs;
    Scenes scenes;
    Streams streams{*this};
    Invoker invoker{*this};
    Routines routines{*this};
    Tweens tweens{*this};
    UiEvents uiEvents{*this};
    DrawList drawList{*this};

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Component*> components;  // creation order; null where one was destroyed
    OrderedComponents dueToStart;        // awoken, active, not started
    OrderedComponents dueToUpdate;       // started, active, not destroyed
    std::uint64_t nextComponentIndex = 1;
    std::vector<ObjectId> pendingDestroys;
    int pauseHolds = 0;  // live PauseScopes, whether or not their objects still exist
    bool quitRequested = false;
    bool tearingDown = false;

    std::unique_ptr<Object> sceneRoot;
    std::unique_ptr<Object> persistentRoot;
};

}  // namespace eng
