// The game's levels from the main scene: loading a level (its scene plus the generation of
// 10 chunks) in milliseconds of wall time, and one frame of the automatic thrower playing the
// busiest level of the first set, with heap allocations per frame (goal 0).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/core/DIContainer.h"
#include "game/core/PersistanceManager.h"
#include "game/flow/GameController.h"
#include "game/knife/AIInputSystem.h"
#include "game/progression/economy/LevelsData.h"
#include "game/progression/economy/LevelsManager.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
    GameController* game = nullptr;
    LevelsData* set = nullptr;

    Game() {
        World::Reset();
        Player::Get().Reset();
        DataFolder::Set(std::filesystem::temp_directory_path() / ("level-bench-" + std::to_string(::getpid())));
        Settings::Reopen();
        Project::Get().Load();
        SceneManager::LoadScene(Project::Get().mainScene());
        game = DIContainer::Get<GameController>();
        auto* levels = DIContainer::Get<LevelsManager>();
        set = levels ? levels->CurrentLevelsSet() : nullptr;
        auto* persistance = DIContainer::Get<PersistanceManager>();
        for (int i = 0; i < 600 && persistance && persistance->IfLoaded().IsPending(); ++i) Player::Get().Step(kFrame);
    }
    ~Game() {
        World::Reset();
        std::filesystem::remove_all(DataFolder::Get());
    }

    // Plays the level's load to its end; false when it failed.
    bool Load(LevelData& level) {
        Promise<void> loading = game->PlayLevel(&level);
        for (int i = 0; i < 6000 && loading.IsPending(); ++i) Player::Get().Step(kFrame);
        return loading.IsResolved();
    }
    // The level of the set with the most chunks.
    LevelData* Busiest() const {
        LevelData* best = nullptr;
        for (auto& level : set->data)
            if (!best || level.chunksCount > best->chunksCount) best = &level;
        return best;
    }
};

void LevelLoad(benchmark::State& state) {
    Game g;
    if (!g.game || !g.set || g.set->data.empty()) {
        state.SkipWithError("the main scene has no game controller or levels");
        return;
    }
    LevelData level = *g.Busiest();
    level.chunksCount = 10;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The 0.3 s unload pause is simulated time; only the work is measured.
        if (!g.Load(level)) {
            state.SkipWithError("the level did not load");
            return;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void AutoplayFrame(benchmark::State& state) {
    Game g;
    if (!g.game || !g.set || g.set->data.empty() || !AIInputSystem::TakeOverInput()) {
        state.SkipWithError("the main scene has no game controller, levels or automatic thrower");
        return;
    }
    if (!g.Load(*g.Busiest())) {
        state.SkipWithError("the level did not load");
        return;
    }
    g.game->CurrentLevel()->StartLevel();
    Player::Get().RunFrames(600, kFrame);  // warm up: pools, lists and caches reach their size
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        const long long before = bench_support::Allocations();
        Player::Get().Step(kFrame);
        allocations += bench_support::Allocations() - before;
        ++frames;
        if (g.game->CurrentLevel() && g.game->CurrentLevel()->IsEnded()) {
            state.PauseTiming();
            g.Load(*g.Busiest());  // play it again
            g.game->CurrentLevel()->StartLevel();
            Player::Get().RunFrames(60, kFrame);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(LevelLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(AutoplayFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetConsoleMinimumLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
