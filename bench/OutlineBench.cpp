// Rebuilding the mesh of a 40-letter label with an outline, beside the same label with no
// effect as the baseline in the same run. Every benchmark reports its heap allocations per
// rebuild ("allocs"); goal: 0 once warm, with and without the outline.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/graphics/UIOutline8.h"
#include "game/ui/graphics/UIOutlineShadow.h"

using namespace engine;

namespace {

enum class Effect { None, Outline8, OutlineShadow };

// The scene sits in the global World and Player, which both the constructor and the destructor
// reset, so two Labels must not be alive at once.
struct Label {
    std::unique_ptr<Font> font = Font::CreateBoxFont();
    Text* text = nullptr;

    explicit Label(Effect effect) {
        World::Reset();
        Player::Get().Reset();
        Screen::SetResolution(800, 600);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("Label");
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetParent(canvas->transform(), false);
        rt->SetSizeDelta({400, 100});
        text = go->AddComponent<Text>();
        text->SetFont(font.get());
        text->SetFontSize(20);
        text->SetText("Forty letters of a label with an outline");
        // At most one of these two conditions holds; Effect::None meets neither, which leaves the
        // plain text as the baseline.
        if (effect == Effect::Outline8) go->AddComponent<UIOutline8>()->SetEffectDistance({1, 2});
        if (effect == Effect::OutlineShadow) go->AddComponent<UIOutlineShadow>()->shadowOffset = -3;
        for (int i = 0; i < 3; ++i) Rebuild();  // warm: the glyph atlas and every list at full size
    }
    // The body of a destructor runs before the members are destroyed, so the World is reset while
    // the font that the text points to still exists.
    ~Label() {
        World::Reset();
        Player::Get().Reset();
    }
    // The text never changes between calls, so the vertices are marked dirty first to ask for the
    // mesh again.
    void Rebuild() {
        text->SetVerticesDirty();
        text->Rebuild();
    }
};

void MeshRebuild(benchmark::State& state, Effect effect) {
    Label label(effect);
    // Read after the Label is built, so its setup and warm rebuilds stay out of the count.
    long long before = bench_support::Allocations();
    for (auto _ : state) {
        label.Rebuild();
        benchmark::DoNotOptimize(label.text->mesh().vertices().data());
    }
    // kAvgIterations divides the total by the iterations: 5 allocations over 1000 rebuilds show as
    // 0.005, so even a rare one keeps the counter above 0.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench_support::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    // Taken from the last rebuild, not averaged.
    state.counters["vertices"] = static_cast<double>(label.text->mesh().currentVertCount());
}

void BM_MeshRebuildPlain(benchmark::State& state) { MeshRebuild(state, Effect::None); }
void BM_MeshRebuildOutline8(benchmark::State& state) { MeshRebuild(state, Effect::Outline8); }
void BM_MeshRebuildOutlineShadow(benchmark::State& state) { MeshRebuild(state, Effect::OutlineShadow); }

}  // namespace

BENCHMARK(BM_MeshRebuildPlain);
BENCHMARK(BM_MeshRebuildOutline8);
BENCHMARK(BM_MeshRebuildOutlineShadow);
// Defines main, so it must stay outside the unnamed namespace.
BENCHMARK_MAIN();
