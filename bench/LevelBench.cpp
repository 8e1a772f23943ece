// The game's levels from the main scene, headless (batch mode: no window, no sound device):
// - LevelLoad: loading the busiest level (its scene plus the generation of 10 chunks), in
//   milliseconds of wall time;
// - AutoplayFrame: one frame of the automatic thrower playing the busiest level, throwing and
//   sticking the knife as a player would, with heap allocations per steady frame (goal 0).
//   Not steady, and counted apart: the frame that ends the level (results, save, analytics),
//   and event frames, in which the wallet changed (a chest opened: the reward, its save and
//   its analytics line); allocs_per_event is their average, allocating_frames the steady
//   frames that allocated at all. The start's device lookups, answered from another thread
//   after a delay in real time, are in before any frame is measured.
// The busiest level is the one with the highest measured frame cost over every level of every
// set of the road map; the costs of all of them are printed first. LEVEL_BENCH_LEVEL=<level id>
// in the environment plays that level instead.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/core/DIContainer.h"
#include "game/flow/GameController.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/knife/AIInputSystem.h"
#include "game/knife/KnifeController.h"
#include "game/progression/data/LevelData.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/save/PersistanceManager.h"
#include "game/world/objects/CollisionInfo.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr uint32_t kSeed = 20261227;  // the automatic thrower's throws are the same every run
constexpr int kStartFrames = 120;     // after a start: the level's opening, pools filling
constexpr int kSurveyFrames = 900;    // frames timed per level to find the busiest
constexpr int kWarmFrames = 600;      // before AutoplayFrame measures: lists and caches at size
constexpr long long kJudgedFrames = 3000;  // a run this long has thrown and stuck many times

// This thread's processor time: other programs on the machine do not change the survey's order.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// A level by its place in the road map, valid across reloads of the project.
struct LevelPlace {
    size_t set = 0;
    size_t level = 0;
    std::string id;
    double frameMicros = 0;
};

// The games' data folder, emptied after each and removed at the programme's exit.
const testing_support::TempFolder& GameData() {
    static const testing_support::TempFolder folder{"level-bench"};
    return folder;
}

struct Game {
    GameController* game = nullptr;
    LevelsManager* levels = nullptr;
    KnifeController* knives = nullptr;
    long long throws = 0, sticks = 0, walletChanges = 0;

    Game() {
        World::Reset();
        Player::Get().Reset();
        DataFolder::Set(GameData().path());
        Settings::Reopen();
        Project::Get().Load();
        SceneManager::LoadScene(Project::Get().mainScene());
        game = DIContainer::Get<GameController>();
        levels = DIContainer::Get<LevelsManager>();
        knives = DIContainer::Get<KnifeController>();
        auto* persistance = DIContainer::Get<PersistanceManager>();
        for (int i = 0; i < 600 && persistance && persistance->IfLoaded().IsPending(); ++i)
            Player::Get().Step(kFrame);
        AwaitAdvertisingId(persistance);
        if (ResourcesStorage* wallet = persistance ? DIContainer::Get<ResourcesStorage>() : nullptr)
            wallet->CountChanged.Subscribe([this](ResourceType, int, int) { ++walletChanges; });
        if (knives) {
            knives->KnifeThrowed.Subscribe([this](Knife*, Vector2, float) { ++throws; });
            knives->KnifeReactedToCollision.Subscribe(
                [this](const CollisionInfo& info) { sticks += info.isStucked; });
        }
    }
    ~Game() {
        World::Reset();
        GameData().Clear();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The start asks the device for its advertising id; the answer comes from another thread
    // after a delay in real time and is kept, so it would land in some measured frame.
    static void AwaitAdvertisingId(PersistanceManager* persistance) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (persistance && persistance->AnalitycsId().empty() &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Player::Get().Step(kFrame);
        }
    }

    bool Ready() const { return game && levels && knives && !levels->levelsDataSet.empty(); }

    std::vector<LevelPlace> Places() const {
        std::vector<LevelPlace> places;
        for (size_t s = 0; s < levels->levelsDataSet.size(); ++s) {
            LevelsData* set = levels->levelsDataSet[s].get();
            for (size_t l = 0; set && l < set->data.size(); ++l) places.push_back({s, l, set->data[l].id});
        }
        return places;
    }
    LevelData* At(const LevelPlace& place) const {
        LevelsData* set = levels->levelsDataSet[place.set].get();
        return set && place.level < set->data.size() ? &set->data[place.level] : nullptr;
    }

    // Plays the level's load to its end; false when it failed.
    bool Load(LevelData& level) {
        Promise<void> loading = game->PlayLevel(&level);
        for (int i = 0; i < 6000 && loading.IsPending(); ++i) Player::Get().Step(kFrame);
        return loading.IsResolved() && game->CurrentLevel();
    }
    // Loads and starts the level as the level runner does, and plays its opening.
    bool Start(LevelData& level) {
        if (!Load(level)) return false;
        Random::InitState(kSeed);
        game->CurrentLevel()->StartLevel();
        Player::Get().RunFrames(kStartFrames, kFrame);
        return true;
    }
    bool Ended() const { return !game->CurrentLevel() || game->CurrentLevel()->IsEnded(); }
};

// Every level of the road map, timed over the same number of played frames, busiest first.
std::vector<LevelPlace> Survey() {
    Game g;
    std::vector<LevelPlace> places;
    if (!g.Ready() || !AIInputSystem::TakeOverInput()) return places;
    places = g.Places();
    for (LevelPlace& place : places) {
        LevelData* level = g.At(place);
        double seconds = 0;
        int frames = 0;
        while (frames < kSurveyFrames && level && g.Start(*level)) {
            const double start = ThreadSeconds();
            for (; frames < kSurveyFrames && !g.Ended(); ++frames) Player::Get().Step(kFrame);
            seconds += ThreadSeconds() - start;
        }
        place.frameMicros = frames ? seconds * 1e6 / frames : 0;
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const LevelPlace& a, const LevelPlace& b) { return a.frameMicros > b.frameMicros; });
    return places;
}

const LevelPlace* Busiest() {
    static const std::vector<LevelPlace> places = [] {
        std::vector<LevelPlace> surveyed = Survey();
        // LEVEL_BENCH_LEVEL=<id> plays that level instead, to compare runs on one level.
        if (const char* pinned = std::getenv("LEVEL_BENCH_LEVEL")) {
            auto it = std::find_if(surveyed.begin(), surveyed.end(),
                                   [pinned](const LevelPlace& p) { return p.id == pinned; });
            if (it != surveyed.end()) std::rotate(surveyed.begin(), it, it + 1);
        }
        std::fprintf(stderr, "processor time per frame by level (automatic thrower, %d frames each):\n",
                     kSurveyFrames);
        for (const LevelPlace& p : surveyed)
            std::fprintf(stderr, "  %-12s %8.1f us\n", p.id.c_str(), p.frameMicros);
        return surveyed;
    }();
    return places.empty() || places.front().frameMicros <= 0 ? nullptr : &places.front();
}

void LevelLoad(benchmark::State& state) {
    const LevelPlace* busiest = Busiest();
    Game g;
    if (!busiest || !g.Ready() || !g.At(*busiest)) {
        state.SkipWithError("no level could be played");
        return;
    }
    LevelData level = *g.At(*busiest);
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
    state.SetLabel(busiest->id);
}

void AutoplayFrame(benchmark::State& state) {
    const LevelPlace* busiest = Busiest();
    Game g;
    if (!busiest || !g.Ready() || !AIInputSystem::TakeOverInput()) {
        state.SkipWithError("the main scene has no game controller, levels or automatic thrower");
        return;
    }
    LevelData* level = g.At(*busiest);
    if (!level || !g.Start(*level)) {
        state.SkipWithError("the level did not load");
        return;
    }
    Player::Get().RunFrames(kWarmFrames, kFrame);
    long long frames = 0, allocations = 0, allocatingFrames = 0, restarts = 0;
    long long eventFrames = 0, eventAllocations = 0;
    const long long throwsBefore = g.throws, sticksBefore = g.sticks;
    for (auto _ : state) {
        const long long before = bench_support::Allocations(), walletBefore = g.walletChanges;
        bench_support::tracing = true;
        Player::Get().Step(kFrame);
        bench_support::tracing = false;
        const long long made = bench_support::Allocations() - before;
        if (g.Ended()) {
            // The frame that ends the level (results, save, analytics) is no steady frame.
            state.PauseTiming();
            ++restarts;
            if (!g.Start(*level)) {
                state.SkipWithError("the level did not load again");
                return;
            }
            state.ResumeTiming();
            continue;
        }
        if (g.walletChanges != walletBefore) {
            ++eventFrames;
            eventAllocations += made;
            continue;
        }
        allocations += made;
        allocatingFrames += made > 0;
        ++frames;
    }
    state.SetLabel(busiest->id);
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["event_frames"] = static_cast<double>(eventFrames);
    state.counters["allocs_per_event"] =
        eventFrames ? static_cast<double>(eventAllocations) / static_cast<double>(eventFrames) : 0;
    state.counters["throws_per_1k"] =
        frames ? 1000.0 * static_cast<double>(g.throws - throwsBefore) / frames : 0;
    state.counters["sticks_per_1k"] =
        frames ? 1000.0 * static_cast<double>(g.sticks - sticksBefore) / frames : 0;
    state.counters["restarts"] = static_cast<double>(restarts);
    state.counters["sound_device"] = AudioEngine::HasDevice() ? 1 : 0;  // must stay 0
    // Only a run long enough for a throw is judged: the framework first probes with one iteration.
    if (frames >= kJudgedFrames && (g.throws == throwsBefore || g.sticks == sticksBefore))
        state.SkipWithError("the knife was not thrown and stuck");
    if (AudioEngine::HasDevice()) state.SkipWithError("a sound device was opened");
}

}  // namespace

BENCHMARK(LevelLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(AutoplayFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetConsoleMinimumLevel(LogLevel::Error);
    Application::isBatchMode = true;  // the headless game: no window and no sound device
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
