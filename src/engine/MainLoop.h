#pragma once
// The loop every backend shares: input, one world step, the frame's picture and sound.
namespace eng {

class Platform;
class World;

class MainLoop {
public:
    // Runs until the platform or the world asks to quit, or after maxFrames (negative: no limit).
    static long long RunFrames(Platform& platform, World& world, long long maxFrames);
    static void RunOneFrame(Platform& platform, World& world);
};

}  // namespace eng
