// Opening the shop for the first time: the game logic that makes its fourteen entries (ten gloves,
// four items), and the frame that follows it drawn by the software renderer at the default window
// size, the first (pictures decoded on first use) and a steady one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "BenchWorld.h"
#include "engine/MainLoop.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "rules/ScConst.h"
#include "shop/ShopManager.h"
#ifdef ICERUB_HAS_SDL
#include "platform/sdl/OffscreenCanvas.h"
#endif

namespace {

struct ShopScene {
    ShopScene() : world(BenchWorld(platform, "icerub-bench-shop")) {
        // The shop lives in the play scene; the start-up scene leads to the title, which has none.
        world->LoadScene(content::PlaySceneName());
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.BeginFrame(world->GetInput());
            eng::MainLoop::RunOneFrame(platform, *world);
        }
    }
    // Both tabs, as a player who looks at everything the shop has on its first opening.
    static void OpenBothTabs() {
        ShopManager& shop = *ShopManager::gShopManager;
        shop.ShowShop();
        shop.SetShopUI(ScConst::SHOP_ITEM);
        shop.SetShopUI(ScConst::SHOP_HAND);
    }
    headless::HeadlessPlatform platform;
    std::unique_ptr<eng::World> world;
};

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// A first opening happens once per scene: each repetition builds a fresh one and times one opening.
void OnceInEachOfFifteenScenes(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(15)
        ->ComputeStatistics("min", Min)
        ->ComputeStatistics("max", Max);
}

void BM_ShopFirstOpenLogic(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<ShopScene>();
        state.ResumeTiming();
        ShopScene::OpenBothTabs();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopFirstOpenLogic)->Apply(OnceInEachOfFifteenScenes);

#ifdef ICERUB_HAS_SDL
void BM_ShopFirstFrameSoftwareRender540x960(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<ShopScene>();
        sdl::OffscreenCanvas canvas(540, 960);
        canvas.Draw(*scene->world);  // the play screen's pictures are already on show
        ShopScene::OpenBothTabs();
        state.ResumeTiming();
        scene->Frames(1);
        canvas.Draw(*scene->world);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopFirstFrameSoftwareRender540x960)->Apply(OnceInEachOfFifteenScenes);

void BM_ShopSteadyFrameSoftwareRender540x960(benchmark::State& state) {
    ShopScene scene;
    sdl::OffscreenCanvas canvas(540, 960);
    ShopScene::OpenBothTabs();
    scene.Frames(1);
    canvas.Draw(*scene.world);
    for (auto _ : state) {
        scene.Frames(1);
        canvas.Draw(*scene.world);
    }
}
BENCHMARK(BM_ShopSteadyFrameSoftwareRender540x960)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
