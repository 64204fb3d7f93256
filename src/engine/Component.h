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

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *owner; }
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
