#pragma once
// The window's clock: measures each frame and holds the loop to the world's frame rate. With
// vsync the present has usually waited already, and the pacer then sleeps for nothing.
#include <SDL.h>

namespace sdl {

class FramePacer {
public:
    // A longer gap (the window dragged, a debugger stop) counts as this much game time.
    static constexpr float MAX_DELTA = 0.1f;

    FramePacer();

    // Seconds since the previous call, at most MAX_DELTA.
    float Tick();
    // Sleeps until the next frame at this rate is due; a rate of 0 or less waits for nothing.
    void Wait(int framesPerSecond);

private:
    double Now() const;

    double frequency;
    Uint64 start;
    double lastTick = 0.0;
    double deadline = 0.0;
};

}  // namespace sdl
