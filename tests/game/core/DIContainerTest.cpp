/*
 * Builds small scenes, wakes a container in them and checks what it registered, under which type
 * and in what order. Most tests place the managers first and then call AddContainer, whose
 * container collects them, adds plain services and assets, and finally makes the set-up-done
 * calls. Lookups and injection are then checked against the objects placed. The registry is
 * static, so it is reached without the container object and ends with the world. The helper types
 * record what they saw at the moment they were called, which is how order is tested.
 */
#include "game/core/DIContainer.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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
#include "game/audio/manager/AudioManager.h"
#include "game/core/LazyInjectProperty.h"
#include "game/flow/DialogSystem.h"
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
#include "game/social/FacebookSocialService.h"
#include "game/ui/UIController.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace di_test {

// Every set-up-done call, in the order it came.
std::vector<std::string>& Calls() {
    // Lives as long as the process, so the fixture clears it before each test.
    static std::vector<std::string> calls;
    return calls;
}

// Notes its set-up-done call instead of loading a save.
class RecordingPersistance : public PersistanceManager {
public:
    // Writes down whether the ads event has a subscriber at this moment. That turns the order of
    // the calls into text: an entry made before the statistics subscribed says no, and a later one
    // says yes.
    void DIContainerSetupDone() override {
        auto* ads = DIContainer::Get<AdsManager>();
        Calls().push_back(std::string("PersistanceManager, statistics subscribed: ") +
                          (ads && !ads->RewardAdRewardRecieved.empty() ? "yes" : "no"));
    }
    static void Reflect(engine::TypeBuilder<RecordingPersistance>& t) { t.Base<PersistanceManager>(); }
};

class RecordingAsset : public engine::ScriptableObject, public IDIContainerCallbackReceiver {
public:
    // Starts with the asset's own name, so two assets give different lines.
    void DIContainerSetupDone() override {
        auto* ads = DIContainer::Get<AdsManager>();
        Calls().push_back(name() + ", statistics subscribed: " +
                          (ads && !ads->RewardAdRewardRecieved.empty() ? "yes" : "no"));
    }
};

// Adds nothing but a type of its own. Assets register under their run-time type, so a second plain
// RecordingAsset would be refused.
class SecondRecordingAsset : public RecordingAsset {};

// Has no set-up-done call, to show that an asset registers without one.
class OtherAsset : public engine::ScriptableObject {};

// Lets a test put a level in play.
class TestGameController : public GameController {
public:
    // Sets the field that the level factory reads, without raising any level event or loading
    // anything.
    void SetLevel(BaseGameLevel* level) { currentLevel_ = level; }
    static void Reflect(engine::TypeBuilder<TestGameController>& t) { t.Base<GameController>(); }
};

class Holder : public engine::Behaviour {
public:
    // Together the fields cover the kinds of lookup: a scene manager, an interface, an asset, a
    // type nobody registered and a level that is produced by a factory.
    engine::Ref<LevelsManager> levelsManager;
    engine::Ref<ISocialService> social;
    engine::Ref<RecordingAsset> asset;
    engine::Ref<engine::Behaviour> anyBehaviour;  // nothing is registered under a base class
    engine::Ref<BaseGameLevel> level;
    // Injection works from this list of names and members, so a field has to be named here to be
    // filled.
    static void Reflect(engine::TypeBuilder<Holder>& t) {
        t.Base<engine::Behaviour>()
            .Inject("levelsManager", &Holder::levelsManager)
            .Inject("social", &Holder::social)
            .Inject("asset", &Holder::asset)
            .Inject("anyBehaviour", &Holder::anyBehaviour)
            .Inject("level", &Holder::level);
    }
};

// Notes what its Inject fields held when it woke.
class AwakeProbe : public engine::Behaviour {
public:
    engine::Ref<LevelsManager> levelsManager;
    // Starts false, so it also stays false if Awake does not run.
    bool hadLevelsManagerAtAwake = false;
    void Awake() override { hadLevelsManagerAtAwake = levelsManager.get() != nullptr; }
    static void Reflect(engine::TypeBuilder<AwakeProbe>& t) {
        t.Base<engine::Behaviour>().Inject("levelsManager", &AwakeProbe::levelsManager);
    }
};

class DerivedHolder : public Holder {
public:
    engine::Ref<UIController> uiController;
    // Names just its own field; those of Holder come in through the base type.
    static void Reflect(engine::TypeBuilder<DerivedHolder>& t) {
        t.Base<Holder>().Inject("uiController", &DerivedHolder::uiController);
    }
};

}  // namespace di_test

namespace {

using namespace di_test;

class DIContainerTest : public testing_support::TestWorld {
protected:
    // The folder is changed before the settings are reopened, so that they belong to the temporary
    // folder.
    void SetUp() override {
        TestWorld::SetUp();
        engine::DataFolder::Set(folder.path());
        engine::Settings::Reopen();
        Calls().clear();
        assetA.SetName("AssetA");
        assetB.SetName("AssetB");
    }
    // The world ends while the temporary folder is still in use, and the process's own folder
    // returns afterwards for the tests that follow.
    void TearDown() override {
        TestWorld::TearDown();
        engine::Settings::Reopen();
        engine::DataFolder::Set(testing_support::ProcessDataFolder());
    }

    // Components added by reflected type name to objects of the scene, in order.
    struct Placed {
        const char* object;
        const char* type;
    };
    // Entries with the same object name share one object, which is created at its first mention.
    // The order of the list is therefore the order of objects in the scene and of components on
    // each object.
    std::vector<engine::Component*> Place(const std::vector<Placed>& placed) {
        std::vector<engine::Component*> out;
        std::map<std::string, engine::GameObject*> objects;
        for (const auto& p : placed) {
            // A reference into the map: a new name starts as null, and the object created next is
            // stored there for later entries.
            engine::GameObject*& go = objects[p.object];
            if (!go) go = engine::GameObject::Create(p.object);
            const engine::TypeInfo* type = engine::TypeRegistry::Find(p.type);
            // An unknown type fails the test but does not stop the loop. It adds no element to the
            // result, so later positions no longer match those of the list.
            EXPECT_NE(type, nullptr) << p.type;
            if (type) out.push_back(go->AddComponent(*type));
        }
        return out;
    }
    // A few managers, the persistence a recording one.
    void BuildManagers() {
        // The object is active from the start, so these managers exist and are awake before there
        // is a container.
        auto* go = engine::GameObject::Create("Managers");
        go->AddComponent<KnifeController>();
        gameController = go->AddComponent<TestGameController>();
        persistance = go->AddComponent<RecordingPersistance>();
        go->AddComponent<LevelsManager>();
        go->AddComponent<UIController>();
    }
    // The container on an object of its own, woken after the managers; the main scene's plain
    // services unless others are named.
    DIContainer* AddContainer(std::vector<engine::ScriptableObject*> assets = {},
                              const std::vector<std::string>* plain = nullptr) {
        testing_support::ServicesScene scene("Container");
        for (auto* a : assets) scene.Register(a);
        // A null list keeps the default services of the scene helper, while an empty one asks for
        // none. The two are not the same.
        if (plain) scene.PlainServices(*plain);
        return scene.Wake();
    }

    testing_support::TempFolder folder{"di-container-test"};
    TestGameController* gameController = nullptr;
    RecordingPersistance* persistance = nullptr;
    // Members are destroyed after TearDown, so a container that holds these assets does not
    // outlive them.
    RecordingAsset assetA;
    SecondRecordingAsset assetB;
};

// A named empty list, because AddContainer takes a pointer and treats null as a wish for the
// defaults.
const std::vector<std::string> kNoPlainServices;

// The registration order is the scene's: the same managers placed in another order register in
// that order. Unmarked components are left out; a subclass registers under its marked type.
TEST_F(DIContainerTest, MarkedComponentsRegisterInSceneOrderUnderTheirMarkedType) {
    // One scene in two orders, each with the list it should give.
    struct Case {
        std::vector<Placed> scene;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{{"Managers", "UIController"},
          {"Managers", "FrameCounter"},
          {"Managers", "GameController"},
          {"Input", "PlayerInputSystem"},
          {"Knife", "KnifeController"}},
         {"UIController", "GameController", "BaseInputSystem", "KnifeController", "BaseGameLevel",
          "IKnifeRespawnLevel", "IWorldToUIPoint"}},
        {{{"Knife", "KnifeController"},
          {"Input", "PlayerInputSystem"},
          {"Managers", "GameController"},
          {"Managers", "FrameCounter"},
          {"Managers", "UIController"}},
         {"KnifeController", "BaseInputSystem", "GameController", "UIController", "BaseGameLevel",
          "IKnifeRespawnLevel", "IWorldToUIPoint"}},
    };
    for (const auto& c : cases) {
        // Each case needs a world without the previous managers, or they would be registered as
        // well.
        engine::World::Reset();
        Place(c.scene);
        AddContainer({}, &kNoPlainServices);
        // FrameCounter is absent from both lists as it has no mark, and PlayerInputSystem stands
        // under BaseInputSystem. The last three names belong to factories, so they keep their
        // place whatever the scene's order is.
        EXPECT_EQ(DIContainer::RegisteredTypeNames(), c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(DIContainerTest, AfterTheSceneComeThePlainServicesByNameThenTheFactoryAndTheAssets) {
    BuildManagers();
    OtherAsset other;
    const std::vector<std::string> plain = {"FacebookSocialService", "DialogSystem"};
    // Two assets of different types, one with a set-up-done call and one without; both get their
    // entry, in the order given.
    AddContainer({&assetA, &other}, &plain);
    std::vector<std::string> expected = {"KnifeController",
                                         "GameController",
                                         "PersistanceManager",
                                         "LevelsManager",
                                         "UIController",
                                         "ISocialService",  // the interface its marker names
                                         "DialogSystem",
                                         "di_test::RecordingAsset",
                                         "di_test::OtherAsset",
                                         "BaseGameLevel",
                                         "IKnifeRespawnLevel",
                                         "IWorldToUIPoint"};  // instances first, then factories
    EXPECT_EQ(DIContainer::RegisteredTypeNames(), expected);
    // The concrete class behind the interface is the one named in the list.
    EXPECT_NE(dynamic_cast<FacebookSocialService*>(DIContainer::Get<ISocialService>()), nullptr);
    EXPECT_EQ(DIContainer::Get<GameStatistics>(), nullptr);  // not named
}

TEST_F(DIContainerTest, APlainServiceNameThatIsNoMarkedPlainTypeIsReportedAndTheRestRegister) {
    // The first name is no type at all. The second is a real service but a component, which has to
    // come from the scene. The third is right and must still register after the two errors.
    const std::vector<std::string> plain = {"NoSuchService", "UIController", "DialogSystem"};
    AddContainer({}, &plain);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "DIContainer: plainServices[0] 'NoSuchService' is not a plain type marked as a service"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "DIContainer: plainServices[1] 'UIController' is not a plain type marked as a service"));
    // The refused name did not create one either.
    EXPECT_EQ(DIContainer::Get<UIController>(), nullptr);
    EXPECT_NE(DIContainer::Get<DialogSystem>(), nullptr);
}

TEST_F(DIContainerTest, GetGivesTheSceneInstanceUnderItsMarkedTypeAndNothingForAMissingOne) {
    BuildManagers();
    AddContainer();
    EXPECT_EQ(DIContainer::Get<GameController>(), gameController);
    EXPECT_NE(DIContainer::Get<ISocialService>(), nullptr);
    EXPECT_NE(DIContainer::Get<GameStatistics>(), nullptr);
    // Cheats is not in the scene: nothing, silently.
    EXPECT_EQ(DIContainer::Get<Brontavel::GameCheats::Cheats>(), nullptr);
    // Asking for an absent service gives null without an error, so a caller can use it as a check.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // Registered under the marked type, not under the instance's own subtype.
    EXPECT_EQ(DIContainer::Get<PersistanceManager>(), persistance);
    EXPECT_EQ(DIContainer::Get<RecordingPersistance>(), nullptr);
    EXPECT_EQ(DIContainer::Get<engine::Behaviour>(), nullptr);
}

TEST_F(DIContainerTest, ASecondActiveComponentOfAMarkedTypeIsRefusedAndTheFirstKept) {
    // Two objects with one component each; the first in the scene is the one expected to stay.
    auto placed = Place({{"First", "UIController"}, {"Second", "UIController"}});
    AddContainer({}, &kNoPlainServices);
    EXPECT_EQ(DIContainer::Get<UIController>(), placed[0]);
    // Counts the exact message, so that a second report of the same clash would fail too.
    size_t refusals = 0;
    for (const auto& e : log.entries())
        if (e.message == "Service already registered: UIController") ++refusals;
    EXPECT_EQ(refusals, 1u);
}

TEST_F(DIContainerTest, SetupDoneRunsOnceForEachReceiverInRegistrationOrder) {
    BuildManagers();
    AddContainer({&assetA, &assetB});
    // The persistence is a scene component and is called first, before the statistics have
    // subscribed. The plain services register between the scene and the assets, so both assets
    // find the subscription. Comparing the whole list also shows that nobody was called twice.
    std::vector<std::string> expected = {"PersistanceManager, statistics subscribed: no",
                                         "AssetA, statistics subscribed: yes",
                                         "AssetB, statistics subscribed: yes"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(DIContainerTest, FindsManagersThatHaveNotWokenYetButNotInactiveOnes) {
    // As in a scene load: the container wakes first, before the objects after it.
    auto& world = engine::World::Get();
    // While activation is suspended, adding a component does not wake it, so the whole tree can be
    // built first.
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
    // Switched off before its component is added. The container looks for components that are not
    // awake yet, so this one is told apart by its inactive object and not by being asleep.
    hidden->SetActive(false);
    hidden->AddComponent<KnifeController>();
    world.ResumeActivation();
    // Wakes the tree from its root, where the container comes before the managers. It finds the UI
    // controller although that one has not woken.
    world.RefreshActivation(root);

    EXPECT_EQ(DIContainer::Get<UIController>(), ui);
    EXPECT_EQ(DIContainer::Get<KnifeController>(), nullptr);
}

TEST_F(DIContainerTest, ASecondRegistrationKeepsTheFirstAndNamesTheFullType) {
    BuildManagers();
    // Has the same run-time type as assetA, so both claim one entry.
    RecordingAsset twin;
    AddContainer({&assetA, &twin});
    EXPECT_EQ(DIContainer::Get<RecordingAsset>(), &assetA);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Service already registered: di_test::RecordingAsset"));

    Brontavel::GameCheats::Cheats* none = nullptr;
    // Registering null takes the entry as well, which is why the second of these two calls is
    // refused. The type is in a nested namespace, so the message has to carry the full name.
    DIContainerTestAccess::RegisterAs<Brontavel::GameCheats::Cheats>(none);
    DIContainerTestAccess::RegisterAs<Brontavel::GameCheats::Cheats>(none);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Service already registered: Brontavel::GameCheats::Cheats"));

    BaseGameLevel* other = engine::GameObject::Create("Other")->AddComponent<MazeGameMode>();
    // The container has already registered a factory for this type. Had the new one replaced it,
    // the lookup below would return this level instead of null.
    DIContainerTestAccess::RegisterDynamicAs<BaseGameLevel>([other] { return other; });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Dynamic service already registered: BaseGameLevel"));
    EXPECT_EQ(DIContainer::Get<BaseGameLevel>(), nullptr);  // still the current-level factory
}

TEST_F(DIContainerTest, TheLevelFactoryAnswersWithTheCurrentLevelAtEachLookup) {
    BuildManagers();
    AddContainer();
    EXPECT_EQ(DIContainer::Get<BaseGameLevel>(), nullptr);

    auto* first = engine::GameObject::Create("Level1")->AddComponent<MazeGameMode>();
    // Nothing is registered again between the lookups. The factory reads the game controller each
    // time, so the answer follows the level at once.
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
    // Set after the holder woke, and so after its first injection. The call below has to replace
    // this value with null, since the declared type is not registered.
    holder->anyBehaviour = gameController;  // held before: injection replaces it

    DIContainer::InjectProperties(holder);

    EXPECT_EQ(holder->levelsManager.get(), DIContainer::Get<LevelsManager>());
    EXPECT_EQ(holder->social.get(), DIContainer::Get<ISocialService>());
    EXPECT_EQ(holder->asset.get(), &assetA);  // an asset registered under its run-time type
    EXPECT_EQ(holder->anyBehaviour.get(), nullptr);
    // The factory ran and produced nothing, as no level is in play. The log still gets its line,
    // because injection reports dynamic lookups even when they are empty.
    EXPECT_EQ(holder->level.get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Get dynamic service ="));
}

TEST_F(DIContainerTest, InjectionLogsEachDynamicLookupWithTheProducedObject) {
    BuildManagers();
    AddContainer();
    auto* level = engine::GameObject::Create("Level1")->AddComponent<MazeGameMode>();
    // The level is set before the holder is made, so the injection at its waking already names
    // this level.
    gameController->SetLevel(level);
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<Holder>();  // injected once as it wakes

    DIContainer::InjectProperties(holder);
    DIContainer::InjectProperties(holder);

    EXPECT_EQ(holder->level.get(), level);
    size_t lines = 0;
    for (const auto& e : log.entries())
        if (e.message == "Get dynamic service =Level1 (MazeGameMode)") ++lines;
    // One line from the waking and one from each of the two calls by hand.
    EXPECT_EQ(lines, 3u);
}

TEST_F(DIContainerTest, InjectionByHandSeesOnlyTheFieldsOfTheCallersStaticType) {
    BuildManagers();
    AddContainer();
    auto* go = engine::GameObject::Create("Holder");
    go->SetActive(false);  // not yet woken: nothing filled
    auto* holder = go->AddComponent<DerivedHolder>();

    // The template argument limits the search to the fields listed for Holder, so the field of the
    // derived type stays null.
    DIContainer::InjectProperties<Holder>(holder);
    EXPECT_NE(holder->levelsManager.get(), nullptr);
    EXPECT_EQ(holder->uiController.get(), nullptr);

    // Here the type is deduced as DerivedHolder from the pointer, and its own field is filled too.
    DIContainer::InjectProperties(holder);
    EXPECT_EQ(holder->uiController.get(), DIContainer::Get<UIController>());
}

TEST_F(DIContainerTest, EveryBehaviourHasItsInjectFieldsFilledByItsOwnTypeBeforeItsAwake) {
    BuildManagers();
    AddContainer();
    // The object is active, so the component is injected and woken before AddComponent returns.
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<AwakeProbe>();
    EXPECT_TRUE(probe->hadLevelsManagerAtAwake);
    EXPECT_EQ(probe->levelsManager.get(), DIContainer::Get<LevelsManager>());

    auto* go = engine::GameObject::Create("Holder");
    // Keeps the holder asleep after it is added, so the fields can be seen empty first and filled
    // once the object is switched on.
    go->SetActive(false);
    auto* holder = go->AddComponent<DerivedHolder>();
    ASSERT_EQ(holder->uiController.get(), nullptr);
    go->SetActive(true);
    EXPECT_EQ(holder->uiController.get(), DIContainer::Get<UIController>());  // the subclass's own field too
    EXPECT_EQ(holder->levelsManager.get(), DIContainer::Get<LevelsManager>());
}

TEST_F(DIContainerTest, ABehaviourWakingBeforeAnyContainerHasItsFieldsWrittenWithNothing) {
    auto* go = engine::GameObject::Create("Holder");
    go->SetActive(false);
    auto* holder = go->AddComponent<Holder>();
    auto* other = engine::GameObject::Create("Other")->AddComponent<UIController>();
    // Given while the holder sleeps. With no container there is nothing to look up, yet waking
    // still writes the field, so a value set by hand before waking is lost.
    holder->anyBehaviour = other;
    go->SetActive(true);
    EXPECT_EQ(holder->anyBehaviour.get(), nullptr);  // as a call at the start of its Awake would
}

TEST_F(DIContainerTest, TheMainSceneIsTheSceneOfTheServiceMarkedAsItsOwn) {
    AddContainer({}, &kNoPlainServices);
    EXPECT_EQ(DIContainer::MainScene(), nullptr);  // no application controller

    engine::World::Reset();  // a new world: ask for it again
    auto& world = engine::World::Get();
    engine::Scene* main = world.activeScene();
    engine::Scene* level = world.CreateScene("Level");
    // The level is the active scene while the services wake in the other one. The main scene is
    // therefore taken from the application controller's object and not from what is active.
    world.SetActiveScene(level);
    testing_support::ServicesScene services("Managers", main);
    services.PlainServices(kNoPlainServices);
    services.Add<ApplicationController>();
    services.Wake();
    EXPECT_EQ(DIContainer::MainScene(), main);
}

TEST_F(DIContainerTest, ANewContainerStartsFromAnEmptyRegistry) {
    BuildManagers();
    AddContainer({&assetA});
    ASSERT_EQ(DIContainer::Get<RecordingAsset>(), &assetA);
    // The first container's object is still in the world. The second one empties the registry
    // before it registers, so the same managers cause no clash and the asset, not named this time,
    // is gone.
    AddContainer();
    EXPECT_EQ(DIContainer::Get<RecordingAsset>(), nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "already registered"));
}

TEST_F(DIContainerTest, TheWorldResetEndsEveryService) {
    BuildManagers();
    AddContainer();
    // A Ref turns false once its object is destroyed, so it can be tested after the reset, where a
    // raw pointer could not.
    engine::Ref<GameStatistics> statistics = DIContainer::Get<GameStatistics>();
    ASSERT_TRUE(statistics);
    engine::World::Reset();
    EXPECT_FALSE(statistics);
    EXPECT_EQ(DIContainer::Get<GameStatistics>(), nullptr);
    EXPECT_EQ(DIContainer::MainScene(), nullptr);
    // Neither instances nor factories remain, although no new container has taken over.
    EXPECT_TRUE(DIContainer::RegisteredTypeNames().empty());
}

}  // namespace

namespace {

// The container as a main scene's data sets it up: first in the scene, with its assets and the
// localization manager on the game's own table.
TEST(DIContainerSceneTest, AMainSceneFromDataWiresTheContainerFirst) {
    // This test has no fixture, so it resets the world itself here and again at its end, and it
    // collects the log in a sink of its own.
    engine::World::Reset();
    engine::CaptureLogSink log;
    // The services root stands first, so the container wakes before the application controller
    // below it and before the localization objects. The same locale asset is registered with the
    // container and named by the localization manager.
    auto data = engine::Json::parse(R"({"roots": [
        {"name": "Services", "components": [
            {"type": "DIContainer", "registeredScriptableObjects": [{"asset": "localization/Locale"}],
             "plainServices": ["GameStatistics"]},
            {"type": "ApplicationController"}]},
        {"name": "Localization", "components": [
            {"type": "LocalizationManager", "localeFile": {"asset": "localization/Locale"},
             "languages": [{"language": 0}, {"language": 1}]},
            {"type": "Text"}, {"type": "UITextLocalization", "key": "Play"}]}
    ]})");
    std::vector<std::string> errors;
    // Nothing below would mean much without the scene, so a failure stops the test and shows the
    // loader's first message.
    ASSERT_TRUE(engine::SceneLoader::BuildScene(data, engine::World::Get().activeScene(), "Main.scene.json", &errors))
        << (errors.empty() ? "" : errors.front());

    auto* localization = DIContainer::Get<LocalizationManager>();
    ASSERT_NE(localization, nullptr);
    EXPECT_NE(DIContainer::Get<LocaleScriptableObject>(), nullptr);
    auto* app = DIContainer::Get<ApplicationController>();
    ASSERT_NE(app, nullptr);
    ASSERT_NE(DIContainer::Get<GameStatistics>(), nullptr);
    // The field was filled by injection as the controller woke, which works because the container
    // before it had registered the statistics by then.
    EXPECT_EQ(app->statistics.get(), DIContainer::Get<GameStatistics>());  // woken after the container
    auto* label = engine::FindObjectOfType<UITextLocalization>();
    ASSERT_NE(label, nullptr);
    // The key is Play, and the label already shows the text in the first language without any call
    // from here.
    EXPECT_EQ(label->label()->text(), "PLAY");
    localization->SetCurrentLanguage(LocalizationLanguageKey::Russian);
    // Changing the language updates a label that is already on screen; the test does not touch the
    // label itself.
    EXPECT_EQ(label->label()->text(), "ИГРАТЬ");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    engine::World::Reset();
}

}  // namespace
