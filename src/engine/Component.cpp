/*
 * Guards the lifecycle hooks with flags and passes service calls on to the world, reached through
 * the owner. Awake comes first; from then on SyncEnabledState weighs the flags and fires OnEnable
 * or OnDisable when the result changes, and RunDestroy closes the sequence. The steps also have
 * the world reschedule the component, so owner must be set before they run.
 */
#include "engine/Component.h"

#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

RectTransform& Component::Transform() const { return owner->Transform(); }
World& Component::GetWorld() const { return owner->GetWorld(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    SyncEnabledState();
}

bool Component::IsActiveAndEnabled() const { return enabled && owner && owner->ActiveInHierarchy(); }

void Component::RunAwake() {
    if (awoken || destroyed) return;
    // Set before the hook, so a call that comes back here from within Awake returns at once.
    awoken = true;
    GetWorld().Reschedule(*this);
    Awake();
}

void Component::RunStart() {
    if (started || destroyed) return;
    started = true;
    GetWorld().Reschedule(*this);
    Start();
}

void Component::SyncEnabledState() {
    // Every change of enabled or active-in-hierarchy passes here, so the phases stay current.
    GetWorld().Reschedule(*this);
    // Until Awake has run this stays false, even for an enabled component on an active object, so
    // OnEnable can't come first.
    const bool should = awoken && !destroyed && IsActiveAndEnabled();
    if (should == enabledFired) return;
    enabledFired = should;
    if (should) {
        OnEnable();
    } else {
        OnDisable();
    }
}

void Component::RunDestroy() {
    if (destroyed) return;
    // OnDisable is owed only if OnEnable fired. With the flag cleared first, a SetEnabled(false)
    // inside the hook finds nothing left to change.
    if (enabledFired) {
        enabledFired = false;
        OnDisable();
    }
    destroyed = true;
    GetWorld().Reschedule(*this);
    if (awoken) OnDestroy();
}

const FrameTime& Component::Time() const { return GetWorld().Time(); }
Input& Component::GetInput() const { return GetWorld().GetInput(); }
Random& Component::Rng() const { return GetWorld().Rng(); }
Tweens& Component::Tween() const { return GetWorld().GetTweens(); }
FrameStream Component::EveryUpdate() const { return GetWorld().GetStreams().EveryUpdate(*owner); }
Subscription Component::Timer(float seconds, std::function<void()> fn) const {
    return GetWorld().GetStreams().Timer(*owner, seconds, std::move(fn));
}
RoutineId Component::StartRoutine(Task<> task) const { return GetWorld().GetRoutines().Start(*owner, std::move(task)); }
void Component::StopRoutine(RoutineId id) const { GetWorld().GetRoutines().Stop(id); }
void Component::Invoke(std::function<void()> fn, float seconds) const {
    GetWorld().GetInvoker().Invoke(*this, std::move(fn), seconds);
}
void Component::CancelInvokes() const { GetWorld().GetInvoker().CancelInvokes(*this); }
bool Component::IsInvoking() const { return GetWorld().GetInvoker().IsInvoking(*this); }

}  // namespace eng
