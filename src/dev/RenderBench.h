#pragma once
// Measures the window's rendering: time to the first frame, then the spread of frame times over a
// few hundred unpaced frames (540 x 960 and the automatic renderer unless told otherwise), beside
// the first frame of a bare SDL window for comparison, and the process's peak memory. The bare
// window is opened first, in a child process, so it meets SDL, its libraries and the display
// server as fresh as the game's window does. While it measures, the bench can stand still, rub the
// ice with two fingers, or rub and clear one level after another (a long run's memory).
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SpriteCache.h"

namespace sdl {

class RenderBench {
public:
    static constexpr int FRAMES = 300;
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;

    enum class Play { Idle, Rub, Levels };
    // Game seconds between two level clears: the clear and the next block sliding in take 1.25.
    static constexpr float SECONDS_PER_LEVEL = 1.6f;
    static constexpr int MAX_LEVEL_FRAMES = 60000;  // a bound for a run that clears levels

    struct Settings {
        int width = WIDTH;
        int height = HEIGHT;
        RendererChoice::Mode renderer = RendererChoice::Mode::Auto;
        std::size_t textureBudgetBytes = SpriteCache::DEFAULT_BUDGET_BYTES;
        Play play = Play::Idle;
        int frames = FRAMES;
        // Describes the world at the end of the run (the level reached), for the report.
        std::function<std::string(eng::World&)> describe;
        // Ends the run early once true (the last level reached).
        std::function<bool(eng::World&)> finished;
        // The game's own start, run first as a program of its own (arguments included) that tells
        // when it entered App and showed its first frame; the second of two starts is measured.
        // Empty to skip.
        std::vector<std::string> startCommand;
        // What the run failed to do that its figures depend on (its rubbing dealt no damage), or empty.
        std::function<std::string(eng::World&)> problem;
    };

    struct Report {
        std::string scene;
        std::string renderer;
        std::string end;      // what describe said
        std::string problem;  // what problem said: the figures do not measure what they claim
        int width = 0;
        int height = 0;
        int frames = 0;
        double peakRssMb = 0;
        double textureMb = 0;  // decoded pictures held at the end
        double peakTextureMb = 0;
        std::uint64_t trims = 0;  // frames that gave freed pixels back to the system
        double trimMs = 0;
        double windowMs = 0;            // fonts, then the display, the window and the renderer
        std::size_t aheadPictures = 0;  // decoding while the window opened
        double worldMs = 0;
        double sceneMs = 0;  // building the first scene
        double firstDecodeMs = 0;
        std::uint64_t firstDecodes = 0;
        double firstFrameMs = 0;
        double medianMs = 0;
        double p95Ms = 0;
        double bareFirstFrameMs = 0;
        // From the exec of startCommand: to the game's own code (the shared libraries loaded) and
        // to its first present; negative when not measured.
        double execToAppMs = -1;
        double execToPresentMs = -1;
    };

    // setup fills the new world and names what it built. Throws PlatformError without a display.
    static Report Run(eng::WorldOptions worldOptions, const Settings& settings,
                      const std::function<std::string(eng::World&)>& setup);
    static std::optional<Play> PlayFromName(std::string_view name);
    // SDL alone: a window and a software renderer, cleared and presented once.
    static double BareWindowFirstFrameMs(int width = WIDTH, int height = HEIGHT);
    // The same, measured in a child process; throws PlatformError when it cannot be measured.
    static double BareWindowInChildMs(int width = WIDTH, int height = HEIGHT);
    // The environment variable naming the descriptor a started game writes its two times to.
    static constexpr const char* START_TIMES_FD = "ICERUB_START_TIMES_FD";
    // What a game started by the bench writes there: both times on the steady clock.
    static void WriteStartTimes(int fd, std::chrono::steady_clock::time_point app,
                                std::chrono::steady_clock::time_point present);
    static std::string Describe(const Report& report);
};

}  // namespace sdl
