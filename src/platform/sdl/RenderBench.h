#pragma once
// Measures the window's rendering: time to the first frame, then the spread of frame times over a
// few hundred unpaced frames in a 540 x 960 window on SDL's software renderer, beside the first
// frame of a bare SDL window for comparison. The bare window is opened first, in a child process,
// so it meets SDL, its libraries and the display server as fresh as the game's window does.
#include <functional>
#include <string>

#include "engine/World.h"

namespace sdl {

class RenderBench {
public:
    static constexpr int FRAMES = 300;
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;

    struct Report {
        std::string scene;
        std::string renderer;
        int frames = 0;
        double windowMs = 0;
        double worldMs = 0;
        double firstFrameMs = 0;
        double medianMs = 0;
        double p95Ms = 0;
        double bareFirstFrameMs = 0;
    };

    // setup fills the new world and names what it built. Throws PlatformError without a display.
    static Report Run(eng::WorldOptions worldOptions, const std::function<std::string(eng::World&)>& setup);
    // SDL alone: a window and a software renderer, cleared and presented once.
    static double BareWindowFirstFrameMs();
    // The same, measured in a child process; throws PlatformError when it cannot be measured.
    static double BareWindowInChildMs();
    static std::string Describe(const Report& report);
};

}  // namespace sdl
