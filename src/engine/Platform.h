#pragma once
// What a backend gives the main loop: input for the next frame, the frame's time step, and the
// picture and sound of the frame. The headless and the window backends both implement it.
#include "engine/AudioBackend.h"

namespace eng {

class Input;
class World;

class Platform {
public:
    virtual ~Platform() = default;
    // Gathers input for the next frame; false when the player asked to quit.
    virtual bool BeginFrame(Input& input) = 0;
    // Seconds the next frame covers (0 while the game is paused, e.g. the window lost focus).
    virtual float FrameDelta() = 0;
    // Draws and presents the frame, then waits for the next one as the frame rate asks.
    virtual void EndFrame(World& world) = 0;
    virtual AudioBackend& Audio() = 0;
};

}  // namespace eng
