// Breaking a 4 x 3 glass pane into ten pieces (goal: under 2 ms), beside two baselines in the
// same run: cutting the ten cells alone, and copying the pane ten times without cutting. Each
// reports its heap allocations per break ("allocs"), counted around the measured work only.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics2d/CellFracture.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"
#include "game/world/objects/destructibles/glass/BreakableSurface.h"

using namespace engine;

namespace {

// The object stays inactive while it is assembled, so it becomes active with its scale, mesh
// parts, collider and kinematic body already in place.
Shard::BreakableSurface* MakePane() {
    GameObject* go = GameObject::Create("Pane");
    go->SetActive(false);
    go->transform()->SetLocalScale({4, 3, 0.1f});
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>();
    go->AddComponent<MeshCollider>();
    auto* body = go->AddComponent<RigidBody>();
    body->SetIsKinematic(true);
    auto* pane = go->AddComponent<Shard::BreakableSurface>();
    go->SetActive(true);
    return pane;
}

// Also restarts the shared random sequence from a fixed seed, so each break begins from the same
// random state. Pointers from an earlier MakePane must not be used after this call.
void Fresh() {
    World::Reset();
    Player::Get().Reset();
    Random::InitState(20261228);
}

// Sums the growth of a global counter between Begin and End, which must be called in pairs. Report
// hands over the sum and the library divides it by the iterations: 3 breaks of 40 allocations give
// 120, shown as 40.
struct Allocs {
    long long total = 0;
    long long start = 0;
    void Begin() { start = bench_support::Allocations(); }
    void End() { total += bench_support::Allocations() - start; }
    void Report(benchmark::State& state) const {
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
    }
};

void BM_PaneBreak(benchmark::State& state) {
    Allocs allocs;
    size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fresh();
        Shard::BreakableSurface* pane = MakePane();
        state.ResumeTiming();
        allocs.Begin();
        pane->ApplyDamage(DamageData(1));
        allocs.End();
        state.PauseTiming();
        // The search builds a list of its own, so it runs after End and with the timer paused. The
        // value is overwritten each time, so the counter shows the last break.
        pieces = FindObjectsOfType<Shard::BreakableSurface>().size();
        state.ResumeTiming();
    }
    // The loop resets only before a break, so the last pane and its pieces are cleared here.
    Fresh();
    allocs.Report(state);
    state.counters["pieces"] = static_cast<double>(pieces);
}

void BM_PaneCellsOnly(benchmark::State& state) {
    // The corners run counterclockwise around the origin and span 4 x 3, the same size as the
    // scale in MakePane.
    const std::vector<Vector2> pane = {{-2, -1.5f}, {2, -1.5f}, {2, 1.5f}, {-2, 1.5f}};
    // The two buffers outlive the loop, so capacity gained by one cut can serve later ones.
    std::vector<Vector2> sites, cell, scratch;
    // A private generator with a fixed seed picks the sites once, before counting starts, so every
    // iteration cuts the same cells.
    RandomGenerator random(7);
    for (int i = 0; i < Shard::BreakableSurface::kSites; ++i)
        sites.push_back({random.Range(-0.8f, 0.8f), random.Range(-0.8f, 0.8f)});
    Allocs allocs;
    for (auto _ : state) {
        allocs.Begin();
        for (size_t i = 0; i < sites.size(); ++i) {
            CellFracture::ClipCell(pane, sites, i, cell, scratch);
            benchmark::DoNotOptimize(cell.data());
        }
        allocs.End();
    }
    allocs.Report(state);
}

// Each iteration copies a newly built pane; its copies stay in the world until the next Fresh,
// outside the timer.
void BM_PaneCopiesOnly(benchmark::State& state) {
    Allocs allocs;
    for (auto _ : state) {
        state.PauseTiming();
        Fresh();
        GameObject* pane = MakePane()->gameObject();
        state.ResumeTiming();
        allocs.Begin();
        for (int i = 0; i < Shard::BreakableSurface::kSites; ++i) benchmark::DoNotOptimize(Instantiate(pane));
        allocs.End();
    }
    Fresh();
    allocs.Report(state);
}

}  // namespace

BENCHMARK(BM_PaneBreak)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaneCellsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaneCopiesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
