#pragma once
// Holds an object and its subtree still for as long as the scope lives: the world gives the
// subtree's components no Update and its frame subscribers no call, and its timers, delayed calls,
// routines and tweens wait. The time they wait does not count, so each resumes where it stopped
// instead of catching up. Starts, UI events and sound go on: a screen that pauses what is under it
// also covers it.
//
// An object that runs while paused (Object::SetRunsWhilePaused) keeps running with its own
// subtree, so the screen that took the pause can live inside what it pauses. Scopes nest: an
// object stays paused while any scope holds it or an ancestor. A scope may outlive the object it
// holds, not the world.
#include "engine/ObjectId.h"

namespace eng {

class Object;
class World;

class [[nodiscard]] PauseScope {
public:
    PauseScope() = default;
    explicit PauseScope(Object& root);
    PauseScope(PauseScope&& other) noexcept;
    PauseScope& operator=(PauseScope&& other) noexcept;
    PauseScope(const PauseScope&) = delete;
    PauseScope& operator=(const PauseScope&) = delete;
    ~PauseScope() { Release(); }

    // Lets the subtree run again from where it stopped; a second call does nothing.
    void Release();
    bool Holds() const { return world != nullptr; }

private:
    World* world = nullptr;
    ObjectId root;
};

}  // namespace eng
