// The save-resolve window made from its template for each conflict, answered by scripted taps:
// alone with a recorded answer, and as the listener of the persistence service against the local
// cloud-save test server.
#include "game/progression/screens/settings/SaveResolveWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/RenderSystem.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/JsonUtility.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/services/WebRequest.h"
#include "game/app/ApplicationController.h"
#include "game/audio/manager/AudioManager.h"
#include "game/core/DIContainer.h"
#include "game/flow/Tutorial.h"
#include "game/progression/economy/KnivesStorage.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/progression/store/GachaManager.h"
#include "game/progression/store/StoreManager.h"
#include "game/save/PersistanceManager.h"
#include "tests/support/CloudSaveTestServer.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/FakeAttribution.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/ServicesScene.h"

namespace {

using namespace std::chrono_literals;
using engine::Vector2;

// The window's panel is 460 x 370 in the middle of the screen: its top-left is (40, 295).
constexpr Vector2 kLoad{40 + 30 + 95, 295 + 260 + 35};
// Mirrors the load button: the centres are at x = 165 and x = 375, each 105 from the middle of the
// 540 wide screen, and both at y = 590.
constexpr Vector2 kKeep{40 + 460 - 30 - 95, 295 + 260 + 35};
// Long enough for the window's opening or closing animation to end; tests step this many frames
// before they check that a window is settled or gone.
constexpr int kTweenFrames = 30;
constexpr const char* kTemplate = "templates/settings/SaveResolveWindow";

// The two saves differ in coins and in time, 1 coin at 100 here against 9 coins at 200 in the
// cloud, so the resources text alone tells which one an answer picked.
SaveData LocalSave() {
    SaveData local;
    local.resources = R"({"Coin": 1})";
    local.time = 100;
    return local;
}

CloudSaveData CloudSave() {
    CloudSaveData cloud;
    cloud.resources = R"({"Coin": 9})";
    cloud.time = 200;
    return cloud;
}

// The demonstration scene's canvas and services, with windows made under its canvas.
class SaveResolveWindowTest : public testing_support::TestWorld {
protected:
    // LoadCanvas comes last because it needs the project and the render system, and it is virtual
    // so that a derived fixture can build other contents on the same screen. The screen is 540 x
    // 960, the size the tap positions are worked out for.
    void SetUp() override {
        TestWorld::SetUp();
        ::setenv("LC_ALL", "C", 1);
        engine::Assets::SetRoot(engine::Assets::DefaultRoot());
        ASSERT_TRUE(engine::Project::Get().Load());
        ASSERT_TRUE(engine::RenderSystem::Get().Initialize({540, 960, true, "resolve", false}));
        LoadCanvas();
    }
    void TearDown() override {
        engine::RenderSystem::Get().Shutdown();
        engine::Project::Get().ResetToDefaults();
        TestWorld::TearDown();
    }
    // Finds the scene's root named "Canvas", under which the tests make their windows. A derived
    // fixture that replaces this must set canvas too, because Ask and Windows use it unchecked.
    virtual void LoadCanvas() {
        engine::Scene* scene = engine::SceneManager::LoadScene("SettingsDemo");
        ASSERT_NE(scene, nullptr);
        for (auto* root : scene->GetRootGameObjects())
            if (root->name() == "Canvas") canvas = root->transform();
        ASSERT_NE(canvas, nullptr);
        // Lets whatever the scene opens at its start settle, then fixes the language so that the
        // texts do not depend on the machine.
        Frames(kTweenFrames);
        DIContainer::Get<LocalizationManager>()->SetCurrentLanguage(LocalizationLanguageKey::English);
    }
    // Makes a window for one conflict between the two fixed saves. The action receives the save
    // the player picks; the result is null when no window could be made.
    SaveResolveWindow* Ask(std::function<void(const SaveData&)> action) {
        auto question = std::make_shared<CloudSaveResolveActionData>(LocalSave(), CloudSave(), std::move(action));
        return SaveResolveWindow::CreateAndOpen(engine::Assets::LoadTemplate(kTemplate), canvas, question);
    }
    // Positions are counted from the top of the screen and the input from the bottom, so y is
    // flipped: 590 becomes 370. The frames after it let the event system handle the press and the
    // release before the test looks.
    void Tap(Vector2 at) {
        script.Next().Tap({at.x, 960.0f - at.y});
        Frames(3);
    }
    // Counts only active windows directly under the canvas, so one that is present but switched
    // off does not count.
    int Windows() const {
        int count = 0;
        for (int i = 0; i < canvas->childCount(); ++i)
            if (canvas->GetChild(i)->gameObject()->GetComponent<SaveResolveWindow>() &&
                canvas->GetChild(i)->gameObject()->activeSelf())
                ++count;
        return count;
    }

    engine::Transform* canvas = nullptr;
    engine::ScriptedInput script;
    testing_support::EnvironmentGuard environment{"LC_ALL"};
};

// One answer: the name becomes the test's suffix, the tap says which button is pressed first, and
// the last field is the resources text of the save that must come back.
struct AnswerCase {
    const char* name;
    Vector2 tap;
    const char* chosenResources;
};

class SaveResolveAnswerTest : public SaveResolveWindowTest, public ::testing::WithParamInterface<AnswerCase> {};

// Taps three times while the window is answering and closing, and expects only the first tap to
// count.
TEST_P(SaveResolveAnswerTest, ATapAppliesItsSaveOnceAndTheWindowIsGoneAfterItsClose) {
    std::vector<std::string> chosen;
    SaveResolveWindow* window = Ask([&](const SaveData& save) { chosen.push_back(save.resources); });
    ASSERT_NE(window, nullptr);
    Frames(kTweenFrames);
    ASSERT_TRUE(window->IsOpened());
    EXPECT_EQ(window->transform()->GetSiblingIndex(), canvas->childCount() - 1) << "above every other window";
    const std::string shown = window->textLabel->label()->text();
    // The cloud save's description must stand in the text in place of the "{0}" mark, which may
    // not remain.
    EXPECT_NE(shown.find(window->ResolveActionData()->GetCloudSaveInfo()), std::string::npos) << shown;
    EXPECT_EQ(shown.find("{0}"), std::string::npos);

    // The window destroys itself after closing, so a plain pointer would dangle; the Ref turns
    // false instead.
    engine::Ref<SaveResolveWindow> ref(window);
    Tap(GetParam().tap);
    Tap(GetParam().tap);  // a double tap
    // Picks the button not under test: a case that tapped at x = 165 now taps at 375, and the
    // other way round.
    Tap(GetParam().tap.x == kLoad.x ? kKeep : kLoad);  // and the other button during the close
    // Checked before the closing animation has run its course, so the answer is applied at the tap
    // and not when the window has gone.
    EXPECT_EQ(chosen, std::vector<std::string>{GetParam().chosenResources});
    Frames(kTweenFrames);
    EXPECT_FALSE(ref) << "destroyed after its closing animation";
    // Looked at again after the close, in case the end of the animation applied the answer a
    // second time.
    EXPECT_EQ(chosen.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EitherSave, SaveResolveAnswerTest,
                         ::testing::Values(AnswerCase{"LoadTakesTheCloudSave", kLoad, R"({"Coin": 9})"},
                                           AnswerCase{"KeepTakesTheLocalSave", kKeep, R"({"Coin": 1})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveResolveWindowTest, EachConflictGetsAFreshWindowOnTop) {
    int answers = 0;
    // Held as a Ref because the check after the tap asks whether this window has been destroyed.
    engine::Ref<SaveResolveWindow> first(Ask([&](const SaveData&) { ++answers; }));
    Frames(kTweenFrames);
    Tap(kKeep);
    Frames(kTweenFrames);
    EXPECT_FALSE(first);
    EXPECT_EQ(Windows(), 0);
    engine::Ref<SaveResolveWindow> second(Ask([&](const SaveData&) { ++answers; }));
    ASSERT_TRUE(second);
    Frames(kTweenFrames);
    // Exactly one again: the second conflict neither revives the first window nor leaves two
    // behind.
    EXPECT_EQ(Windows(), 1);
    Tap(kLoad);
    EXPECT_EQ(answers, 2);
}

// Covers both ways a template can be unusable, having no window component and being null. Each
// returns null and logs its own error, and neither throws.
TEST_F(SaveResolveWindowTest, ATemplateWithoutTheWindowIsAnErrorAndOpensNothing) {
    auto* plain = engine::GameObject::Create("NotAWindow");
    EXPECT_EQ(SaveResolveWindow::CreateAndOpen(plain, canvas, nullptr), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'NotAWindow' has no window"));
    EXPECT_EQ(SaveResolveWindow::CreateAndOpen(nullptr, canvas, nullptr), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is missing"));
}

// Steps frames (which deliver web replies) until `done` holds or 5 real seconds passed.
bool PumpUntil(const std::function<bool()>& done) {
    // The deadline uses real time because the replies come from a server outside the frame loop.
    // Each pass steps a sixtieth of a second of game time but sleeps only a millisecond, so game
    // time can run well ahead of the real clock here.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::Player::Get().Step(1.0f / 60);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Builds an account's state in the same text form that CloudHas reads back. With 22 coins the
// wallet is a small JSON object whose "Coin" is 22, spread over three lines.
std::string CloudState(int coins, double time) {
    CloudSaveData cloud;
    cloud.resources = "{\n  \"Coin\": " + std::to_string(coins) + "\n}";
    cloud.time = time;
    cloud.version = "cloud";
    return cloud.ToString();
}

// The start finds a newer cloud save; the window, listening to the persistence service, asks.
class SaveResolveListenerTest : public SaveResolveWindowTest {
protected:
    // All of this must precede the base setup, because that calls LoadCanvas, which wakes the
    // services, and they look for the saves, the server address and the attribution as they start.
    void SetUp() override {
        engine::DataFolder::Set(temp.path());
        engine::Settings::Reopen();
        engine::Clock::SetSource([] { return engine::DateTime(2026, 3, 1, 10); });
        engine::Time::SetWallClockSource([] { return engine::Time::realtimeSinceStartup; });
        engine::Config::Clear();
        engine::Config::Set(CloudSaveService::URL_SETTING, server.baseUrl());
        engine::Config::Set(CloudSaveService::TIMEOUT_SETTING, "1");
        attribution.emplace();
        // The stored save has 11 coins at time 1000 and the account's has 22 at time 2000, so the
        // start meets a newer cloud save. The stored key and the account's id are both "device-1",
        // which ties the two together.
        SaveData local;
        local.resources = R"({"Coin": 11})";
        local.time = 1000;
        engine::Settings::SetString(PersistanceManager::SAVE_KEY, local.ToJson());
        engine::Settings::SetString(PersistanceManager::PRIMARY_KEY, "device-1");
        server.AddAccount({.id = "device-1", .state = CloudState(22, 2000)});
        SaveResolveWindowTest::SetUp();
    }
    // The base teardown removes the services first; only then do the attribution, the open
    // requests and the clocks they used go away.
    void TearDown() override {
        SaveResolveWindowTest::TearDown();
        attribution.reset();
        engine::WebRequest::CancelAll();
        engine::Config::Clear();
        engine::Clock::ResetSource();
        engine::Time::SetWallClockSource(nullptr);
        engine::Assets::Clear();
        engine::Settings::Reopen();
        engine::DataFolder::Set(testing_support::ProcessDataFolder());
    }
    // The game's services under their own container, and a bare canvas with the event system.
    void LoadCanvas() override {
        auto* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        canvas = root->transform();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // Services added here stay asleep until Wake, which leaves time to fill in their fields
        // and to subscribe to them.
        testing_support::ServicesScene managers("Save");
        auto* localization = managers.Add<LocalizationManager>();
        localization->localeFile = engine::Assets::Load<LocaleScriptableObject>("localization/Locale");
        localization->languages = {{LocalizationLanguageKey::English, {}}};
        managers.Register(Wallet()).Register(engine::Assets::Load<KnivesStorage>("tuning/economy/Knives"));
        persistance = managers.Add<PersistanceManager>();
        managers.Add<LevelsManager>()->levelsDataSet = {engine::Assets::Load<LevelsData>("tuning/levels/Tutorial")};
        managers.Add<StoreManager>();
        managers.Add<GachaManager>();
        managers.Add<AudioManager>();
        managers.Add<Tutorial>();
        managers.Add<ApplicationController>();
        // Subscribed before Wake so that a conflict found during the start already has a listener.
        // Each question gets a window of its own.
        persistance->SaveResolveRequested.Subscribe([this](std::shared_ptr<CloudSaveResolveActionData> question) {
            SaveResolveWindow::CreateAndOpen(engine::Assets::LoadTemplate(kTemplate), canvas, question);
        });
        managers.Wake();
        // Sent after Wake, when the services are there to receive it.
        attribution->DeliverAdvertisingId("idfa-1");
    }
    // Relies on the asset cache: every load must return the same object, since the tests read here
    // the coins that the persistence service put into it.
    static ResourcesStorage* Wallet() {
        return engine::Assets::Load<ResourcesStorage>("tuning/economy/Resources");
    }
    // The wallet of the account's cloud state holds that many coins.
    bool CloudHas(int coins) const {
        // An absent account, an unreadable state or a wallet without coins gives false and not a
        // failure, so this can be polled while the server is still being written to. The wallet is
        // parsed, so its spacing does not matter.
        auto account = server.FindAccount("device-1");
        if (!account) return false;
        std::optional<CloudSaveData> cloud = CloudSaveData::FromString(account->state);
        if (!cloud) return false;
        std::optional<engine::Json> wallet = engine::JsonUtility::Parse(cloud->resources);
        return wallet && wallet->contains("Coin") && (*wallet)["Coin"].get<int>() == coins;
    }

    testing_support::TempFolder temp{"save-resolve-listener"};
    testing_support::CloudSaveTestServer server;
    // Optional so that setup decides when it begins to exist, and teardown can end it after the
    // services.
    std::optional<testing_support::FakeAttribution> attribution;
    PersistanceManager* persistance = nullptr;
};

TEST_F(SaveResolveListenerTest, NothingGoesToTheCloudUntilThePlayerPicksThenThePickedSaveIsLoadedAndSent) {
    ASSERT_TRUE(PumpUntil([&] { return Windows() == 1; }));
    Frames(kTweenFrames);
    EXPECT_FALSE(persistance->IsLoaded());
    EXPECT_TRUE(persistance->IsSaveChoicePending());
    EXPECT_EQ(server.formCount(), 1u) << "only the load went out";
    EXPECT_TRUE(CloudHas(22)) << "the newer cloud save is not overwritten";

    Tap(kLoad);
    // No web reply is needed: the picked save is loaded by the time the tap has been handled.
    EXPECT_TRUE(persistance->IsLoaded());
    EXPECT_EQ(Wallet()->GetCount(ResourceType::Coin), 22);
    // The account held 22 coins before the tap too, so its contents alone would prove nothing; the
    // second form shows that a save was really sent.
    ASSERT_TRUE(PumpUntil([&] { return server.formCount() >= 2; }));
    EXPECT_TRUE(CloudHas(22)) << "the picked save went to the cloud";
    Frames(kTweenFrames);
    EXPECT_EQ(Windows(), 0);
}

TEST_F(SaveResolveListenerTest, KeepingTheLocalSaveLoadsItAndSendsItToTheCloud) {
    ASSERT_TRUE(PumpUntil([&] { return Windows() == 1; }));
    Frames(kTweenFrames);
    Tap(kKeep);
    EXPECT_TRUE(persistance->IsLoaded());
    EXPECT_EQ(Wallet()->GetCount(ResourceType::Coin), 11);
    // Here the contents are proof enough, since the account started with 22 coins and can reach 11
    // only through a save sent after the pick.
    ASSERT_TRUE(PumpUntil([&] { return CloudHas(11); })) << "the player's pick goes to the cloud";
}

}  // namespace
