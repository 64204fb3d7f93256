// The play scene's costs: building the asset tables, one frame of play with two fingers rubbing,
// and the heavy frame: 1,281 pooled objects waiting inactive and 1,000 coins in flight beside two
// rubbing fingers, with the two lists that scene's frame may walk. Budget for the heavy frame's
// logic on one core: 0.15 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "BenchWorld.h"
#include "content/Content.h"
#include "data/AssetManager.h"
#include "data/ClientData.h"
#include "engine/Canvas.h"
#include "engine/DrawOrder.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "rules/ScConst.h"
#ifdef ICERUB_HAS_SDL
#include "platform/sdl/OffscreenCanvas.h"
#endif

namespace {

std::unique_ptr<eng::World> PlayWorld(headless::HeadlessPlatform& platform) {
    auto world = BenchWorld(platform, "icerub-bench");
    world->LoadScene(content::PlaySceneName());
    for (int i = 0; i < 3; ++i) {
        platform.BeginFrame(world->GetInput());
        eng::MainLoop::RunOneFrame(platform, *world);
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

constexpr int POOLED = 1281;
constexpr int COINS = 1000;

// Pooled objects as the game keeps them: each one inactive under an active pool, so the tree
// walks meet every one of them.
void AddPoolAndCoins(eng::World& world) {
    eng::Object* canvas = &world.SceneRoot();
    if (auto* c = world.SceneRoot().GetComponentInChildren<eng::Canvas>()) canvas = &c->GetObject();
    eng::Object& pool = canvas->CreateChild("BenchPool");
    for (int i = 0; i < POOLED; ++i) {
        eng::Object& o = pool.CreateChild("Pooled");
        o.AddComponent<eng::Image>();
        o.SetActive(false);
    }
    eng::Object& coins = canvas->CreateChild("BenchCoins");
    coins.Transform().StretchToParent();
    for (int i = 0; i < COINS; ++i) {
        eng::Object& coin = coins.CreateChild("Coin");
        coin.AddComponent<eng::Image>();
        coin.Transform().sizeDelta = {60, 60};
        const float x = -900.0f + 1.8f * static_cast<float>(i);
        world.GetTweens().LocalMove(coin, {x, 1700, 0}, 0.6f + 0.0004f * static_cast<float>(i)).SetLoops(-1);
    }
}

// Frames of the play scene with two fingers rubbing the block, each followed by afterStep (a
// draw, say); the block is healed now and then outside the timing so it never clears.
void RubWithTwoFingers(benchmark::State& state, headless::HeadlessPlatform& platform, eng::World& world,
                       const std::function<void()>& afterStep = {}) {
    auto& pointer = platform.Pointer();
    pointer.Down(1, {300, 900});
    pointer.Down(2, {700, 800});
    float dx = 20;
    int frame = 0;
    for (auto _ : state) {
        dx = -dx;
        pointer.Move(1, {300 + dx, 900});
        pointer.Move(2, {700 - dx, 800});
        platform.BeginFrame(world.GetInput());
        world.Step(1.0f / 60.0f);
        if (afterStep) afterStep();
        if (++frame % 600 == 0 && GameManager::gGameManager) {
            state.PauseTiming();
            GameManager::gGameManager->DamageOnce(-100000);  // keep the block alive
            state.ResumeTiming();
        }
    }
}

// One whole frame of the play scene with two fingers rubbing the block.
void PlayFrameTwoFingers(benchmark::State& state, bool heavy) {
    headless::HeadlessPlatform platform;
    auto world = PlayWorld(platform);
    if (heavy) AddPoolAndCoins(*world);
    RubWithTwoFingers(state, platform, *world);
}
void BM_PlayFrameTwoFingers(benchmark::State& state) { PlayFrameTwoFingers(state, false); }
void BM_PlayFrameHeavy(benchmark::State& state) { PlayFrameTwoFingers(state, true); }
BENCHMARK(BM_PlayFrameTwoFingers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameHeavy)->Unit(benchmark::kMicrosecond);

// The heavy scene's two lists: the raycast targets alone, which a frame that draws nothing
// gathers for the pointer-over-UI test, and the whole draw order, which the renderer builds once
// a frame and the test then reads.
void HeavySceneList(benchmark::State& state, bool whole) {
    headless::HeadlessPlatform platform;
    auto world = PlayWorld(platform);
    AddPoolAndCoins(*world);
    for (int i = 0; i < 10; ++i) world->Step(1.0f / 60.0f);  // the coins under way
    for (auto _ : state) {
        if (whole) {
            benchmark::DoNotOptimize(world->GetDrawList().Build().size());
        } else {
            benchmark::DoNotOptimize(eng::DrawOrder::CollectRaycastTargets(*world).size());
        }
    }
}
void BM_HeavySceneRaycastTargets(benchmark::State& state) { HeavySceneList(state, false); }
void BM_HeavySceneDrawOrder(benchmark::State& state) { HeavySceneList(state, true); }
BENCHMARK(BM_HeavySceneRaycastTargets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavySceneDrawOrder)->Unit(benchmark::kMicrosecond);

#ifdef ICERUB_HAS_SDL
// A frame of two fingers rubbing, logic and drawing, on SDL's software renderer at the full
// 1080 x 1920 screen, where every layer's pixels count. Goal: well inside 16.7 ms.
void BM_RubFrameSoftwareRender1080x1920(benchmark::State& state) {
    headless::HeadlessPlatform platform;
    auto world = PlayWorld(platform);
    sdl::OffscreenCanvas canvas(1080, 1920);
    canvas.Draw(*world);  // the first draw decodes the pictures
    RubWithTwoFingers(state, platform, *world, [&] { canvas.Draw(*world); });
}
BENCHMARK(BM_RubFrameSoftwareRender1080x1920)->Unit(benchmark::kMillisecond);
#endif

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
