#pragma once
// A main scene with the real container, game controller, knife controller, spawn recorder,
// levels manager and persistence (wallet and knives from the game's tuning), and level scenes
// written by the test into a folder of its own. The knife is the game's first knife.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"
#include "game/core/AnimationCurveScriptableObject.h"
#include "game/core/DIContainer.h"
#include "game/flow/GameController.h"
#include "game/flow/level/SpawnsRecorder.h"
#include "game/knife/BaseInputSystem.h"
#include "game/knife/KnifeController.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/economy/KnivesStorage.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/save/PersistanceManager.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/FakeAttribution.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace flow_test {

constexpr float kFrame = 1.0f / 60.0f;

class LevelFlowWorld : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        attribution = std::make_unique<testing_support::FakeAttribution>();
        engine::Assets::Clear();  // fresh tuning assets: completion and the current knife live there
        std::filesystem::create_directories(folder / "data");
        engine::DataFolder::Set(folder / "data");
        engine::Settings::Reopen();
        knife_test::SetKnifeLayers();

        set = std::make_unique<LevelsData>();
        set->SetName("TestSet");
        set->data.reserve(16);  // levels are held by address
        curve = std::make_unique<AnimationCurveScriptableObject>();
        curve->Value = engine::AnimationCurve::Linear(0, 0, 10, 30);

        testing_support::ServicesScene managers;
        managers.Register(engine::Assets::Load<engine::ScriptableObject>("tuning/economy/Resources"))
            .Register(engine::Assets::Load<engine::ScriptableObject>("tuning/economy/Knives"));
        knifeController = managers.Add<KnifeController>();
        knifeController->forceCurve = curve.get();
        input = managers.Add<BaseInputSystem>();
        game = managers.Add<GameController>();
        game->firstLevelCompletionReward = ResourceValue(ResourceType::Coin, 50);
        game->afterwardsLevelCompletionReward = ResourceValue(ResourceType::Coin, 10);
        recorder = managers.Add<SpawnsRecorder>();
        persistance = managers.Add<PersistanceManager>();
        levels = managers.Add<LevelsManager>();
        managers.Wake();
        levels->levelsDataSet.emplace_back(set.get());
        wallet = DIContainer::Get<ResourcesStorage>();
        knives = DIContainer::Get<KnivesStorage>();
        RunUntil([&] { return persistance->IfLoaded().IsResolved(); }, 10.0f);
    }

    void TearDown() override {
        TestWorld::TearDown();
        engine::Settings::Reopen();
        engine::DataFolder::Set(testing_support::ProcessDataFolder());
    }

    // A level scene: `roots` is the JSON text of the scene's root objects.
    void AddScene(const std::string& name, const std::string& roots) {
        folder.Write(name + ".scene.json", "{\"roots\": [" + roots + "]}");
        engine::Project::Get().AddScene(name, (folder / (name + ".scene")).string());
    }

    // A level root with a start point over a wooden floor, the given extra components on the
    // root and extra objects beside the floor.
    static std::string LevelRoot(const std::string& components = "", const std::string& children = "") {
        return R"({"name": "Level", "components": [{"type": "MazeGameMode", "startPoint": {"ref": "start"}})" +
               (components.empty() ? std::string() : ", " + components) + R"(],
            "children": [
              {"name": "Floor", "id": "floor", "transform": {"position": [0, -1, 0]},
               "components": [{"type": "BoxCollider", "size": [20, 2, 2]},
                              {"type": "CollisionObject", "collisionMaterial": {"asset": "tuning/materials/Wood"}}],
               "children": [{"name": "Start", "id": "start", "transform": {"position": [0, 1, 0]}}]})" +
               (children.empty() ? std::string() : ", " + children) + "]}";
    }

    LevelData& AddLevel(const std::string& id, const std::string& scene, bool revivable = true) {
        LevelData level;
        level.id = id;
        level.masterLevel = scene;
        level.chunksCount = 0;
        level.revivable = revivable;
        set->data.push_back(level);
        return set->data.back();
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const double end = engine::Time::realtimeSinceStartup + seconds;
        while (!done()) {
            if (engine::Time::realtimeSinceStartup > end) return false;
            engine::Player::Get().Step(kFrame);
        }
        return true;
    }
    void RunSeconds(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        engine::Player::Get().RunFrames(frames, kFrame);
    }

    // Loads the level and starts it as the in-level screen would; false when it did not load.
    bool PlayAndStart(LevelData& level) {
        engine::Promise<void> loading = game->PlayLevel(&level);
        if (!RunUntil([&] { return !loading.IsPending(); }, 10.0f) || !loading.IsResolved()) return false;
        game->CurrentLevel()->StartLevel();
        return true;
    }

    Knife* CurrentKnife() const { return knifeController->GetKnife(); }

    testing_support::TempFolder folder{"level-flow"};
    std::unique_ptr<LevelsData> set;
    std::unique_ptr<AnimationCurveScriptableObject> curve;
    std::unique_ptr<testing_support::FakeAttribution> attribution;  // made after the world reset
    KnifeController* knifeController = nullptr;
    BaseInputSystem* input = nullptr;
    GameController* game = nullptr;
    SpawnsRecorder* recorder = nullptr;
    PersistanceManager* persistance = nullptr;
    LevelsManager* levels = nullptr;
    ResourcesStorage* wallet = nullptr;
    KnivesStorage* knives = nullptr;
};

}  // namespace flow_test
