/*
 * Holds key and button edges for one frame; BeginFrame must precede the backend's reports, or it
 * wipes them.
 */
#include "engine/Input.h"

#include <algorithm>

namespace eng {

bool Input::GetKeyDown(Key key) const { return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end(); }

bool Input::TakeKeyDown(Key key) {
    // Drops every queued copy of the key, not just the first.
    const auto end = std::remove(keysDown.begin(), keysDown.end(), key);
    const bool wasDown = end != keysDown.end();
    keysDown.erase(end, keysDown.end());
    return wasDown;
}

void Input::BeginFrame() {
    // `held` stays: it is a state, not an edge.
    std::fill(std::begin(pressed), std::end(pressed), false);
    std::fill(std::begin(released), std::end(released), false);
    keysDown.clear();
    mouseWheel = 0;
}

void Input::SetMouseButton(int button, bool isHeld, bool wasPressed, bool wasReleased) {
    if (!Valid(button)) return;
    held[button] = isHeld;
    // Or-ing keeps a press when a second call in the frame reports only the release.
    pressed[button] = pressed[button] || wasPressed;
    released[button] = released[button] || wasReleased;
}

int Input::TakeVibrateRequests() {
    const int n = vibrateRequests;
    vibrateRequests = 0;
    return n;
}

}  // namespace eng
