// The play scene's costs: building the asset tables, and one frame of play with two fingers rubbing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchWorld.h"
#include "app/MainLoop.h"
#include "content/Content.h"
#include "data/AssetManager.h"
#include "data/ClientData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "game/ScConst.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

std::unique_ptr<eng::World> PlayWorld(headless::HeadlessPlatform& platform) {
    auto world = BenchWorld(platform, "icerub-bench");
    world->LoadScene(content::StartScene());
    for (int i = 0; i < 3; ++i) {
        platform.BeginFrame(world->GetInput());
        MainLoop::RunOneFrame(platform, *world);
    }
    return world;
}

// Creating the asset tables: 1,350 ice cells looked up in the catalogue, nothing decoded.
void BM_AssetManagerCreation(benchmark::State& state) {
    eng::Log::SetEcho(false);
    eng::WorldOptions options;
    options.assetDir = ICERUB_TEST_ASSET_DIR;
    eng::World world(options);
    content::RegisterAll(world);
    for (auto _ : state) {
        eng::Object& holder = world.CreateObject("Assets");
        benchmark::DoNotOptimize(holder.AddComponent<AssetManager>());
        state.PauseTiming();
        holder.Destroy();
        world.Step(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AssetManagerCreation)->Unit(benchmark::kMillisecond);

// One whole frame of the play scene with two fingers rubbing the block.
void BM_PlayFrameTwoFingers(benchmark::State& state) {
    headless::HeadlessPlatform platform;
    auto world = PlayWorld(platform);
    auto& pointer = platform.Pointer();
    pointer.Down(1, {300, 900});
    pointer.Down(2, {700, 800});
    float dx = 20;
    int frame = 0;
    for (auto _ : state) {
        dx = -dx;
        pointer.Move(1, {300 + dx, 900});
        pointer.Move(2, {700 - dx, 800});
        platform.BeginFrame(world->GetInput());
        world->Step(1.0f / 60.0f);
        if (++frame % 600 == 0 && GameManager::gGameManager) {
            state.PauseTiming();
            GameManager::gGameManager->DamageOnce(-100000);  // keep the block alive
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PlayFrameTwoFingers)->Unit(benchmark::kMicrosecond);

// The busiest helpers' frame: four Santas on the ice, three penguins and two suns firing, in
// fever, with two fingers rubbing. Helpers that end are replaced and the block healed outside the
// timing, so every timed frame carries the whole crowd.
void BM_PlayFrameWithAllHelpers(benchmark::State& state) {
    headless::HeadlessPlatform platform;
    auto world = PlayWorld(platform);
    GameManager& g = *GameManager::gGameManager;
    g.tuning.santaDuration = 3600;
    g.tuning.sunAttackDelay = 0.1f;
    for (int i = 0; i < 4; ++i) g.CreateItem(ScConst::SANTA);
    const auto step = [&] {
        platform.BeginFrame(world->GetInput());
        world->Step(1.0f / 60.0f);
    };
    for (int f = 0; f < 600 && g.santaCount < 4; ++f) step();
    auto& pointer = platform.Pointer();
    pointer.Down(1, {300, 900});
    pointer.Down(2, {700, 800});
    float dx = 20;
    for (auto _ : state) {
        if (g.penguinCount < 3 || g.sunCount < 2 || !g.IsFever() || g.GetResHp() < 1000000) {
            state.PauseTiming();
            g.DamageOnce(-100000000);
            if (!g.IsFever()) g.Fever();
            for (int n = g.penguinCount; n < 3; ++n) g.CreateItem(ScConst::PENGUIN);
            // A sun fires two seconds after it arrives: bring new ones in until two fire.
            for (int n = g.sunCount; n < 2; ++n) g.CreateItem(ScConst::SUN);
            for (int f = 0; f < 240 && (g.sunCount < 2 || g.penguinCount < 3); ++f) step();
            state.ResumeTiming();
        }
        dx = -dx;
        pointer.Move(1, {300 + dx, 900});
        pointer.Move(2, {700 - dx, 800});
        step();
    }
    state.counters["santas"] = g.santaCount;
    state.counters["penguins"] = g.penguinCount;
    state.counters["suns"] = g.sunCount;
}
BENCHMARK(BM_PlayFrameWithAllHelpers)->Unit(benchmark::kMicrosecond);

}  // namespace
