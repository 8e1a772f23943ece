// Frame cost of many behaviours and routines, and heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

class Empty : public Behaviour {
public:
    void Update() override {}
};

class Waiter : public Behaviour {
public:
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        while (true) co_await WaitForSeconds(3600.0f);
    }
};

template <class B>
void Populate(int count) {
    World::Reset();
    Player::Get().Reset();
    for (int i = 0; i < count; ++i) GameObject::Create("b")->AddComponent<B>();
    // Warm up: Start runs, lists reach their steady size.
    Player::Get().RunFrames(3);
}

template <class B>
void RunFrames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Populate<B>(count);
    long long before = bench_support::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        Player::Get().Step(1.0f / 60.0f);
        ++frames;
    }
    long long allocations = bench_support::Allocations() - before;
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    World::Reset();
}

void EmptyUpdate(benchmark::State& state) { RunFrames<Empty>(state); }
void RoutinesWaitingOnSeconds(benchmark::State& state) { RunFrames<Waiter>(state); }

}  // namespace

BENCHMARK(EmptyUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoutinesWaitingOnSeconds)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetConsoleMinimumLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
