// The whole save for a large player state: building the record and writing it, and parsing it
// and applying it to the services. A wallet of 40 resource types, 30 knives, 10 level sets of
// 30 levels. Goal: each under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/World.h"
#include "game/audio/AudioManager.h"
#include "game/core/PersistanceManager.h"
#include "game/flow/Tutorial.h"
#include "game/progression/economy/GachaManager.h"
#include "game/progression/economy/KnivesStorage.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/progression/economy/StoreManager.h"

using namespace engine;

namespace {

// The services of a player deep into the game, wired to a persistence manager.
struct LargeState {
    ResourcesStorage wallet;
    KnivesStorage catalogue;
    std::vector<std::unique_ptr<KnifeData>> knives;
    std::vector<std::unique_ptr<LevelsData>> sets;
    PersistanceManager* persistance = nullptr;

    LargeState() {
        World::Reset();
        Player::Get().Reset();
        for (int t = 0; t < 40; ++t) wallet.Set(static_cast<ResourceType>(t * 6 + 1), 1000 + t);
        for (int k = 0; k < 30; ++k) AddKnife(k);
        auto* go = GameObject::Create("Main");
        auto* levels = go->AddComponent<LevelsManager>();
        for (int s = 0; s < 10; ++s) AddSet(s, *levels);
        persistance = go->AddComponent<PersistanceManager>();
        persistance->resources = &wallet;
        persistance->knives = &catalogue;
        persistance->levels = levels;
        persistance->audioManager = go->AddComponent<AudioManager>();
        persistance->storeManager = go->AddComponent<StoreManager>();
        persistance->gachaManager = go->AddComponent<GachaManager>();
        persistance->tutorial = go->AddComponent<Tutorial>();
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

std::filesystem::path BenchFolder() { return std::filesystem::temp_directory_path() / "knife-save-bench"; }

// The record and its JSON text, without touching the store.
void BuildSave(benchmark::State& state) {
    LargeState s;
    size_t bytes = 0;
    for (auto _ : state) {
        SaveData save;
        save.resources = s.wallet.Save();
        save.levels = s.persistance->levels->Save();
        save.knives = s.catalogue.Save();
        std::string text = save.ToJson();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Save(Local): build, write under "Save" and flush the store to the device.
void BuildAndWriteSave(benchmark::State& state) {
    LargeState s;
    for (auto _ : state) benchmark::DoNotOptimize(s.persistance->Save(SaveType::Local));
}

// Read "Save" back, parse it and hand every service its part.
void ParseAndApplySave(benchmark::State& state) {
    LargeState s;
    s.persistance->Save(SaveType::Local);
    for (auto _ : state) {
        std::optional<SaveData> save = s.persistance->GetLocalSaveData();
        s.persistance->Load(save ? &*save : nullptr);
    }
    if (s.wallet.GetCount(static_cast<ResourceType>(1)) != 1000) state.SkipWithError("the save did not apply");
}

}  // namespace

BENCHMARK(BuildSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildAndWriteSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseAndApplySave)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetConsoleMinimumLevel(LogLevel::Error);
    std::filesystem::remove_all(BenchFolder());
    DataFolder::Set(BenchFolder());
    Settings::Reopen();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Settings::Reopen();
    std::filesystem::remove_all(BenchFolder());
    return 0;
}
