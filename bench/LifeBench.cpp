// The living play screen's costs: building the scene with its 1,281 pooled objects, and the
// heaviest frame of the game (two fingers tapping in fever, every touch-effect pool out, 1,000
// coins in flight, five birds, and Santa, a penguin and a sun at work), as game logic alone and as
// software rendering at the default window size and at a full-HD one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchWorld.h"
#include "content/Content.h"
#include "creatures/Bird.h"
#include "data/ClientData.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "rules/ScConst.h"
#include "scenery/PoolingManager.h"
#include "scenery/ScEnable.h"
#ifdef ICERUB_HAS_SDL
#include "platform/sdl/OffscreenCanvas.h"
#endif

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float FOREVER = 1.0e6f;
constexpr int SANTA_STAYS_FRAMES = 3600 * 60;
constexpr float SUN_FIRES_EVERY = 0.1f;
constexpr int ARRIVAL_FRAMES = 240;
constexpr int HEAL_BELOW = 500000000;  // half of what a block may hold

std::unique_ptr<eng::World> NewWorld(headless::HeadlessPlatform& platform) {
    return BenchWorld(platform, "icerub-bench-life");
}

void RunFrames(headless::HeadlessPlatform& platform, eng::World& world, int n) {
    for (int i = 0; i < n; ++i) {
        platform.BeginFrame(world.GetInput());
        eng::MainLoop::RunOneFrame(platform, world);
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
        g.DamageOnce(-2 * HEAL_BELOW);  // as much as a block holds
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
        g.tuning.santaDuration = SANTA_STAYS_FRAMES;
        g.tuning.sunAttackDelay = SUN_FIRES_EVERY;
        g.Fever();
        BringAttackers();
    }

    // A penguin crosses and leaves, a sun sets after firing, and the three of them wear the block
    // down: outside the timing the ones that left are replaced and the block healed, so every
    // timed frame carries all three attackers and the level never clears.
    bool NeedsTopUp() const {
        const GameManager& g = *GameManager::gGameManager;
        return g.santaCount < 1 || g.penguinCount < 1 || g.sunCount < 1 || g.GetResHp() < HEAL_BELOW;
    }
    void BringAttackers() {
        GameManager& g = *GameManager::gGameManager;
        if (g.GetResHp() < HEAL_BELOW) g.DamageOnce(-HEAL_BELOW);
        if (g.santaCount < 1) g.CreateItem(ScConst::SANTA);
        if (g.penguinCount < 1) g.CreateItem(ScConst::PENGUIN);
        if (g.sunCount < 1) g.CreateItem(ScConst::SUN);
        // Santa hops onto the block and a sun slides in before they count: let them arrive.
        for (int f = 0; f < ARRIVAL_FRAMES && NeedsTopUp(); ++f) Step();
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

// The timed loop of both heavy-frame cases: one frame after another, attackers kept at work.
template <class Frame>
void HeavyFrames(benchmark::State& state, HeavyScene& scene, Frame frame) {
    int topUps = 0;
    for (auto _ : state) {
        if (scene.NeedsTopUp()) {
            ++topUps;
            state.PauseTiming();
            scene.BringAttackers();
            state.ResumeTiming();
        }
        frame();
    }
    const GameManager& g = *GameManager::gGameManager;
    state.counters["coins"] = g.CoinsInFlight();
    state.counters["topUps"] = topUps;
    state.counters["attackers"] = (g.santaCount > 0) + (g.penguinCount > 0) + (g.sunCount > 0);
}

void BM_HeavyFrameLogic(benchmark::State& state) {
    HeavyScene scene;
    HeavyFrames(state, scene, [&] { scene.Step(); });
}
BENCHMARK(BM_HeavyFrameLogic)->Unit(benchmark::kMicrosecond);

#ifdef ICERUB_HAS_SDL
// Arguments: what is hidden, to show where the pixels go (0 nothing, 1 the coins, 2 the touch
// effects, 3 the fever overlay, 4 all three and the birds: the plain play screen), and the
// surface's height in pixels (its width is nine sixteenths of it).
void BM_HeavyFrameSoftwareRender(benchmark::State& state) {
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
    const int height = static_cast<int>(state.range(1));
    const int width = height * 9 / 16;
    state.SetLabel(std::string(LABELS[state.range(0)]) + ", " + std::to_string(width) + "x" + std::to_string(height));
    sdl::OffscreenCanvas canvas(width, height);
    canvas.Draw(*scene.world);  // first draw decodes the pictures
    HeavyFrames(state, scene, [&] {
        scene.Step();
        canvas.Draw(*scene.world);
    });
}
BENCHMARK(BM_HeavyFrameSoftwareRender)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {960}})
    ->Args({0, 1920})
    ->Args({4, 1920})
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
