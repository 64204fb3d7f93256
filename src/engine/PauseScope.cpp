/*
 * Takes a pause hold on construction and gives it back once; a move hands over the world pointer,
 * which is null in a scope that holds nothing.
 */
#include "engine/PauseScope.h"

#include <utility>

#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

PauseScope::PauseScope(Object& object) : world(&object.GetWorld()), root(object.Id()) { world->HoldPause(object); }

PauseScope::PauseScope(PauseScope&& other) noexcept
    : world(std::exchange(other.world, nullptr)), root(std::exchange(other.root, {})) {}

PauseScope& PauseScope::operator=(PauseScope&& other) noexcept {
    if (this != &other) {
        // The hold already owned goes back first, or it would never be released.
        Release();
        world = std::exchange(other.world, nullptr);
        root = std::exchange(other.root, {});
    }
    return *this;
}

void PauseScope::Release() {
    if (!world) return;
    std::exchange(world, nullptr)->ReleasePause(root);
    root = {};
}

}  // namespace eng
