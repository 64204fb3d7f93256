// The living play screen's costs: building the scene with its 1,281 pooled objects, and the
// heaviest frame (two fingers tapping in fever, every touch-effect pool out, 1,000 coins in
// flight, five birds), as game logic alone and as software rendering at the default window size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchWorld.h"
#include "app/MainLoop.h"
#include "content/Content.h"
#include "creatures/Bird.h"
#include "data/ClientData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "game/ScConst.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenery/PoolingManager.h"
#include "scenery/ScEnable.h"
#ifdef ICERUB_HAS_SDL
#include "platform/sdl/OffscreenCanvas.h"
#endif

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float FOREVER = 1.0e6f;

std::unique_ptr<eng::World> NewWorld(headless::HeadlessPlatform& platform) {
    return BenchWorld(platform, "icerub-bench-life");
}

void RunFrames(headless::HeadlessPlatform& platform, eng::World& world, int n) {
    for (int i = 0; i < n; ++i) {
        platform.BeginFrame(world.GetInput());
        MainLoop::RunOneFrame(platform, world);
    }
}

// Every effect out and every coin flying, for as long as the benchmark runs.
void KeepAllOut(const PoolingManager::Pool& pool) {
    for (eng::Object* o : pool) {
        o->GetComponent<ScEnable>()->Delay = FOREVER;
        o->SetActive(true);
    }
}

class HeavyScene {
public:
    HeavyScene() : world(NewWorld(platform)) {
        world->LoadScene(content::PlaySceneName());
        RunFrames(platform, *world, 3);
        GameManager& g = *GameManager::gGameManager;
        g.DamageOnce(-2000000000);  // the block outlives any run
        g.tuning.minCreateDelay = g.tuning.maxCreateDelay = g.tuning.minCreateAdsDelay = g.tuning.maxCreateAdsDelay =
            FOREVER;
        g.tuning.minAnimDuration = g.tuning.maxAnimDuration = FOREVER;
        g.GetItem_Animation(ScConst::GOLD, 9990, {0, 0, 0});  // 99 + 9 + 0 coins, then the rest
        for (int i = 0; i < 9; ++i) g.GetItem_Animation(ScConst::GOLD, 9990, {0, 0, 0});
        PoolingManager& pools = *PoolingManager::gPoolingManager;
        for (auto& [kind, pool] : pools.lEffTouch_Normal) KeepAllOut(pool);
        KeepAllOut(pools.lEffTouch_Special.at(0));
        KeepAllOut(pools.lEffTouch_Fever);
        KeepAllOut(pools.lEffTouch_Light);
        KeepAllOut(pools.lEffTouch_Bat_Normal);
        KeepAllOut(pools.lEffTouch_Bat_Special);
        KeepAllOut(pools.lEffTouch_Bird);
        for (int i = 0; i < 5; ++i) g.CreateCreature(ScConst::BIRD, ScConst::GOLD);
        RunFrames(platform, *world, 2);
        std::vector<Bird*> birds;
        world->SceneRoot().GetComponentsInChildren(birds);
        for (std::size_t i = 0; i < birds.size(); ++i) {
            birds[i]->SetMoveSpeed(0);
            birds[i]->Transform().anchoredPosition = {-800.0f + 400.0f * static_cast<float>(i), 900};
        }
        g.Fever();
    }

    // Both fingers tap on one frame and lift on the next: in fever each new touch is a rub.
    void Step() {
        GameManager& g = *GameManager::gGameManager;
        if (!g.IsFever()) g.Fever();
        auto& pointer = platform.Pointer();
        if (down) {
            pointer.Up(1, {300, 900});
            pointer.Up(2, {700, 800});
        } else {
            pointer.Down(1, {300, 900});
            pointer.Down(2, {700, 800});
        }
        down = !down;
        platform.BeginFrame(world->GetInput());
        world->Step(FRAME);
    }

    headless::HeadlessPlatform platform;
    std::unique_ptr<eng::World> world;
    bool down = false;
};

// Building the play scene (all managers, widgets and the 1,281 pooled copies); nothing is decoded.
void BM_PlaySceneBuild(benchmark::State& state) {
    headless::HeadlessPlatform platform;
    auto world = NewWorld(platform);
    for (auto _ : state) {
        world->LoadScene(content::PlaySceneName());
        world->Step(FRAME);  // the load takes effect here, replacing the previous copy
    }
}
BENCHMARK(BM_PlaySceneBuild)->Unit(benchmark::kMillisecond);

// The pools alone: 1,281 copies made from their templates.
void BM_PoolsCreation(benchmark::State& state) {
    headless::HeadlessPlatform platform;
    auto world = NewWorld(platform);
    world->LoadScene(content::PlaySceneName());
    RunFrames(platform, *world, 2);
    for (auto _ : state) {
        eng::Object& holder = world->CreateObject("Pools");
        benchmark::DoNotOptimize(holder.AddComponent<PoolingManager>());
        state.PauseTiming();
        holder.Destroy();
        world->Step(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PoolsCreation)->Unit(benchmark::kMillisecond);

void BM_HeavyFrameLogic(benchmark::State& state) {
    HeavyScene scene;
    for (auto _ : state) scene.Step();
    state.counters["coins"] = GameManager::gGameManager->CoinsInFlight();
}
BENCHMARK(BM_HeavyFrameLogic)->Unit(benchmark::kMicrosecond);

#ifdef ICERUB_HAS_SDL
// Argument: what is hidden, to show where the pixels go (0 nothing, 1 the coins, 2 the touch
// effects, 3 the fever overlay, 4 all three and the birds: the plain play screen).
void BM_HeavyFrameSoftwareRender540x960(benchmark::State& state) {
    HeavyScene scene;
    PoolingManager& pools = *PoolingManager::gPoolingManager;
    const auto hide = [](const PoolingManager::Pool& pool) {
        for (eng::Object* o : pool) o->SetActive(false);
    };
    const int hidden = static_cast<int>(state.range(0));
    if (hidden == 1 || hidden == 4) hide(pools.lGold);
    if (hidden == 2 || hidden == 4) {
        for (auto& [kind, pool] : pools.lEffTouch_Normal) hide(pool);
        for (const auto* pool : {&pools.lEffTouch_Special.at(0), &pools.lEffTouch_Fever, &pools.lEffTouch_Light,
                                 &pools.lEffTouch_Bat_Normal, &pools.lEffTouch_Bat_Special, &pools.lEffTouch_Bird}) {
            hide(*pool);
        }
    }
    if (hidden == 3 || hidden == 4) scene.world->SceneRoot().Find("pfFeverTouch")->Transform().localScale = {0, 0, 1};
    if (hidden == 4) {
        std::vector<Bird*> birds;
        scene.world->SceneRoot().GetComponentsInChildren(birds);
        for (Bird* b : birds) b->GetObject().SetActive(false);
    }
    static const char* const LABELS[] = {"everything", "without coins", "without touch effects",
                                         "without fever overlay", "plain play screen"};
    state.SetLabel(LABELS[state.range(0)]);
    sdl::OffscreenCanvas canvas(540, 960);
    canvas.Draw(*scene.world);  // first draw decodes the pictures
    for (auto _ : state) {
        scene.Step();
        canvas.Draw(*scene.world);
    }
}
BENCHMARK(BM_HeavyFrameSoftwareRender540x960)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
