#pragma once
// The loop every backend shares: input, one world step, the frame's picture and sound.
namespace eng {
class Platform;
class World;
}  // namespace eng

class MainLoop {
public:
    // Runs until the platform or the world asks to quit, or after maxFrames (negative: no limit).
    static long long RunFrames(eng::Platform& platform, eng::World& world, long long maxFrames);
    static void RunOneFrame(eng::Platform& platform, eng::World& world);
};
