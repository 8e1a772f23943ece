// The knife sandbox: 10 knives stuck around the walls and one knife thrown again and again,
// each time from where it stuck, as a player throws it; after a bounce or a lost flight it is
// placed back on its spawn point, as a level respawns it. One iteration is one frame: the
// throw when one is due, a physics step and all knife logic (the knives, the controller, the
// touch input). Time is microseconds per frame; allocs_per_frame counts heap allocations per
// steady frame and allocs_per_throw per throw cycle (goal 0 for both).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/KnifeSandbox.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr int kStuckKnives = 10;

void KnifeSandboxFrame(benchmark::State& state) {
    bench_support::Sandbox sandbox(kStuckKnives);
    long long frames = 0, allocations = 0;
    const long long throwsBefore = sandbox.throws, sticksBefore = sandbox.sticks;
    const long long placingsBefore = sandbox.placings;
    for (auto _ : state) {
        const long long before = bench_support::Allocations();
        bench_support::tracing = true;
        sandbox.Frame();
        bench_support::tracing = false;
        allocations += bench_support::Allocations() - before;
        ++frames;
    }
    const auto throws = static_cast<double>(sandbox.throws - throwsBefore);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocs_per_throw"] = throws > 0 ? static_cast<double>(allocations) / throws : 0.0;
    state.counters["throws"] = throws;
    state.counters["sticks"] = static_cast<double>(sandbox.sticks - sticksBefore);
    state.counters["placed_back"] = static_cast<double>(sandbox.placings - placingsBefore);
    if (sandbox.throws == 0 || sandbox.sticks == 0) state.SkipWithError("the knife was not thrown and stuck");
}

}  // namespace

BENCHMARK(KnifeSandboxFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetConsoleMinimumLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
