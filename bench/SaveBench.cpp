// The whole save for a large player state: building the record and writing it, and parsing it
// and applying it to the services. A wallet of 40 resource types, 30 knives, 10 level sets of
// 30 levels. Goal: each under 1 ms. Every benchmark reports its heap allocations per iteration
// ("allocs"). SaveBesideRawWrite puts the local save's build and write next to a plain write and
// fsync of the same bytes in the same iteration: save_us, raw_us and ratio = save / raw (goal: at
// most 1.2).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/World.h"
#include "game/audio/manager/AudioManager.h"
#include "game/flow/Tutorial.h"
#include "game/progression/economy/KnivesStorage.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/progression/store/GachaManager.h"
#include "game/progression/store/StoreManager.h"
#include "game/save/PersistanceManager.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// The services of a player deep into the game, wired to a persistence manager.
struct LargeState {
    ResourcesStorage wallet;
    KnivesStorage catalogue;
    std::vector<std::unique_ptr<KnifeData>> knives;
    std::vector<std::unique_ptr<LevelsData>> sets;
    PersistanceManager* persistance = nullptr;
    LevelsManager* levels = nullptr;

    LargeState() {
        World::Reset();
        Player::Get().Reset();
        for (int t = 0; t < 40; ++t) wallet.Set(static_cast<ResourceType>(t * 6 + 1), 1000 + t);
        for (int k = 0; k < 30; ++k) AddKnife(k);
        auto* go = GameObject::Create("Main");
        levels = go->AddComponent<LevelsManager>();
        for (int s = 0; s < 10; ++s) AddSet(s, *levels);
        persistance = go->AddComponent<PersistanceManager>();
        wallet.AddSavePart(*persistance);
        catalogue.AddSavePart(*persistance);
        levels->AddSavePart(*persistance);
        go->AddComponent<AudioManager>()->AddSavePart(*persistance);
        go->AddComponent<StoreManager>()->AddSavePart(*persistance);
        go->AddComponent<GachaManager>()->AddSavePart(*persistance);
        go->AddComponent<Tutorial>()->AddSavePart(*persistance);
    }
    void AddKnife(int k) {
        auto knife = std::make_unique<KnifeData>();
        knife->SetName("Knife" + std::to_string(k));
        knife->levelData.resize(10);
        knife->SetUnlocked(true);
        knife->SetLevel(k % 10);
        catalogue.knivesData.emplace_back(knife.get());
        knives.push_back(std::move(knife));
    }
    void AddSet(int s, LevelsManager& levels) {
        auto set = std::make_unique<LevelsData>();
        set->SetName("Set" + std::to_string(s));
        for (int l = 0; l < 30; ++l) {
            LevelData level;
            level.id = set->name() + "_" + std::to_string(l);
            level.isCompleted = s < 5 || l < 15;
            set->data.push_back(level);
        }
        levels.levelsDataSet.emplace_back(set.get());
        sets.push_back(std::move(set));
    }
};

// Heap allocations per iteration since `before`.
void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench_support::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baseline: open, write, fsync and close, with nothing around it.
bool RawWrite(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = true;
    while (ok && !bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        ok = written > 0;
        if (ok) bytes.remove_prefix(static_cast<size_t>(written));
    }
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// The record and its JSON text, without touching the store.
void BuildSave(benchmark::State& state) {
    LargeState s;
    size_t bytes = 0;
    const long long before = bench_support::Allocations();
    for (auto _ : state) {
        SaveData save;
        save.resources = s.wallet.Save();
        save.levels = s.levels->Save();
        save.knives = s.catalogue.Save();
        std::string text = save.ToJson();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    ReportAllocations(state, before);
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Save(Local): build, write under "Save" and flush the store to the device.
void BuildAndWriteSave(benchmark::State& state) {
    LargeState s;
    const long long before = bench_support::Allocations();
    for (auto _ : state) benchmark::DoNotOptimize(s.persistance->Save(SaveType::Local));
    ReportAllocations(state, before);
}

// Each iteration saves locally, then writes the stored file's bytes raw to a file beside it; the
// reported time is the save's.
void SaveBesideRawWrite(benchmark::State& state) {
    LargeState s;
    s.persistance->Save(SaveType::Local);
    const std::filesystem::path stored = Settings::store().file();
    const std::optional<std::string> bytes = AtomicFile::Read(stored);
    if (!bytes) return state.SkipWithError("the stored settings cannot be read");
    const std::filesystem::path raw = stored.parent_path() / "raw-write.bin";
    double saveTime = 0, rawTime = 0;
    long long saveAllocations = 0;
    for (auto _ : state) {
        const long long before = bench_support::Allocations();
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(s.persistance->Save(SaveType::Local));
        const double t = SecondsSince(start);
        saveAllocations += bench_support::Allocations() - before;
        start = std::chrono::steady_clock::now();
        const bool written = RawWrite(raw, *bytes);
        rawTime += SecondsSince(start);
        if (!written) {
            state.SkipWithError("the raw write failed");
            break;
        }
        saveTime += t;
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["save_us"] = saveTime / n * 1e6;
    state.counters["raw_us"] = rawTime / n * 1e6;
    state.counters["ratio"] = rawTime > 0 ? saveTime / rawTime : 0;
    state.counters["allocs"] = static_cast<double>(saveAllocations) / n;
    state.counters["bytes"] = static_cast<double>(bytes->size());
}

// Read "Save" back, parse it and hand every service its part.
void ParseAndApplySave(benchmark::State& state) {
    LargeState s;
    s.persistance->Save(SaveType::Local);
    const long long before = bench_support::Allocations();
    for (auto _ : state) {
        std::optional<SaveData> save = s.persistance->GetLocalSaveData();
        s.persistance->Load(save ? &*save : nullptr);
    }
    ReportAllocations(state, before);
    if (s.wallet.GetCount(static_cast<ResourceType>(1)) != 1000) state.SkipWithError("the save did not apply");
}

}  // namespace

BENCHMARK(BuildSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildAndWriteSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveBesideRawWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseAndApplySave)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetConsoleMinimumLevel(LogLevel::Error);
    const testing_support::TempFolder folder{"knife-save-bench"};
    DataFolder::Set(folder.path());
    Settings::Reopen();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Settings::Reopen();
    return 0;
}
