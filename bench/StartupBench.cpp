// Start-up to the first frame: the game's whole start (store, tables, content, the play scene built
// and stepped until it shows) headless and in a window, beside a bare SDL window's first present,
// which is the floor no game start on this machine can beat. Without a display the window cases
// use SDL's offscreen driver, as the window tests do with their dummy one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "BenchWorld.h"
#include "content/Content.h"
#include "engine/MainLoop.h"
#include "platform/headless/HeadlessPlatform.h"
#ifdef ICERUB_HAS_SDL
#include <SDL.h>

#include "platform/sdl/PlatformError.h"
#include "platform/sdl/SdlWindowPlatform.h"
#endif

namespace {

// The scene load takes effect at the end of the first frame and the scene starts on the next.
constexpr int FRAMES_TO_FIRST_PICTURE = 2;

void FirstFrames(eng::Platform& platform, eng::World& world) {
    world.LoadScene(content::StartScene());
    for (int i = 0; i < FRAMES_TO_FIRST_PICTURE; ++i) {
        platform.BeginFrame(world.GetInput());
        eng::MainLoop::RunOneFrame(platform, world);
    }
}

void BM_StartToFirstFrameHeadless(benchmark::State& state) {
    for (auto _ : state) {
        headless::HeadlessPlatform platform;
        auto world = BenchWorld(platform, "icerub-bench-startup");
        FirstFrames(platform, *world);
        state.PauseTiming();  // tearing down is not starting up
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);

#ifdef ICERUB_HAS_SDL

void UseOffscreenWithoutDisplay() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

void BM_BareSdlWindowFirstPresent(benchmark::State& state) {
    UseOffscreenWithoutDisplay();
    for (auto _ : state) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        SDL_Window* window =
            SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             sdl::SdlWindowPlatform::DEFAULT_WIDTH, sdl::SdlWindowPlatform::DEFAULT_HEIGHT, 0);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (renderer) {
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
        state.PauseTiming();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        state.ResumeTiming();
        if (!renderer) {
            state.SkipWithError("no window or renderer");
            return;
        }
    }
}
BENCHMARK(BM_BareSdlWindowFirstPresent)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartToFirstFrameWindow(benchmark::State& state) {
    UseOffscreenWithoutDisplay();
    sdl::SdlWindowPlatform::Options options;
    options.width = sdl::SdlWindowPlatform::DEFAULT_WIDTH;
    options.height = sdl::SdlWindowPlatform::DEFAULT_HEIGHT;
    options.renderer = sdl::RendererChoice::Mode::Software;
    options.paced = false;
    options.fitToDesktop = false;
    options.openAtFirstFrame = true;  // as the game starts: the first frame's pictures decode meanwhile
    for (auto _ : state) {
        try {
            sdl::SdlWindowPlatform platform(options);
            auto world = BenchWorld(platform, "icerub-bench-startup");
            FirstFrames(platform, *world);
            state.PauseTiming();
            world.reset();
        } catch (const sdl::PlatformError& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrameWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

#endif

}  // namespace
