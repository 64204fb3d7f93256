#pragma once
// The window's clock: measures each frame and holds the loop to the world's frame rate. With
// vsync the present has usually waited already, and the pacer then sleeps for nothing.
#include <SDL.h>

namespace sdl {

class FramePacer {
public:
    // A longer gap (the window dragged, a debugger stop) counts as this much game time.
    static constexpr float MAX_DELTA = 0.1f;
    // The first frame has no previous one to measure from (and start-up is no game time).
    static constexpr float FIRST_DELTA = 1.0f / 60.0f;

    FramePacer();

    // Seconds since the previous call, at most MAX_DELTA; FIRST_DELTA on the first call.
    float Tick();
    // Sleeps until the next frame at this rate is due; a rate of 0 or less waits for nothing.
    void Wait(int framesPerSecond);

private:
    double Now() const;

    double frequency;
    Uint64 start;
    double lastTick = -1.0;  // no tick yet
    double deadline = 0.0;
};

}  // namespace sdl
