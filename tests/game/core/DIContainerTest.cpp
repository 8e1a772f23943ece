#include "game/core/DIContainer.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/DataFolder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/World.h"
#include "game/app/ApplicationController.h"
#include "game/cheats/Cheats.h"
#include "game/app/GameStatistics.h"
#include "game/audio/AudioManager.h"
#include "game/core/LazyInjectProperty.h"
#include "game/flow/GameController.h"
#include "game/flow/Tutorial.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/flow/level/SpawnsRecorder.h"
#include "game/flow/modes/MazeGameMode.h"
#include "game/knife/BaseInputSystem.h"
#include "game/knife/CameraController.h"
#include "game/knife/KnifeController.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/UITextLocalization.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/store/GachaManager.h"
#include "game/progression/store/StoreManager.h"
#include "game/save/PersistanceManager.h"
#include "game/services/ads/AdsManager.h"
#include "game/social/ISocialService.h"
#include "game/ui/UIController.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace di_test {

// Every set-up-done call, in the order it came.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Notes its set-up-done call instead of loading a save.
class RecordingPersistance : public PersistanceManager {
public:
    void DIContainerSetupDone() override {
        auto* ads = DIContainer::Get<AdsManager>();
        Calls().push_back(std::string("PersistanceManager, statistics subscribed: ") +
                          (ads && !ads->RewardAdRewardRecieved.empty() ? "yes" : "no"));
    }
    static void Reflect(engine::TypeBuilder<RecordingPersistance>& t) { t.Base<PersistanceManager>(); }
};

class RecordingAsset : public engine::ScriptableObject, public IDIContainerCallbackReceiver {
public:
    void DIContainerSetupDone() override {
        auto* ads = DIContainer::Get<AdsManager>();
        Calls().push_back(name() + ", statistics subscribed: " +
                          (ads && !ads->RewardAdRewardRecieved.empty() ? "yes" : "no"));
    }
};

class SecondRecordingAsset : public RecordingAsset {};

class OtherAsset : public engine::ScriptableObject {};

// Lets a test put a level in play.
class TestGameController : public GameController {
public:
    void SetLevel(BaseGameLevel* level) { currentLevel_ = level; }
    static void Reflect(engine::TypeBuilder<TestGameController>& t) { t.Base<GameController>(); }
};

class Holder : public engine::Behaviour {
public:
    engine::Ref<LevelsManager> levelsManager;
    engine::Ref<ISocialService> social;
    engine::Ref<RecordingAsset> asset;
    engine::Ref<engine::Behaviour> anyBehaviour;  // nothing is registered under a base class
    engine::Ref<BaseGameLevel> level;
    static void Reflect(engine::TypeBuilder<Holder>& t) {
        t.Base<engine::Behaviour>()
            .Inject("levelsManager", &Holder::levelsManager)
            .Inject("social", &Holder::social)
            .Inject("asset", &Holder::asset)
            .Inject("anyBehaviour", &Holder::anyBehaviour)
            .Inject("level", &Holder::level);
    }
};

class DerivedHolder : public Holder {
public:
    engine::Ref<UIController> uiController;
    static void Reflect(engine::TypeBuilder<DerivedHolder>& t) {
        t.Base<Holder>().Inject("uiController", &DerivedHolder::uiController);
    }
};

}  // namespace di_test

namespace {

using namespace di_test;

class DIContainerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::DataFolder::Set(folder.path());
        engine::Settings::Reopen();
        Calls().clear();
        assetA.SetName("AssetA");
        assetB.SetName("AssetB");
    }
    void TearDown() override {
        TestWorld::TearDown();
        engine::Settings::Reopen();
        engine::DataFolder::Set(testing_support::ProcessDataFolder());
    }

    // A main scene with every manager the container looks for, except the ones left out.
    engine::GameObject* BuildManagers() {
        auto* go = engine::GameObject::Create("Managers");
        go->AddComponent<KnifeController>();
        go->AddComponent<BaseInputSystem>();
        gameController = go->AddComponent<TestGameController>();
        go->AddComponent<CameraController>();
        go->AddComponent<SpawnsRecorder>();
        persistance = go->AddComponent<RecordingPersistance>();
        go->AddComponent<LevelsManager>();
        go->AddComponent<StoreManager>();
        go->AddComponent<GachaManager>();
        go->AddComponent<AudioManager>();
        go->AddComponent<LocalizationManager>();
        go->AddComponent<ApplicationController>();
        go->AddComponent<Tutorial>();
        go->AddComponent<UIController>();
        return go;
    }
    DIContainer* AddContainer(std::vector<engine::ScriptableObject*> assets = {}) {
        auto* go = engine::GameObject::Create("Container");
        go->SetActive(false);
        auto* container = go->AddComponent<DIContainer>();
        for (auto* a : assets) container->registeredScriptableObjects.emplace_back(a);
        go->SetActive(true);  // wakes the container
        return container;
    }

    testing_support::TempFolder folder{"di-container-test"};
    TestGameController* gameController = nullptr;
    RecordingPersistance* persistance = nullptr;
    RecordingAsset assetA;
    SecondRecordingAsset assetB;
};

TEST_F(DIContainerTest, RegistersTheSceneThenItsOwnServicesThenTheAssetsInOrder) {
    BuildManagers();
    OtherAsset other;
    AddContainer({&assetA, &other});
    std::vector<std::string> expected = {"KnifeController",
                                         "BaseInputSystem",
                                         "GameController",
                                         "CameraController",
                                         "SpawnsRecorder",
                                         "PersistanceManager",
                                         "LevelsManager",
                                         "StoreManager",
                                         "GachaManager",
                                         "AudioManager",
                                         "LocalizationManager",
                                         "ApplicationController",
                                         "Tutorial",
                                         "UIController",
                                         "Brontavel::GameCheats::Cheats",
                                         "TextHintSystem",
                                         "GameStatistics",
                                         "DialogSystem",
                                         "AdsManager",
                                         "VideoPlayerSystem",
                                         "AnalyticsProvider",
                                         "ISocialService",
                                         "di_test::RecordingAsset",
                                         "di_test::OtherAsset",
                                         "BaseGameLevel"};  // the one factory
    EXPECT_EQ(DIContainer::RegisteredTypeNames(), expected);
}

TEST_F(DIContainerTest, GetGivesTheSceneInstanceUnderItsOwnTypeAndNothingForAMissingOne) {
    BuildManagers();
    AddContainer();
    EXPECT_EQ(DIContainer::Get<GameController>(), gameController);
    EXPECT_NE(DIContainer::Get<ISocialService>(), nullptr);
    EXPECT_NE(DIContainer::Get<GameStatistics>(), nullptr);
    // Cheats is not in the scene: registered empty, silently.
    EXPECT_EQ(DIContainer::Get<Brontavel::GameCheats::Cheats>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // Registered under the type the container asks for, not under the instance's own subtype.
    EXPECT_EQ(DIContainer::Get<PersistanceManager>(), persistance);
    EXPECT_EQ(DIContainer::Get<RecordingPersistance>(), nullptr);
    EXPECT_EQ(DIContainer::Get<engine::Behaviour>(), nullptr);
}

TEST_F(DIContainerTest, SetupDoneRunsOnceForEachReceiverInRegistrationOrder) {
    BuildManagers();
    AddContainer({&assetA, &assetB});
    std::vector<std::string> expected = {"PersistanceManager, statistics subscribed: no",
                                         "AssetA, statistics subscribed: yes",
                                         "AssetB, statistics subscribed: yes"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(DIContainerTest, FindsManagersThatHaveNotWokenYetButNotInactiveOnes) {
    // As in a scene load: the container wakes first, before the objects after it.
    auto& world = engine::World::Get();
    world.SuspendActivation();
    auto* root = engine::GameObject::Create("Main");
    auto* containerObject = engine::GameObject::Create("Container");
    containerObject->transform()->SetParent(root->transform());
    containerObject->AddComponent<DIContainer>();
    auto* managers = engine::GameObject::Create("Managers");
    managers->transform()->SetParent(root->transform());
    auto* ui = managers->AddComponent<UIController>();
    auto* hidden = engine::GameObject::Create("Hidden");
    hidden->transform()->SetParent(root->transform());
    hidden->SetActive(false);
    hidden->AddComponent<KnifeController>();
    world.ResumeActivation();
    world.RefreshActivation(root);

    EXPECT_EQ(DIContainer::Get<UIController>(), ui);
    EXPECT_EQ(DIContainer::Get<KnifeController>(), nullptr);
}

TEST_F(DIContainerTest, ASecondRegistrationKeepsTheFirstAndNamesTheFullType) {
    BuildManagers();
    RecordingAsset twin;
    AddContainer({&assetA, &twin});
    EXPECT_EQ(DIContainer::Get<RecordingAsset>(), &assetA);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Service already registered: di_test::RecordingAsset"));

    Brontavel::GameCheats::Cheats* none = nullptr;
    DIContainerTestAccess::RegisterAs<Brontavel::GameCheats::Cheats>(none);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Service already registered: Brontavel::GameCheats::Cheats"));

    BaseGameLevel* other = engine::GameObject::Create("Other")->AddComponent<MazeGameMode>();
    DIContainerTestAccess::RegisterDynamicAs<BaseGameLevel>([other] { return other; });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Dynamic service already registered: BaseGameLevel"));
    EXPECT_EQ(DIContainer::Get<BaseGameLevel>(), nullptr);  // still the current-level factory
}

TEST_F(DIContainerTest, TheLevelFactoryAnswersWithTheCurrentLevelAtEachLookup) {
    BuildManagers();
    AddContainer();
    EXPECT_EQ(DIContainer::Get<BaseGameLevel>(), nullptr);

    auto* first = engine::GameObject::Create("Level1")->AddComponent<MazeGameMode>();
    gameController->SetLevel(first);
    EXPECT_EQ(DIContainer::Get<BaseGameLevel>(), first);
    EXPECT_FALSE(log.Contains("Get dynamic service ="));  // the typed lookup is silent

    auto* second = engine::GameObject::Create("Level2")->AddComponent<MazeGameMode>();
    gameController->SetLevel(second);
    EXPECT_EQ(DIContainer::Get<BaseGameLevel>(), second);
}

TEST_F(DIContainerTest, InjectionFillsDeclaredTypesAndOverwritesUnregisteredOnesWithNothing) {
    BuildManagers();
    AddContainer({&assetA});
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<Holder>();
    holder->anyBehaviour = gameController;  // held before: injection replaces it

    DIContainer::InjectProperties(holder);

    EXPECT_EQ(holder->levelsManager.get(), DIContainer::Get<LevelsManager>());
    EXPECT_EQ(holder->social.get(), DIContainer::Get<ISocialService>());
    EXPECT_EQ(holder->asset.get(), &assetA);  // an asset registered under its run-time type
    EXPECT_EQ(holder->anyBehaviour.get(), nullptr);
    EXPECT_EQ(holder->level.get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Get dynamic service ="));
}

TEST_F(DIContainerTest, InjectionLogsEachDynamicLookupWithTheProducedObject) {
    BuildManagers();
    AddContainer();
    auto* level = engine::GameObject::Create("Level1")->AddComponent<MazeGameMode>();
    gameController->SetLevel(level);
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<Holder>();

    DIContainer::InjectProperties(holder);
    DIContainer::InjectProperties(holder);

    EXPECT_EQ(holder->level.get(), level);
    size_t lines = 0;
    for (const auto& e : log.entries())
        if (e.message == "Get dynamic service =Level1 (MazeGameMode)") ++lines;
    EXPECT_EQ(lines, 2u);
}

TEST_F(DIContainerTest, InjectionSeesOnlyTheFieldsOfTheCallersStaticType) {
    BuildManagers();
    AddContainer();
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<DerivedHolder>();

    DIContainer::InjectProperties<Holder>(holder);
    EXPECT_NE(holder->levelsManager.get(), nullptr);
    EXPECT_EQ(holder->uiController.get(), nullptr);

    DIContainer::InjectProperties(holder);
    EXPECT_EQ(holder->uiController.get(), DIContainer::Get<UIController>());
}

TEST_F(DIContainerTest, ANewContainerStartsFromAnEmptyRegistry) {
    BuildManagers();
    AddContainer({&assetA});
    ASSERT_EQ(DIContainer::Get<RecordingAsset>(), &assetA);
    AddContainer();
    EXPECT_EQ(DIContainer::Get<RecordingAsset>(), nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "already registered"));
}

TEST_F(DIContainerTest, TheWorldResetEndsEveryService) {
    BuildManagers();
    AddContainer();
    engine::Ref<GameStatistics> statistics = DIContainer::Get<GameStatistics>();
    ASSERT_TRUE(statistics);
    engine::World::Reset();
    EXPECT_FALSE(statistics);
    EXPECT_EQ(DIContainer::Get<GameStatistics>(), nullptr);
    EXPECT_TRUE(DIContainer::RegisteredTypeNames().empty());
}

}  // namespace

namespace {

// The container as a main scene's data sets it up: first in the scene, with its assets and the
// localization manager on the game's own table.
TEST(DIContainerSceneTest, AMainSceneFromDataWiresTheContainerFirst) {
    engine::World::Reset();
    engine::CaptureLogSink log;
    auto data = engine::Json::parse(R"({"roots": [
        {"name": "Services", "components": [
            {"type": "DIContainer", "registeredScriptableObjects": [{"asset": "localization/Locale"}]},
            {"type": "ApplicationController"}]},
        {"name": "Localization", "components": [
            {"type": "LocalizationManager", "localeFile": {"asset": "localization/Locale"},
             "languages": [{"language": 0}, {"language": 1}]},
            {"type": "Text"}, {"type": "UITextLocalization", "key": "Play"}]}
    ]})");
    std::vector<std::string> errors;
    ASSERT_TRUE(engine::SceneLoader::BuildScene(data, engine::World::Get().activeScene(), "Main.scene.json", &errors))
        << (errors.empty() ? "" : errors.front());

    auto* localization = DIContainer::Get<LocalizationManager>();
    ASSERT_NE(localization, nullptr);
    EXPECT_NE(DIContainer::Get<LocaleScriptableObject>(), nullptr);
    auto* app = DIContainer::Get<ApplicationController>();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->statistics.get(), DIContainer::Get<GameStatistics>());  // woken after the container
    auto* label = engine::FindObjectOfType<UITextLocalization>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->label()->text(), "PLAY");
    localization->SetCurrentLanguage(LocalizationLanguageKey::Russian);
    EXPECT_EQ(label->label()->text(), "ИГРАТЬ");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    engine::World::Reset();
}

}  // namespace
