/*
 * Drives a world through a platform frame by frame, asking for input and checking for a quit
 * before the step, so a frame refused there is not counted.
 */
#include "app/MainLoop.h"

#include "engine/Platform.h"
#include "engine/World.h"

void MainLoop::RunOneFrame(eng::Platform& platform, eng::World& world) {
    world.Step(platform.FrameDelta());
    platform.EndFrame(world);
}

long long MainLoop::RunFrames(eng::Platform& platform, eng::World& world, long long maxFrames) {
    long long frames = 0;
    while (maxFrames < 0 || frames < maxFrames) {
        if (!platform.BeginFrame(world.GetInput()) || world.QuitRequested()) break;
        RunOneFrame(platform, world);
        ++frames;
    }
    return frames;
}
