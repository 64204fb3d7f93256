// The engine's hot paths: a full-tree name search, stepping tweens, and one frame of updating
// components. Budgets on one core: a search <= 20 us, a tween step <= 10 ns, the frame <= 50 us.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace {

constexpr int GROUPS = 20;  // each 1 group + 9 panels + 90 widgets: 2,000 objects in all
constexpr int PANELS = 9;
constexpr int WIDGETS = 10;
constexpr int TREE_SIZE = GROUPS * (1 + PANELS * (1 + WIDGETS));
constexpr float DT = 1.0f / 60.0f;

// Nine characters, like the target and the missing name, so no comparison stops at the length.
std::string Name(const char* prefix, int index) {
    std::string digits = std::to_string(index);
    const std::size_t width = 9 - std::string_view(prefix).size();
    std::string name(prefix);
    name.append(width > digits.size() ? width - digits.size() : 0, '0');
    return name.append(digits);
}

// A scene-like tree under one root; the last object in depth-first order is named "imgTarget".
template <class Visit>
eng::Object& BuildTree(eng::World& world, Visit&& visit) {
    eng::Object& root = world.CreateObject("UI");
    for (int g = 0; g < GROUPS; ++g) {
        eng::Object& group = root.CreateChild(Name("Group", g));
        visit(group);
        for (int p = 0; p < PANELS; ++p) {
            eng::Object& panel = group.CreateChild(Name("panel", g * PANELS + p));
            visit(panel);
            for (int w = 0; w < WIDGETS; ++w) {
                const bool last = g == GROUPS - 1 && p == PANELS - 1 && w == WIDGETS - 1;
                const int index = (g * PANELS + p) * WIDGETS + w;
                eng::Object& widget = panel.CreateChild(last ? "imgTarget" : Name("img", index));
                visit(widget);
            }
        }
    }
    return root;
}

void FindName(benchmark::State& state, const char* name) {
    eng::Log::SetEcho(false);
    eng::World world;
    eng::Object& root = BuildTree(world, [](eng::Object&) {});
    for (auto _ : state) {
        eng::Object* found = root.Find(name);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * TREE_SIZE);
}

void BM_FindLastInTree(benchmark::State& state) { FindName(state, "imgTarget"); }
void BM_FindMissingInTree(benchmark::State& state) { FindName(state, "imgMissin"); }
BENCHMARK(BM_FindLastInTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindMissingInTree)->Unit(benchmark::kMicrosecond);

// Stepping 1,000 endless tweens. Uniform: anchored moves with the default out-quad, the machinery
// alone. Mixed: moves, scales, colours and alphas, linear and out-quad, restart and yoyo, interleaved
// one by one, the worst order for the branch predictor. Coins: the heavy frame's thousand coins in
// flight, local moves under the canvas, whose cost is mostly the layout maths of RectTransform.
// Every other kind alone as well, so a slow kind cannot hide behind the common ones.
enum class TweenKind { AnchorMove, LocalMove, Move, Scale, Rotate, Jump, AnchorShake, LocalShake, Color, Alpha, Value };
enum class TweenMix { Uniform, Mixed, Coins, OneKind };

struct TweenTargets {
    std::vector<eng::Color> colours;
    std::vector<float> alphas;
    float sink = 0;  // what the setters write
};

eng::TweenRef StartTween(eng::Tweens& tweens, TweenKind kind, eng::Object& o, int i, TweenTargets& into) {
    const float duration = 0.5f + 0.001f * static_cast<float>(i);
    const float x = static_cast<float>(i);
    switch (kind) {
        case TweenKind::AnchorMove: return tweens.AnchorMove(o, {100.0f + x, 50}, duration);
        case TweenKind::LocalMove: return tweens.LocalMove(o, {-800.0f + x, 1500, 0}, duration);
        case TweenKind::Move: return tweens.Move(o, {x * 0.001f, 2.0f, 0}, duration);
        case TweenKind::Scale: return tweens.Scale(o, {1.2f, 1.2f, 1}, duration);
        case TweenKind::Rotate: return tweens.Rotate(o, {0, 0, 90.0f + x}, duration);
        case TweenKind::Jump: return tweens.AnchorJump(o, {100.0f + x, 50}, 200, 2, duration);
        case TweenKind::AnchorShake: return tweens.AnchorShake(o, duration, {30, 30});
        case TweenKind::LocalShake: return tweens.LocalShake(o, duration, {30, 30, 0});
        case TweenKind::Color: return tweens.ColorTo(o, into.colours[i], eng::Color::Clear(), duration);
        case TweenKind::Alpha: return tweens.AlphaTo(o, into.colours[i], 0.0f, duration);
        case TweenKind::Value: return tweens.Value(o, 0, 1, duration, [&into](float v) { into.sink += v; });
    }
    return {};
}

void StepTweens(benchmark::State& state, TweenMix mix, TweenKind only = TweenKind::AnchorMove) {
    constexpr int TWEENS = 1000;
    constexpr TweenKind MIXED[] = {TweenKind::AnchorMove, TweenKind::Scale, TweenKind::Color, TweenKind::Alpha};
    eng::Log::SetEcho(false);
    eng::World world;
    eng::Tweens& tweens = world.GetTweens();
    TweenTargets into{std::vector<eng::Color>(TWEENS), std::vector<float>(TWEENS, 1.0f)};
    eng::Object& canvas = world.CreateObject("GameManager").CreateChild("UI");
    canvas.Transform().sizeDelta = {eng::RectTransform::CANVAS_WIDTH, eng::RectTransform::CANVAS_HEIGHT};
    eng::Object& layer = canvas.CreateChild("Coins");
    layer.Transform().StretchToParent();
    for (int i = 0; i < TWEENS; ++i) {
        eng::Object& o = layer.CreateChild(Name("tween", i));
        const TweenKind kind = mix == TweenMix::Uniform ? TweenKind::AnchorMove
                               : mix == TweenMix::Coins ? TweenKind::LocalMove
                               : mix == TweenMix::Mixed ? MIXED[i % 4]
                                                        : only;
        eng::TweenRef t = StartTween(tweens, kind, o, i, into);
        if (mix == TweenMix::Mixed && i % 3 == 0) t.SetEase(eng::Ease::Linear);
        t.SetLoops(-1, mix == TweenMix::Mixed && i % 2 ? eng::LoopType::Yoyo : eng::LoopType::Restart);
    }
    world.Step(DT);  // the tweens' first frame has passed: from here on every step advances all of them
    for (auto _ : state) tweens.Step(DT);
    benchmark::DoNotOptimize(into.colours.data());
    benchmark::DoNotOptimize(into.sink);
    state.SetItemsProcessed(state.iterations() * TWEENS);
    state.counters["per_tween"] =
        benchmark::Counter(TWEENS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StepTweensUniform(benchmark::State& state) { StepTweens(state, TweenMix::Uniform); }
void BM_StepTweensMixed(benchmark::State& state) { StepTweens(state, TweenMix::Mixed); }
void BM_StepCoinTweens(benchmark::State& state) { StepTweens(state, TweenMix::Coins); }
void BM_StepTweensOfKind(benchmark::State& state, TweenKind kind) { StepTweens(state, TweenMix::OneKind, kind); }
BENCHMARK(BM_StepTweensUniform)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepTweensMixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepCoinTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepTweensOfKind, Move, TweenKind::Move)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepTweensOfKind, Scale, TweenKind::Scale)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepTweensOfKind, Rotate, TweenKind::Rotate)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepTweensOfKind, Jump, TweenKind::Jump)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepTweensOfKind, AnchorShake, TweenKind::AnchorShake)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepTweensOfKind, LocalShake, TweenKind::LocalShake)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepTweensOfKind, Color, TweenKind::Color)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepTweensOfKind, Alpha, TweenKind::Alpha)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepTweensOfKind, Value, TweenKind::Value)->Unit(benchmark::kMicrosecond);

// A component that does a little work every frame, as the game's do.
class Spinner : public eng::Component {
protected:
    void Update() override { Transform().localEulerAngles.z += Time().deltaTime * 90.0f; }
};

void BM_FrameOfUpdatingComponents(benchmark::State& state) {
    eng::Log::SetEcho(false);
    eng::World world;
    BuildTree(world, [](eng::Object& o) { o.AddComponent<Spinner>(); });
    world.Step(DT);  // every Start has run
    for (auto _ : state) world.Step(DT);
    state.SetItemsProcessed(state.iterations() * TREE_SIZE);
}
BENCHMARK(BM_FrameOfUpdatingComponents)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Building the catalogue of the packaged asset folder, as every start does.
void BM_CatalogueOfAssetFolder(benchmark::State& state) {
    eng::Log::SetEcho(false);
    for (auto _ : state) {
        eng::Resources resources(ICERUB_TEST_ASSET_DIR);
        benchmark::DoNotOptimize(resources.Count());
    }
}
BENCHMARK(BM_CatalogueOfAssetFolder)->Unit(benchmark::kMillisecond);

}  // namespace
