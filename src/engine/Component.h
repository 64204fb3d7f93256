#pragma once
// Behaviour attached to an object. The engine calls the lifecycle in creation order within each
// phase; subclasses override the protected hooks and never need to chain to a base.
#include <cstdint>
#include <functional>

#include "engine/Routines.h"
#include "engine/Streams.h"

namespace eng {

class Input;
class Object;
class Random;
class RectTransform;
class Tweens;
class World;
struct FrameTime;

// The engine's own widget kinds, which the draw order and the ray cast ask every object for each
// frame: an object keeps its first component of each kind, so asking costs an index, not a cast
// per component.
enum class EngineKind : std::uint8_t { Graphic, Image, Text, Canvas, CanvasGroup, Button, Slider, Camera, Count };
using KindSet = std::uint16_t;
constexpr KindSet KindBit(EngineKind kind) { return static_cast<KindSet>(1u << static_cast<unsigned>(kind)); }

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *owner; }
    // The engine kinds this component is (an Image is a Graphic too); game components are none.
    virtual KindSet Kinds() const { return 0; }
    RectTransform& Transform() const;
    World& GetWorld() const;

    // A disabled component gets no Update; OnDisable/OnEnable follow the flag.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started; }
    std::uint64_t CreationIndex() const { return creationIndex; }

    // ---- the world's services, bound to this component's object ----
    const FrameTime& Time() const;
    Input& GetInput() const;
    Random& Rng() const;
    Tweens& Tween() const;
    FrameStream EveryUpdate() const;
    Subscription Timer(float seconds, std::function<void()> fn) const;
    RoutineId StartRoutine(Task<> task) const;
    void StopRoutine(RoutineId id) const;
    void Invoke(std::function<void()> fn, float seconds) const;
    void CancelInvokes() const;
    bool IsInvoking() const;

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class World;

    // Driven by Object and World; each runs its hook at most once per transition.
    void RunAwake();
    void RunStart();
    void RunUpdate() { Update(); }
    void SyncEnabledState();
    void RunDestroy();

    Object* owner = nullptr;
    std::uint64_t creationIndex = 0;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledFired = false;
    bool destroyed = false;
};

}  // namespace eng
