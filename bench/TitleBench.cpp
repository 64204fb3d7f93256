// What the player waits for before the first picture: a fresh world from the start-up scene, the
// string table read, up to the title screen's first frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "BenchWorld.h"
#include "content/Content.h"
#include "data/LocalizationManager.h"
#include "engine/MainLoop.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

void BM_StartupToTitleFrame(benchmark::State& state) {
    headless::HeadlessPlatform platform;
    for (auto _ : state) {
        auto world = BenchWorld(platform, "icerub-bench-title");
        world->LoadScene(content::StartScene());
        // The start-up's load, its first frame (which asks for the title) and the title's first frame.
        for (int frame = 0; frame < 3; ++frame) {
            platform.BeginFrame(world->GetInput());
            eng::MainLoop::RunOneFrame(platform, *world);
        }
        if (world->GetScenes().Current() != "MenuScreen") state.SkipWithError("the title screen did not open");
        state.PauseTiming();
        world.reset();  // the survivor goes with its world, so every round reads the table anew
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToTitleFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

}  // namespace
