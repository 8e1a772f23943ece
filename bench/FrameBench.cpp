// Frame cost of many behaviours and routines, and heap allocations per steady frame.
// The behaviour benchmarks also time a plain loop of virtual calls over the same
// objects, making just the calls their types override: the floor the world is held to.
#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

int sink = 0;  // the calls' work, so none of them is empty

class Empty : public Behaviour {
public:
    void Update() override { ++sink; }
};

// A mix as a level has it: most behaviours override one call, some two, some none.
class UpdateOnly : public Behaviour {
public:
    void Update() override { ++sink; }
};
class UpdateAndLate : public Behaviour {
public:
    void Update() override { ++sink; }
    void LateUpdate() override { ++sink; }
};
class FixedOnly : public Behaviour {
public:
    void FixedUpdate() override { ++sink; }
};
class NoFrameCalls : public Behaviour {
public:
    void Awake() override { ++sink; }
};

class Waiter : public Behaviour {
public:
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        while (true) co_await WaitForSeconds(3600.0f);
    }
};

class EveryFrame : public Behaviour {
public:
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        while (true) {
            ++sink;
            co_await NextFrame();
        }
    }
};

// The calls a plain loop makes: each object's overridden calls, nothing else.
struct PlainCalls {
    std::vector<Behaviour*> fixed, update, late;
    void Frame() const {
        for (auto* b : fixed) b->FixedUpdate();
        for (auto* b : update) b->Update();
        for (auto* b : late) b->LateUpdate();
    }
};

void ResetWorld() {
    World::Reset();
    Player::Get().Reset();
    Time::fixedDeltaTime = 1.0f / 60.0f;  // one fixed step a frame, so both loops make the same calls
}

template <class B>
void Add(PlainCalls& plain, bool fixed, bool update, bool late) {
    B* b = GameObject::Create("b")->AddComponent<B>();
    if (fixed) plain.fixed.push_back(b);
    if (update) plain.update.push_back(b);
    if (late) plain.late.push_back(b);
}

PlainCalls PopulateOne(int count) {
    PlainCalls plain;
    for (int i = 0; i < count; ++i) Add<Empty>(plain, false, true, false);
    return plain;
}

PlainCalls PopulateMixed(int count) {
    PlainCalls plain;
    for (int i = 0; i < count; ++i) {
        switch (i % 4) {
            case 0: Add<UpdateOnly>(plain, false, true, false); break;
            case 1: Add<UpdateAndLate>(plain, false, true, true); break;
            case 2: Add<FixedOnly>(plain, true, false, false); break;
            default: Add<NoFrameCalls>(plain, false, false, false); break;
        }
    }
    return plain;
}

constexpr float kFrame = 1.0f / 60.0f;

double ThreadNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Each iteration steps the world, then makes the plain loop's calls, both timed on this
// thread's CPU clock so a busy machine weighs on them alike.
void MeasureAgainstPlain(benchmark::State& state, const PlainCalls& plain, int count) {
    Player::Get().RunFrames(3, kFrame);  // Start runs, lists reach their steady size
    long long before = bench_support::Allocations();
    long long frames = 0;
    double engineNs = 0, plainNs = 0;
    for (auto _ : state) {
        const double t0 = ThreadNanoseconds();
        Player::Get().Step(kFrame);
        const double t1 = ThreadNanoseconds();
        plain.Frame();
        benchmark::ClobberMemory();
        plainNs += ThreadNanoseconds() - t1;
        engineNs += t1 - t0;
        ++frames;
    }
    long long allocations = bench_support::Allocations() - before;
    const double calls = static_cast<double>(frames) * count;
    state.counters["ns_per_behaviour"] = engineNs / calls;
    state.counters["plain_ns_per_behaviour"] = plainNs / calls;
    state.counters["vs_plain"] = engineNs / plainNs;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    World::Reset();
}

void OneCallEach(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ResetWorld();
    MeasureAgainstPlain(state, PopulateOne(count), count);
}

void MixedCalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ResetWorld();
    MeasureAgainstPlain(state, PopulateMixed(count), count);
}

// Steps one frame per iteration and reports the cost per item and the allocations per frame.
void StepFrames(benchmark::State& state, int items, const char* perItem) {
    long long before = bench_support::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        Player::Get().Step(kFrame);
        ++frames;
    }
    long long allocations = bench_support::Allocations() - before;
    state.counters[perItem] =
        benchmark::Counter(static_cast<double>(frames) * items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

template <class B>
void RoutineFrames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ResetWorld();
    for (int i = 0; i < count; ++i) GameObject::Create("b")->AddComponent<B>();
    Player::Get().RunFrames(3, kFrame);
    StepFrames(state, count, "ns_per_routine");
    World::Reset();
}

void RoutinesWaitingOnSeconds(benchmark::State& state) { RoutineFrames<Waiter>(state); }
void RoutinesResumingEachFrame(benchmark::State& state) { RoutineFrames<EveryFrame>(state); }

// Pooled objects going in and out of play: activation and deactivation every frame.
void ToggleActive(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ResetWorld();
    std::vector<GameObject*> pool;
    for (int i = 0; i < count; ++i) {
        auto* root = GameObject::Create("pooled");
        root->AddComponent<UpdateOnly>();
        root->AddComponent<NoFrameCalls>();
        for (int c = 0; c < 3; ++c) {
            auto* child = GameObject::Create("part");
            child->transform()->SetParent(root->transform());
            child->AddComponent<UpdateAndLate>();
        }
        pool.push_back(root);
    }
    Player::Get().RunFrames(3, kFrame);
    for (int warm = 0; warm < 2; ++warm) {
        for (auto* go : pool) go->SetActive(false);
        Player::Get().Step(kFrame);
        for (auto* go : pool) go->SetActive(true);
        Player::Get().Step(kFrame);
    }
    long long before = bench_support::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        for (auto* go : pool) go->SetActive(false);
        Player::Get().Step(kFrame);
        for (auto* go : pool) go->SetActive(true);
        Player::Get().Step(kFrame);
        frames += 2;
    }
    long long allocations = bench_support::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    World::Reset();
}

// Culling headless: every mesh renderer's world box against one camera each frame.
void CullMeshRenderers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ResetWorld();
    auto box = Mesh::Box();
    auto* cam = GameObject::Create("camera");
    cam->transform()->SetPosition({0, 0, -30});
    cam->AddComponent<Camera>();
    for (int i = 0; i < count; ++i) {
        auto* go = GameObject::Create("mesh");
        go->transform()->SetPosition({static_cast<float>(i % 40) - 20.0f, static_cast<float>(i / 40 % 40) - 20.0f, 0});
        go->AddComponent<MeshFilter>()->SetMesh(box);
        go->AddComponent<MeshRenderer>();
    }
    Player::Get().RunFrames(3, kFrame);
    StepFrames(state, count, "ns_per_renderer");
    World::Reset();
}

// Screen to world conversions, as input and camera-follow code make them every frame.
void ViewportToWorldPoint(benchmark::State& state) {
    ResetWorld();
    auto* go = GameObject::Create("camera");
    go->transform()->SetPosition({1, 2, -10});
    auto* cam = go->AddComponent<Camera>();
    float x = 0;
    for (auto _ : state) {
        x = x > 1.0f ? 0.0f : x + 0.001f;
        benchmark::DoNotOptimize(cam->ViewportToWorldPoint({x, 0.5f, 10.0f}));
    }
    World::Reset();
}

}  // namespace

BENCHMARK(OneCallEach)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(MixedCalls)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoutinesWaitingOnSeconds)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoutinesResumingEachFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ToggleActive)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(CullMeshRenderers)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ViewportToWorldPoint);

int main(int argc, char** argv) {
    Log::SetConsoleMinimumLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
