/*
 * Times a world's first frame and then a run of unpaced frames, next to the first frame of an
 * empty SDL window. Run forks a child for the empty window, waits for the display to settle, then
 * builds platform, world and scene in turn, all timed from one start point. The child sends its
 * result back through a pipe as the raw bytes of one struct, so parent and child share no other
 * state. Describe turns the finished report into text.
 */
#include "platform/sdl/RenderBench.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <thread>
#include <vector>

#include "platform/sdl/PlatformError.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSubsystem.h"
#include "platform/sdl/SdlWindowPlatform.h"

namespace sdl {

namespace {

using Clock = std::chrono::steady_clock;

// An X server with no client left resets itself (Xvfb does, unless told -noreset), and a window
// opened meanwhile waits for the reset: the game's window must not pay for the bare one's exit.
constexpr auto DISPLAY_SETTLE = std::chrono::milliseconds(500);

// Crosses the pipe as raw bytes, so it must stay free of pointers and strings that own memory. A
// negative ms means no measurement, and the default text is what the parent reports if nothing
// arrives.
struct BareResult {
    double ms = -1;
    char error[256] = "the measuring process ended without a word";
};

// The pipe's two ends, closed however the measurement ends.
struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() {
        if (pipe(ends) != 0) throw PlatformError("cannot measure a bare window: no pipe to a child process");
    }
    ~Pipe() {
        Close(0);
        Close(1);
    }
    void Close(int end) {
        if (ends[end] >= 0) close(ends[end]);
        // Marking the end as closed lets the destructor call Close again without closing a
        // descriptor number that may since belong to something else.
        ends[end] = -1;
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
};

[[noreturn]] void MeasureAndReport(int out) {
    BareResult result;
    try {
        result.ms = RenderBench::BareWindowFirstFrameMs();
    } catch (const std::exception& e) {
        // Cuts a long message to fit the buffer and still ends it with a zero; ms stays -1, which
        // tells the parent to read the text.
        std::snprintf(result.error, sizeof result.error, "%s", e.what());
    }
    // The struct is smaller than the 512 bytes POSIX guarantees a pipe takes in one piece, so it
    // arrives whole or not at all.
    const bool sent = write(out, &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    _exit(sent ? 0 : 1);  // the parent's objects are the parent's to clean up
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool RunFrame(SdlWindowPlatform& platform, eng::World& world) {
    if (!platform.BeginFrame(world.GetInput())) return false;
    world.Step(platform.FrameDelta());
    platform.EndFrame(world);
    return true;
}

// Nearest rank on a sorted copy, so the caller's order is kept: 300 times at p 0.95 give rank 285,
// index 284. The clamp keeps p 0 from reaching before the first element.
double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

RenderBench::Report RenderBench::Run(eng::WorldOptions worldOptions,
                                     const std::function<std::string(eng::World&)>& setup) {
    Report report;
    report.bareFirstFrameMs = BareWindowInChildMs();
    std::this_thread::sleep_for(DISPLAY_SETTLE);
    {
        const Clock::time_point start = Clock::now();
        SdlWindowPlatform::Options window;
        window.width = WIDTH;
        window.height = HEIGHT;
        window.softwareRenderer = true;
        window.paced = false;
        window.fitToDesktop = false;
        window.title = "Ice Rub (bench)";
        // Declared before the world, so it is destroyed after it: the world's options point at
        // this platform's audio.
        SdlWindowPlatform platform(window);
        report.windowMs = MillisecondsSince(start);
        worldOptions.audio = &platform.Audio();
        eng::World world(worldOptions);
        report.worldMs = MillisecondsSince(start) - report.windowMs;
        report.scene = setup(world);
        report.renderer = platform.RendererName();
        RunFrame(platform, world);
        // Counted from the same start, so it includes opening the window, building the world and
        // running setup.
        report.firstFrameMs = MillisecondsSince(start);

        std::vector<double> times;
        times.reserve(FRAMES);
        for (int i = 0; i < FRAMES; ++i) {
            const Clock::time_point frameStart = Clock::now();
            // A refused frame ends the run early and is not timed; report.frames then says how
            // many were.
            if (!RunFrame(platform, world)) break;
            times.push_back(MillisecondsSince(frameStart));
        }
        report.frames = static_cast<int>(times.size());
        report.medianMs = Percentile(times, 0.5);
        report.p95Ms = Percentile(times, 0.95);
    }
    return report;
}

double RenderBench::BareWindowInChildMs() {
    Pipe channel;
    const pid_t child = fork();
    if (child < 0) throw PlatformError("cannot measure a bare window: no child process");
    if (child == 0) MeasureAndReport(channel.ends[1]);
    channel.Close(1);  // so a child that dies unheard ends the read
    BareResult result;
    const bool heard = read(channel.ends[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    // Reaps the child once the read is over, so no zombie remains even when the measurement
    // failed.
    waitpid(child, nullptr, 0);
    if (!heard || result.ms < 0) throw PlatformError(std::string("cannot measure a bare window: ") + result.error);
    return result.ms;
}

double RenderBench::BareWindowFirstFrameMs() {
    const Clock::time_point start = Clock::now();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game's software window asks
    SdlSubsystem video(SDL_INIT_VIDEO);
    if (!video.Ok()) throw PlatformError("cannot open a window (no display?): " + video.Error());
    WindowPtr window(SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WIDTH, HEIGHT, 0));
    // With no window no renderer is tried, so SDL_GetError below still tells why the window
    // failed.
    RendererPtr renderer(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr);
    if (!renderer) throw PlatformError(std::string("cannot open a bare window: ") + SDL_GetError());
    SDL_SetRenderDrawColor(renderer.get(), 20, 30, 50, 255);
    SDL_RenderClear(renderer.get());
    SDL_RenderPresent(renderer.get());
    return MillisecondsSince(start);
}

std::string RenderBench::Describe(const Report& r) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "icerub bench: scene \"%s\", %s renderer, %dx%d window\n"
                  "  first frame  %.1f ms (a bare SDL window: %.1f ms; window %.1f, world %.1f, scene and frame %.1f)\n"
                  "  frame time   median %.2f ms, 95th percentile %.2f ms over %d frames\n",
                  r.scene.c_str(), r.renderer.c_str(), WIDTH, HEIGHT, r.firstFrameMs, r.bareFirstFrameMs, r.windowMs, r.worldMs,
                  r.firstFrameMs - r.windowMs - r.worldMs, r.medianMs,
                  r.p95Ms, r.frames);
    return text;
}

}  // namespace sdl
