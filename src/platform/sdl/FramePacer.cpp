#include "platform/sdl/FramePacer.h"

#include <algorithm>

namespace sdl {

namespace {

constexpr double SPIN_SECONDS = 0.002;  // SDL_Delay overshoots; the last stretch is waited out by polling

}  // namespace

FramePacer::FramePacer()
    : frequency(static_cast<double>(SDL_GetPerformanceFrequency())), start(SDL_GetPerformanceCounter()) {}

double FramePacer::Now() const { return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency; }

float FramePacer::Tick() {
    const double now = Now();
    const double delta = lastTick < 0.0 ? FIRST_DELTA : now - lastTick;
    lastTick = now;
    return static_cast<float>(std::clamp(delta, 0.0, static_cast<double>(MAX_DELTA)));
}

void FramePacer::Wait(int framesPerSecond) {
    if (framesPerSecond <= 0) return;
    const double period = 1.0 / framesPerSecond;
    const double now = Now();
    // Deadlines advance by whole periods so the rate holds on average; after a stall, start afresh.
    deadline = now - deadline > period ? now : deadline + period;
    for (double left = deadline - Now(); left > 0; left = deadline - Now()) {
        if (left > SPIN_SECONDS) SDL_Delay(static_cast<Uint32>((left - SPIN_SECONDS) * 1000.0));
    }
}

}  // namespace sdl
