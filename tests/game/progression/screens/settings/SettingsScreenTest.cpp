// The settings and language windows of the demonstration scene (tools/make_settings_windows.py),
// played by scripted touches through the event system at the places the generator lays out
// (canvas pixels from the top-left corner of a 540x960 screen).
#include "game/progression/screens/settings/SettingsScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Assets.h"
#include "engine/platform/RenderSystem.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Settings.h"
#include "engine/services/Device.h"
#include "engine/ui/RectTransform.h"
#include "game/app/ApplicationController.h"
#include "game/app/BugReporter.h"
#include "game/core/DIContainer.h"
#include "game/progression/screens/roadmap/RoadMapScreen.h"
#include "game/progression/screens/settings/LanguageScreen.h"
#include "game/ui/UIController.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// A social login whose log-in the test settles.
class ScriptedSocialService : public engine::Object, public ISocialService {
public:
    std::string UserId() override { return "social-1"; }
    bool IsLogined() const override { return loggedIn; }
    // Counts every call, even one made while a log-in is pending, so a missing guard in the window
    // would show. A pending promise is handed out again; a settled one is replaced, which lets a
    // later tap start a fresh log-in.
    engine::Promise<> LogIn() override {
        ++logIns;
        if (!pending || !pending->IsPending()) pending.emplace();
        return *pending;
    }
    void LogOut() override { loggedIn = false; }

    int logIns = 0;
    bool loggedIn = false;
    std::optional<engine::Promise<>> pending;
};

// The road-map screen of the interface root, recording what it is told to render.
class RenderRecorder : public RoadMapScreen {
public:
    // The values in the order they came: false asks the map to stop rendering, true to start
    // again.
    std::vector<bool> renders;
    // Only records and does not pass the call on, so the test needs no loaded map scene.
    void RenderScene(bool render) override { renders.push_back(render); }
    static void Reflect(engine::TypeBuilder<RenderRecorder>& t) { t.Base<RoadMapScreen>(); }
};

}  // namespace

REFLECT_TYPE(RenderRecorder);

namespace {

using engine::Vector2;

// The panel of the settings is 460 x 630 in the middle of the screen: its top-left is (40, 165).
constexpr Vector2 kSoundSwitch{426, 283};
// Both switches share x = 426, and this one lies 58 below the sound switch.
constexpr Vector2 kMusicSwitch{426, 341};
constexpr Vector2 kLogin{270, 418};
constexpr Vector2 kLanguage{270, 494};
constexpr Vector2 kSupport{270, 646};
// The title strip, 48 below the panel's top. It is held and not tapped.
constexpr Vector2 kCheatsArea{270, 213};
constexpr Vector2 kClose{462, 203};
// The language list: 420 x 640 in the middle, its rows 60 high, 8 apart, from 8 below the list's top.
constexpr float kFirstRowY = 160 + 92 + 3 + 8 + 30;
// A row's height plus the gap, 60 + 8. The first row's centre is at 160 + 92 + 3 + 8 + 30 = 293,
// so the second is at 361.
constexpr float kRowStep = 68;
constexpr int kTweenFrames = 30;  // past every window and button tween

class SettingsScreenTest : public testing_support::TestWorld {
protected:
    // Stores, support address and link opener are set before the scene loads, so its windows start
    // with them in place. The windows are then looked up by path under the canvas and the services
    // through the container.
    void SetUp() override {
        TestWorld::SetUp();
        engine::DataFolder::Set(temp.path());
        engine::Settings::Reopen();
        engine::Config::Clear();
        engine::Config::Set(BugReporter::SUPPORT_MAIL_SETTING, "support@example.com");
        const auto opener = temp.WriteProgram("opener.sh", "#!/bin/sh\necho \"$1\" >> '" + out.string() +
                                                                ".part'\nmv '" + out.string() + ".part' '" +
                                                                out.string() + "'\n");
        engine::Device::SetOpenerProgram(opener.string());
        engine::Assets::SetRoot(engine::Assets::DefaultRoot());
        ASSERT_TRUE(engine::Project::Get().Load());
        // ScreenHeight is virtual, and works here because SetUp runs after the whole fixture has
        // been constructed.
        ASSERT_TRUE(engine::RenderSystem::Get().Initialize({540, ScreenHeight(), true, "settings", false}));
        engine::Scene* scene = engine::SceneManager::LoadScene("SettingsDemo");
        ASSERT_NE(scene, nullptr);
        for (auto* root : scene->GetRootGameObjects())
            if (root->name() == "Canvas") canvas = root->transform();
        ASSERT_NE(canvas, nullptr);
        settings = Get<SettingsScreen>("SettingsScreen");
        languages = Get<LanguageScreen>("LanguageScreen");
        audio = DIContainer::Get<AudioManager>();
        cheats = DIContainer::Get<Brontavel::GameCheats::Cheats>();
        Frames(kTweenFrames);  // the settings open at the start
    }
    // The opener program and the stores are global to the process, so they are put back for the
    // tests that follow.
    void TearDown() override {
        engine::RenderSystem::Get().Shutdown();
        engine::Project::Get().ResetToDefaults();
        engine::Device::SetOpenerProgram("xdg-open");
        engine::Config::Clear();
        TestWorld::TearDown();
        engine::Settings::Reopen();
        engine::DataFolder::Set(testing_support::ProcessDataFolder());
    }

    virtual int ScreenHeight() const { return 960; }

    template <class T>
    T* Get(const std::string& path) {
        engine::Transform* t = canvas->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    // Flips y from the top of the screen to the bottom, as the input counts it: the log-in button
    // at 418 is touched at 542. The fixed 960 fits only the default ScreenHeight, so a fixture
    // with another height needs its own conversion.
    void Tap(Vector2 at) {
        script.Next().Tap({at.x, 960.0f - at.y});
        Frames(3);
    }
    // The persistence service with a cloud client and, when given, a stored cloud id.
    PersistanceManager* GivePersistance(const std::string& cloudId) {
        // Stored before the service and its cloud client are made, so that both find the id from
        // the start. An empty id stores nothing and stands for a player without a cloud save.
        if (!cloudId.empty()) engine::Settings::SetString(PersistanceManager::PRIMARY_KEY, cloudId);
        auto* persistance = engine::GameObject::Create("Persistance")->AddComponent<PersistanceManager>();
        persistance->cloudSaveService = std::make_unique<CloudSaveService>();
        settings->persistance = persistance;
        return persistance;
    }
    // Waits out the closing animation before opening again, so the window goes through one full
    // close and one full open.
    void Reopen() {
        settings->Close();
        Frames(kTweenFrames);
        settings->Open();
        Frames(kTweenFrames);
    }
    // The opener is a separate process, so this waits for its file in real time, at most 300 times
    // 10 ms, or 3 seconds.
    std::vector<std::string> Opened() {
        for (int i = 0; i < 300 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::string all = temp.Read(out.filename());
        // Cuts the text at each newline and drops the part already read: two lines each ended by a
        // newline give two entries. A last piece without a newline is left out.
        for (size_t at = 0; (at = all.find('\n')) != std::string::npos; all.erase(0, at + 1))
            lines.push_back(all.substr(0, at));
        return lines;
    }
    std::string LoginCaption() { return settings->loginButtonText->label()->text(); }

    testing_support::TempFolder temp{"settings-screen"};
    // Must stay below temp, because members are initialised in the order they are declared and
    // this path is built from the folder.
    const std::filesystem::path out = temp / "opened.txt";
    engine::Transform* canvas = nullptr;
    SettingsScreen* settings = nullptr;
    LanguageScreen* languages = nullptr;
    AudioManager* audio = nullptr;
    Brontavel::GameCheats::Cheats* cheats = nullptr;
    engine::ScriptedInput script;
};

TEST_F(SettingsScreenTest, TheSwitchesShowTheMuteFlagsSilentlyAndSetThemWhenTapped) {
    ASSERT_TRUE(settings->IsOpened());
    // The two flags are set to opposite values while the window is open, then it is reopened, so
    // each switch is shown to read its own flag on opening.
    audio->SetSoundMuted(true);
    audio->SetMusicMuted(false);
    Reopen();
    EXPECT_FALSE(settings->soundToggle->active) << "sound muted: its switch is off";
    EXPECT_TRUE(settings->musicToggle->active);
    EXPECT_TRUE(audio->SoundMuted()) << "opening changes no flag";
    EXPECT_FALSE(audio->MusicMuted());

    Tap(kSoundSwitch);
    EXPECT_TRUE(settings->soundToggle->active);
    EXPECT_FALSE(audio->SoundMuted());
    Tap(kMusicSwitch);
    EXPECT_FALSE(settings->musicToggle->active);
    EXPECT_TRUE(audio->MusicMuted());
    // Lets the switch finish its move before the same place is tapped again.
    Frames(kTweenFrames);
    Tap(kMusicSwitch);
    EXPECT_FALSE(audio->MusicMuted());
}

TEST_F(SettingsScreenTest, WithoutACloudIdOnlyTheVersionShowsAndALogInAddsTheIdLine) {
    const std::string version = "Version " + ApplicationController::Version();
    EXPECT_EQ(settings->infoLabel->text(), version);
    EXPECT_EQ(LoginCaption(), "CONNECT");

    ScriptedSocialService social;
    settings->socialService = &social;
    GivePersistance("");
    Tap(kLogin);
    Frames(kTweenFrames);
    Tap(kLogin);  // a second tap while the log-in runs
    // The second tap must not reach the service at all, since the service counts even repeated
    // calls.
    EXPECT_EQ(social.logIns, 1);
    EXPECT_TRUE(settings->IsLogInInFlight());

    engine::Settings::SetString(PersistanceManager::PRIMARY_KEY, "player-7");
    // The id is stored and a new client made before the log-in settles, because the window
    // rebuilds its text when the promise resolves.
    settings->persistance->cloudSaveService = std::make_unique<CloudSaveService>();
    // No frame is stepped after this: the guard, the id line and the caption must all change
    // inside the call.
    social.pending->Resolve();
    EXPECT_FALSE(settings->IsLogInInFlight());
    EXPECT_EQ(settings->infoLabel->text(), "Player ID: player-7\n" + version);
    EXPECT_EQ(LoginCaption(), "CONNECTED");
    Frames(kTweenFrames);
    Tap(kLogin);
    // The first promise is settled, so this tap starts a second log-in on a new one.
    EXPECT_EQ(social.logIns, 2) << "the guard ends with the log-in";
}

TEST_F(SettingsScreenTest, AFailedLogInChangesNothingAndAllowsAnotherTap) {
    ScriptedSocialService social;
    settings->socialService = &social;
    Tap(kLogin);
    // The rejection is handled inside the call as well. The caption stays as it was and only the
    // guard is lifted, which is what lets the next tap through.
    social.pending->Reject(engine::Error("cancelled"));
    EXPECT_FALSE(settings->IsLogInInFlight());
    EXPECT_EQ(LoginCaption(), "CONNECT");
    Frames(kTweenFrames);
    Tap(kLogin);
    EXPECT_EQ(social.logIns, 2);
}

TEST_F(SettingsScreenTest, TheSupportMailCarriesTheCloudIdThroughTheLinkOpener) {
    GivePersistance("player-7");
    Tap(kSupport);
    std::vector<std::string> opened = Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], BugReporter::MailLink("player-7"));
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the link begins with this text.
    EXPECT_EQ(opened[0].rfind("mailto:support@example.com?subject=", 0), 0u);
    EXPECT_NE(opened[0].find("player-7"), std::string::npos);
}

// Opening an open window again, or closing and reopening, leaves one handler on each button.
TEST_F(SettingsScreenTest, ReopeningBindsEachButtonOnceAndClosingUnbindsThem) {
    // The window is already open here, so this call must not add a second handler to its buttons.
    settings->Open();
    Frames(kTweenFrames);
    for (BaseEventButton* button : {settings->loginButton.get(), settings->languageButton.get(),
                                    settings->consentButton.get(), settings->supportButton.get()})
        EXPECT_EQ(button->Clicked.listenerCount(), 1u);
    Reopen();
    Tap(kSupport);
    EXPECT_EQ(Opened().size(), 1u) << "one mail per tap";
    settings->Close();
    // Checked with no frame in between: the handlers go when the close begins, not when its
    // animation ends.
    EXPECT_EQ(settings->supportButton->Clicked.listenerCount(), 0u);
}

TEST_F(SettingsScreenTest, TheRoadMapStopsRenderingOnceTheWindowHasOpenedAndRendersAgainOnClose) {
    auto* roadMap = engine::GameObject::Create("RoadMap")->AddComponent<RenderRecorder>();
    auto* root = engine::GameObject::Create("UI")->AddComponent<UIController>();
    root->roadMapScreen = roadMap;
    settings->uiController = root;
    // The window opened during setup, before the recorder was attached, so it is closed and the
    // list emptied; what follows then comes from one opening alone.
    settings->Close();
    Frames(kTweenFrames);
    roadMap->renders.clear();
    settings->Open();
    // Three frames are too few for the opening animation, so the map has to be rendering still
    // behind the half-open window.
    Frames(3);
    EXPECT_TRUE(roadMap->renders.empty()) << "not while it is still opening";
    Frames(kTweenFrames);
    EXPECT_EQ(roadMap->renders, std::vector<bool>{false});
    Tap(kClose);
    // The tap leaves only three frames, so rendering is back while the window is still closing and
    // the map shows behind it.
    EXPECT_EQ(roadMap->renders, (std::vector<bool>{false, true}));
    Frames(kTweenFrames);
    EXPECT_FALSE(settings->IsOpened());
}

TEST_F(SettingsScreenTest, HoldingTheTitleCallsUpTheCheats) {
    int calls = 0;
    cheats->Called.Subscribe([&] { ++calls; });
    script.Next().TouchBegan(0, {kCheatsArea.x, 960.0f - kCheatsArea.y});
    // The hold is long enough after some frame between the 60th and the 210th; the test pins down
    // neither the exact length nor the exact frame.
    Frames(60);
    EXPECT_EQ(calls, 0);
    Frames(150);
    EXPECT_EQ(calls, 1);
    // Ends the touch, so that no finger stays down in the scripted input when the test finishes.
    script.Next().TouchEnded(0, {kCheatsArea.x, 960.0f - kCheatsArea.y});
    Frames(2);
}

TEST_F(SettingsScreenTest, TheLanguageListNamesEachLanguageInItselfAndAPickSwitchesAndCloses) {
    Tap(kLanguage);
    Frames(kTweenFrames);
    ASSERT_TRUE(languages->IsOpened());
    const auto& buttons = languages->Buttons();
    ASSERT_EQ(buttons.size(), 12u) << "every configured language";
    EXPECT_EQ(buttons[0]->label->text(), "English");
    EXPECT_EQ(buttons[1]->label->text(), "Русский");
    EXPECT_EQ(buttons[11]->label->text(), "Türkçe");
    EXPECT_TRUE(buttons[0]->IsActiveLook());
    EXPECT_FALSE(buttons[1]->IsActiveLook());

    // One step below the first row, at y = 361, which is the row of buttons[1].
    Tap({270, kFirstRowY + kRowStep});
    auto* localization = DIContainer::Get<LocalizationManager>();
    EXPECT_EQ(localization->CurrentLanguage(), LocalizationLanguageKey::Russian);
    // The marks on the rows move at the pick, while the list is still on its way out.
    EXPECT_TRUE(buttons[1]->IsActiveLook());
    EXPECT_FALSE(buttons[0]->IsActiveLook());
    Frames(kTweenFrames);
    EXPECT_FALSE(languages->IsOpened()) << "picking a language closes the list";
    // The settings window was open the whole time, so its caption changes without being reopened.
    EXPECT_EQ(LoginCaption(), "ВОЙТИ") << "the settings behind follow the language";

    // Picking the current one closes the list too; the list is built once.
    Tap(kLanguage);
    Frames(kTweenFrames);
    ASSERT_TRUE(languages->IsOpened());
    EXPECT_EQ(languages->Buttons().size(), 12u);
    // Russian is already the current language, so this pick changes nothing but must still close
    // the list.
    Tap({270, kFirstRowY + kRowStep});
    Frames(kTweenFrames);
    EXPECT_FALSE(languages->IsOpened());
}

TEST_F(SettingsScreenTest, TheListKeepsItsScrollPositionBetweenOpenings) {
    // The position is normalised, with 1 at the top and 0 at the bottom, so the 0.25 used below
    // lies towards the end of the list.
    EXPECT_EQ(languages->LastScrollPos(), 1.0f) << "the top at first";
    Tap(kLanguage);
    Frames(kTweenFrames);
    ASSERT_TRUE(languages->scrollRect->enabled());
    languages->scrollRect->SetVerticalNormalizedPosition(0.25f);
    languages->Close();
    Frames(kTweenFrames);
    // The position is taken over when the list closes, and compared with a small tolerance because
    // it is worked out from the content's offset.
    EXPECT_NEAR(languages->LastScrollPos(), 0.25f, 1e-4);
    languages->Open();
    // Checked before any frame runs, so scrolling is switched off by the opening itself and comes
    // back once the animation is over.
    EXPECT_FALSE(languages->scrollRect->enabled()) << "no scrolling while it opens";
    Frames(kTweenFrames);
    EXPECT_TRUE(languages->scrollRect->enabled());
    EXPECT_NEAR(languages->scrollRect->verticalNormalizedPosition(), 0.25f, 1e-4);
}

// Setup has already loaded the scene and let the settings open, so only the log is left to look
// at; a failure prints the first entry.
TEST_F(SettingsScreenTest, TheSceneLoadsWithoutErrors) {
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << log.entries().front().message;
}

// A shorter phone: the canvas scales down and every window's panel stays whole on the screen.
class ShortScreenSettingsTest : public SettingsScreenTest {
protected:
    // Only the height changes, the width stays 540. The inherited Tap still counts from 960, so
    // the test opens its windows by calls and not by touches.
    int ScreenHeight() const override { return 720; }
    // Compares the four world corners of the window's "Panel" child with the 540 x 720 screen; a
    // corner exactly on the edge still counts as inside. The failure text names the corner that is
    // off.
    static ::testing::AssertionResult OnScreen(UIWindow* window) {
        engine::Transform* panel = window->transform()->Find("Panel");
        if (!panel) return ::testing::AssertionFailure() << "no panel";
        engine::Vector3 corners[4];
        // The cast is unchecked, so "Panel" has to be an interface element with a RectTransform.
        static_cast<engine::RectTransform*>(panel)->GetWorldCorners(corners);
        for (const auto& c : corners)
            if (c.x < 0 || c.x > 540 || c.y < 0 || c.y > 720)
                return ::testing::AssertionFailure() << "corner (" << c.x << ", " << c.y << ") is off the screen";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ShortScreenSettingsTest, EveryWindowFitsTheScreen) {
    EXPECT_TRUE(OnScreen(settings));
    languages->Open();
    Frames(kTweenFrames);
    EXPECT_TRUE(OnScreen(languages));
    // Fetched as a plain UIWindow from the scene and opened with no question, since only the place
    // of its panel matters here.
    auto* resolve = Get<UIWindow>("SaveResolveWindow");
    ASSERT_NE(resolve, nullptr);
    resolve->Open();
    Frames(kTweenFrames);
    EXPECT_TRUE(OnScreen(resolve));
    // Saves a picture of the open windows when the variable holds a path; without it nothing is
    // written.
    if (const char* shot = std::getenv("SETTINGS_SHOT")) engine::RenderSystem::Get().SaveScreenshot(shot);
}

}  // namespace
