/*
 * Drives a platform and a world frame by frame: input is gathered before the quit check, and a
 * quit seen there ends the loop without stepping or counting that frame.
 */
#include "engine/MainLoop.h"

#include "engine/Platform.h"
#include "engine/World.h"

namespace eng {

void MainLoop::RunOneFrame(Platform& platform, World& world) {
    world.Step(platform.FrameDelta());
    platform.EndFrame(world);
}

long long MainLoop::RunFrames(Platform& platform, World& world, long long maxFrames) {
    long long frames = 0;
    while (maxFrames < 0 || frames < maxFrames) {
        if (!platform.BeginFrame(world.GetInput()) || world.QuitRequested()) break;
        RunOneFrame(platform, world);
        ++frames;
    }
    return frames;
}

}  // namespace eng
