#include "platform/sdl/RenderBench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/sdl/PlatformError.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSubsystem.h"
#include "platform/sdl/SdlWindowPlatform.h"

namespace sdl {

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool RunFrame(SdlWindowPlatform& platform, eng::World& world) {
    if (!platform.BeginFrame(world.GetInput())) return false;
    world.Step(platform.FrameDelta());
    platform.EndFrame(world);
    return true;
}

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
    {
        const Clock::time_point start = Clock::now();
        SdlWindowPlatform::Options window;
        window.width = WIDTH;
        window.height = HEIGHT;
        window.softwareRenderer = true;
        window.paced = false;
        window.title = "Ice Rub (bench)";
        SdlWindowPlatform platform(window);
        report.windowMs = MillisecondsSince(start);
        worldOptions.audio = &platform.Audio();
        eng::World world(worldOptions);
        report.worldMs = MillisecondsSince(start) - report.windowMs;
        report.scene = setup(world);
        report.renderer = platform.RendererName();
        RunFrame(platform, world);
        report.firstFrameMs = MillisecondsSince(start);

        std::vector<double> times;
        times.reserve(FRAMES);
        for (int i = 0; i < FRAMES; ++i) {
            const Clock::time_point frameStart = Clock::now();
            if (!RunFrame(platform, world)) break;
            times.push_back(MillisecondsSince(frameStart));
        }
        report.frames = static_cast<int>(times.size());
        report.medianMs = Percentile(times, 0.5);
        report.p95Ms = Percentile(times, 0.95);
    }
    report.bareFirstFrameMs = BareWindowFirstFrameMs();
    return report;
}

double RenderBench::BareWindowFirstFrameMs() {
    const Clock::time_point start = Clock::now();
    SdlSubsystem video(SDL_INIT_VIDEO);
    if (!video.Ok()) throw PlatformError("cannot open a window (no display?): " + video.Error());
    WindowPtr window(SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WIDTH, HEIGHT, 0));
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
