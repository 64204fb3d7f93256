// The preference store's costs: a durable write to a healthy store, a write that finds the store
// locked by another process (kept pending at once, never waited for), and opening a store with
// its integrity check, as every start does.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "FaultHarness.h"
#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

// A gold change per iteration, as a landing coin makes, into a store that already holds gold.
void WriteGold(benchmark::State& state, bool locked) {
    eng::Log::SetEcho(false);
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    {
        eng::Prefs seed(file);
        seed.SetInt("GOLD", 1);
    }
    std::optional<fault::HeldLock> lock;
    if (locked) lock.emplace(file);
    if (lock && !lock->skipReason.empty()) {
        state.SkipWithError(lock->skipReason.c_str());
        return;
    }
    eng::Prefs prefs(file);
    int gold = 0;
    for (auto _ : state) benchmark::DoNotOptimize(prefs.SetInt("GOLD", ++gold));
}
BENCHMARK_CAPTURE(WriteGold, PrefsWriteHealthy, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WriteGold, PrefsWriteWhileLocked, true)->Unit(benchmark::kMicrosecond);

void PrefsOpen(benchmark::State& state) {
    eng::Log::SetEcho(false);
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    {
        eng::Prefs seed(file);
        for (int n = 0; n < 20; ++n) seed.SetInt("KEY_" + std::to_string(n), n);
    }
    for (auto _ : state) {
        eng::Prefs prefs(file);
        benchmark::DoNotOptimize(prefs.GetInt("KEY_3"));
    }
}
BENCHMARK(PrefsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
