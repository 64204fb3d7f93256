#pragma once
// A desktop has no vibration motor, so a vibration request shakes the picture for a moment.
#include "engine/Vector.h"

namespace sdl {

class ViewShake {
public:
    static constexpr float DURATION = 0.25f;   // seconds
    static constexpr float AMPLITUDE = 14.0f;  // logical pixels at the start, fading to nothing

    void Start() { elapsed = 0.0f; }
    void Advance(float seconds) { elapsed += seconds; }
    bool Active() const { return elapsed < DURATION; }
    // How far the view is pushed now (x right, y up).
    eng::Vec2 Offset() const;

private:
    float elapsed = DURATION;
};

}  // namespace sdl
