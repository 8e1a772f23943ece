/*
 * Checks the application's controller among its services, with a fixed clock and a fake social
 * service. Consent is the main path: a request gives a promise, which accepting or loading a save
 * resolves, while withdrawing consent logs out. The clock, settings, opener program, quit flag and
 * rejection handler are global, so TearDown puts them back. The short-link tests have a script
 * stand in for the program that opens addresses and read what it was given.
 */
#include "game/app/ApplicationController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Time.h"
#include "engine/services/Device.h"
#include "game/core/DIContainer.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr int64_t kNowTicks = 638'000'000'000'000'000;  // a fixed UTC instant in 2022

// Takes the place of the injected service. It is logged in at all times, and LogOut only counts,
// so a test can see how often the controller called it.
class FakeSocial : public engine::Object, public ISocialService {
public:
    std::string UserId() override { return "u1"; }
    bool IsLogined() const override { return true; }
    engine::Promise<> LogIn() override { return engine::Promise<>::Resolved(); }
    void LogOut() override { ++logOuts; }
    int logOuts = 0;
};

class ApplicationControllerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Starts from a value the controller does not ask for, so the 60 seen later must have come
        // from the controller.
        engine::Application::targetFrameRate = -1;
        engine::Application::quitRequested = false;
        engine::Clock::SetSource([] { return engine::DateTime::FromTicks(kNowTicks); });
        // The services have to be awake before the controller is added, since it takes them from
        // the container while it is being added.
        testing_support::ServicesScene("Container").Wake();
        app = engine::GameObject::Create("Application")->AddComponent<ApplicationController>();
        // AddComponent has already filled this field from the container; the fake replaces that
        // service for the fixture's own controller only.
        app->social = &social;
        app->ConsentAgreementChanged.Subscribe([this](bool given) { changes.push_back(given); });
    }
    void TearDown() override {
        engine::Promises::SetUnhandledRejectionHandler(nullptr);
        engine::Clock::ResetSource();
        engine::Config::Clear();
        engine::Device::SetOpenerProgram("xdg-open");
        engine::Application::quitRequested = false;
        TestWorld::TearDown();
    }

    // The UTC instant in the local time zone, as the consent time is kept.
    static int64_t LocalTicks(int64_t utcTicks) {
        // The offset is the one in force at that instant, daylight saving included, in seconds
        // east of UTC. Two hours east it is 7200, so 7200 * kTicksPerSecond is added; west of UTC
        // it is negative.
        std::time_t seconds = static_cast<std::time_t>(engine::DateTime::FromTicks(utcTicks).ToUnixSeconds());
        std::tm local{};
        localtime_r(&seconds, &local);
        return utcTicks + static_cast<int64_t>(local.tm_gmtoff) * engine::TimeSpan::kTicksPerSecond;
    }

    ApplicationController* app = nullptr;
    FakeSocial social;
    std::vector<bool> changes;
};

TEST_F(ApplicationControllerTest, AsksForSixtyFramesAndInjectsItsServices) {
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    // A second controller is needed here, because the fixture has put its fake into the first one.
    auto* other = engine::GameObject::Create("Other")->AddComponent<ApplicationController>();
    EXPECT_EQ(other->statistics.get(), DIContainer::Get<GameStatistics>());
    EXPECT_EQ(other->social.get(), DIContainer::Get<ISocialService>());
    EXPECT_NE(other->social.get(), nullptr);
}

TEST_F(ApplicationControllerTest, AnUnhandledRejectionIsLoggedAsAnException) {
    { engine::Promise<>::Rejected(engine::Error("the cloud is down")); }
    // The rejected promise went out of scope in the block above with nothing attached to it, so
    // its error has to be in the log by now.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "the cloud is down"));
}

TEST_F(ApplicationControllerTest, ConsentRequestedTwiceIsOnePendingPromiseThatAcceptingResolves) {
    engine::Promise<> first = app->IfPrivacyPolicyAccepted();
    engine::Promise<> second = app->IfPrivacyPolicyAccepted();
    // Both callers hold the same promise, so a single acceptance answers them together.
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(first.IsPending());

    app->AcceptConsent();

    EXPECT_TRUE(first.IsResolved());
    EXPECT_TRUE(app->IsPrivacyPolicyAccepted());
    EXPECT_EQ(app->PrivacyPolicyAcceptTime().ticks(), LocalTicks(kNowTicks));
    EXPECT_EQ(changes, std::vector<bool>{true});
    // Once consent is given, a new request comes back resolved and nobody waits.
    EXPECT_TRUE(app->IfPrivacyPolicyAccepted().IsResolved());
}

TEST_F(ApplicationControllerTest, WithdrawingConsentLogsOutAndClearsTheTime) {
    app->AcceptConsent();
    app->CancelConsent();
    EXPECT_FALSE(app->IsPrivacyPolicyAccepted());
    EXPECT_EQ(social.logOuts, 1);
    // Withdrawing clears the time as well as the flag; zero stands for no acceptance.
    EXPECT_EQ(app->Save().privacyPolicyAcceptTime, 0);
    EXPECT_FALSE(app->Save().isPrivacyPolicyAccepted);
    // The extra parentheses are needed: the comma inside the braces would otherwise split the
    // macro's arguments.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ApplicationControllerTest, LoadRestoresConsentSilentlyAndAnswersAnEarlierRequest) {
    engine::Promise<> waiting = app->IfPrivacyPolicyAccepted();
    // This time is earlier than the fixed clock, so finding it again proves that Load kept the
    // saved value and did not stamp the current time.
    ApplicationSaveData saved{true, 637'000'000'000'000'000};
    app->Load(&saved);
    EXPECT_TRUE(app->IsPrivacyPolicyAccepted());
    EXPECT_EQ(app->PrivacyPolicyAcceptTime().ticks(), saved.privacyPolicyAcceptTime);
    // A restored consent is not a change: the waiting promise is resolved, but
    // ConsentAgreementChanged is not raised.
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(waiting.IsResolved());
    EXPECT_EQ(app->Save().privacyPolicyAcceptTime, saved.privacyPolicyAcceptTime);

    // A null save means there is nothing to restore, and the consent already held stays.
    app->Load(nullptr);
    EXPECT_TRUE(app->IsPrivacyPolicyAccepted());
}

TEST_F(ApplicationControllerTest, RegainingFocusStartsANewStatisticsSession) {
    auto* statistics = DIContainer::Get<GameStatistics>();
    ASSERT_EQ(app->statistics.get(), statistics);
    // Focus is lost and regained at 10.0, which starts the session there. At 12.9 it has lasted
    // 2.9 seconds, cut to 2.
    engine::Time::realtimeSinceStartup = 10.0;
    engine::Player::Get().SetFocus(false);
    engine::Player::Get().SetFocus(true);
    engine::Time::realtimeSinceStartup = 12.9;
    EXPECT_EQ(statistics->SessionTime(), 2);
    engine::Player::Get().SetFocus(true);  // already focused: no new session
}

TEST_F(ApplicationControllerTest, VersionComesFromTheBuildInfoAssetWhenThereIsOne) {
    engine::Application::version = "3.4.5";
    EXPECT_EQ(ApplicationController::Version(), "3.4.5");

    // The root is shared by the whole process, so it is kept and set back at the end of the test.
    auto previous = engine::Assets::root();
    const testing_support::TempFolder root{"app-controller-assets"};
    root.Write("BuildInfoData.json", R"({"type": "BuildInfoData", "version": "1.2", "number": "34"})");
    engine::Assets::SetRoot(root.path());
    // The loaded assets are dropped after each change of root, so the next lookup starts afresh in
    // the new folder.
    engine::Assets::Clear();
    EXPECT_EQ(ApplicationController::Version(), "1.2 (34)");
    engine::Assets::SetRoot(previous);
    engine::Assets::Clear();
}

TEST_F(ApplicationControllerTest, QuitEndsTheApplication) {
    ApplicationController::Quit();
    EXPECT_TRUE(engine::Application::quitRequested);
}

TEST_F(ApplicationControllerTest, MainSceneIsTheSceneOfTheController) {
    EXPECT_EQ(app->MainScene(), app->gameObject()->scene());
}

// The opener is a script that writes the arguments it got, one per line.
class ShortLinkTest : public ApplicationControllerTest {
protected:
    void SetUp() override {
        ApplicationControllerTest::SetUp();
        // The script collects its lines in a .part file and then renames it. The final name
        // appears only when the text is complete, so a waiting reader cannot pick up half of it.
        const auto script =
            temp.WriteProgram("opener.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + out.string() +
                                               ".part'; done\n" + "mv '" + out.string() + ".part' '" +
                                               out.string() + "'\n");
        engine::Device::SetOpenerProgram(script.string());
        engine::Config::Set(ApplicationController::POLICY_URL_SETTING, "https://example.com/policy");
        engine::Config::Set(ApplicationController::TERMS_URL_SETTING, "https://example.com/terms");
    }
    std::string Opened() {
        // The opener runs as a separate program, so its file is polled for: 200 waits of 10 ms,
        // about two seconds at most.
        for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return temp.Read(out.filename());
    }

    testing_support::TempFolder temp{"short-link-test"};
    // Built from `temp`, so it has to be declared after it; members are initialised in order of
    // declaration.
    const std::filesystem::path out = temp / "opened.txt";
};

TEST_F(ShortLinkTest, OpensTheAddressOfAKeyInAnyCase) {
    ApplicationController::OpenShortURL("POLICY");
    EXPECT_EQ(Opened(), "https://example.com/policy\n");
}

TEST_F(ShortLinkTest, AnUnknownKeyOpensNothing) {
    ApplicationController::OpenShortURL("faq");
    // Nothing opened leaves nothing to wait for, so a known key follows and its output marks the
    // moment to compare.
    ApplicationController::OpenShortURL("terms");
    EXPECT_EQ(Opened(), "https://example.com/terms\n");  // only the second call opened anything
}

}  // namespace
