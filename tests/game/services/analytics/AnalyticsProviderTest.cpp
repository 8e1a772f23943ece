/*
 * Checks how AnalyticsProvider stamps events with current game values and passes them to the
 * providers in its list. Constructing it already starts the attribution SDK from the settings in
 * Config, so a test that needs particular settings stores them first. SendEvent gathers the base
 * values from the wallet, knives, levels and statistics wired into baseEventDataProvider, and the
 * attribution fake records what arrives. Tests about failure, order or logging replace or extend
 * the public providers list with recorders or debug providers. The clock, the settings and the
 * current attribution object are global, so the fixture sets them up around every test.
 */
#include "game/services/analytics/AnalyticsProvider.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Config.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/services/Device.h"
#include "game/core/DIContainer.h"
#include "game/services/analytics/AdjustAnalyticsProvider.h"
#include "game/services/analytics/DebugAnalyticsProvider.h"
#include "game/services/analytics/StoreEvent.h"
#include "game/services/analytics/UserStatusEvent.h"
#include "tests/support/FakeAdvertising.h"
#include "tests/support/FakeAttribution.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Brontavel::Analytics;
using testing_support::FakeAttribution;

// Writes down what reaches it; may throw instead.
class RecordingProvider : public IAnalyticsProvider {
public:
    // The log is held by reference, so several recorders can write into one vector and the test
    // reads it directly.
    explicit RecordingProvider(std::vector<std::string>& log, bool throws = false)
        : log_(log), throws_(throws) {}
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Dispose() override { log_.push_back("dispose"); }
    // Throws before writing, so a broken provider leaves no entry and an empty log means that no
    // recorder completed a send.
    void SendEvent(IEvent& event) override {
        if (throws_) throw std::runtime_error("provider broke down");
        log_.push_back("send " + event.ToString());
    }
    void ClearUserData() override { log_.push_back("clear"); }
    engine::Promise<std::string> GetUserId() override { return engine::Promise<std::string>::Rejected(); }
    std::string GetProviderId() override { return "recording"; }
    void OnApplicationPause(bool paused) override { log_.push_back(paused ? "pause" : "resume"); }

private:
    std::vector<std::string>& log_;
    bool throws_;
};

// An event the attribution provider does not know.
class PlainEvent : public IEvent {
public:
    std::string ToString() const override { return "plain"; }
};

class AnalyticsProviderTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Attribution::SetCurrent(&attribution);  // the world reset took it down
        // The frames stand for the device's real time: the advertising-id time-out follows them.
        engine::Time::SetWallClockSource([] { return engine::Time::realtimeSinceStartup; });
    }
    // The clock source and the settings are global and would carry over into the next test, so
    // both are dropped here.
    void TearDown() override {
        engine::Time::SetWallClockSource(nullptr);
        engine::Config::Clear();
        TestWorld::TearDown();
    }

    // A wallet, three knives (two unlocked), two completed levels and a running session.
    void WireSources(AnalyticsProvider& provider) {
        // Gem feeds hard_balance and Coin feeds soft_balance, as the expected values in the tests
        // below show.
        wallet.Set(ResourceType::Gem, -5);
        wallet.Set(ResourceType::Coin, 250);
        for (int i = 0; i < 3; ++i) {
            auto knife = std::make_unique<KnifeData>();
            knife->levelData.resize(2);
            knife->SetUnlocked(i < 2);
            // The storage gets the plain pointer and knifeData keeps the ownership. The pointer
            // must be taken before the move, which leaves the local one null; the knife itself
            // stays at the same address.
            knives.knivesData.emplace_back(knife.get());
            knifeData.push_back(std::move(knife));
        }
        levelSet.data.resize(4);
        // Index 2 is left uncompleted on purpose for the count: the completed level behind the gap
        // does not raise max_level, which is expected to be 2 and not 3 or 4.
        levelSet.data[0].isCompleted = levelSet.data[1].isCompleted = levelSet.data[3].isCompleted = true;
        levels = engine::GameObject::Create("Levels")->AddComponent<LevelsManager>();
        levels->levelsDataSet = {&levelSet};
        // The clock has to stand at 40 before the session starts and move on afterwards. The
        // session then lasts 101.5 - 40 = 61.5 seconds, reported as 61, and the loaded total of
        // 1000 grows to 1061.
        engine::Time::realtimeSinceStartup = 40;
        statistics.Load(R"({"totalGameTime":1000})");
        statistics.StartNewTimeSession();
        engine::Time::realtimeSinceStartup = 101.5;

        // The sources are pointers to members of the fixture, which outlive a provider made inside
        // a test body.
        BaseEventDataProvider& sources = *provider.baseEventDataProvider;
        sources.resources = &wallet;
        sources.knivesStorage = &knives;
        sources.levels = levels;
        sources.statistics = &statistics;
    }

    static std::vector<std::string> Values(const engine::AttributionEvent& event) {
        std::vector<std::string> values;
        for (const auto& p : event.callbackParameters)
            values.push_back(p.key + "=" + p.value.value_or("<none>"));
        return values;
    }

    FakeAttribution attribution;
    ResourcesStorage wallet;
    KnivesStorage knives;
    std::vector<std::unique_ptr<KnifeData>> knifeData;
    LevelsData levelSet;
    // Null until WireSources runs. The component belongs to its game object, so the fixture does
    // not delete it.
    LevelsManager* levels = nullptr;
    GameStatistics statistics;
};

// The secret is split at its commas: the first number becomes the id and the other four fill info
// in order, with signs kept. No token setting is stored here, so the expected token is the
// built-in default.
TEST_F(AnalyticsProviderTest, ConstructionStartsTheAttributionSdkWithTheSettingsOfTheBuild) {
    engine::Config::Set(AdjustAnalyticsProvider::APP_SECRET_SETTING, "7,1842,-3307,5566,901");
    AnalyticsProvider provider;
    EXPECT_TRUE(provider.IsInitialized());
    ASSERT_EQ(provider.providers.size(), 1u);
    EXPECT_NE(dynamic_cast<AdjustAnalyticsProvider*>(provider.providers[0].get()), nullptr);
    ASSERT_TRUE(attribution.config().has_value());
    const engine::AttributionConfig& config = *attribution.config();
    EXPECT_EQ(config.appToken, "k7pmq3vxtr5h");
    // The expected environment follows the build the test runs in, so the check holds for
    // development and release builds alike.
    EXPECT_EQ(config.environment, engine::Device::isDevelopmentBuild()
                                      ? engine::AttributionEnvironment::Sandbox
                                      : engine::AttributionEnvironment::Production);
    EXPECT_FALSE(config.allowSuppressLogLevel);
    EXPECT_EQ(config.logLevel, engine::AttributionLogLevel::Info);
    EXPECT_FALSE(config.eventBuffering);
    EXPECT_TRUE(config.launchDeferredDeeplink);
    EXPECT_TRUE(config.sendInBackground);
    EXPECT_EQ(config.secret.id, 7);
    EXPECT_EQ(config.secret.info, (std::array<int64_t, 4>{1842, -3307, 5566, 901}));
    EXPECT_EQ(attribution.Count("Start"), 1);
    provider.Initialize();  // once only
    EXPECT_EQ(attribution.Count("Start"), 1);
}

// One bad field voids the whole secret: "three" is no number, so 9911 and 2 are not kept either.
// The SDK is still configured, with the token from the settings. The error names the setting, and
// no log entry may show the token or the start of the secret.
TEST_F(AnalyticsProviderTest, TheTokenIsASettingAndABadSecretIsReportedWithoutItsValue) {
    engine::Config::Set(AdjustAnalyticsProvider::APP_TOKEN_SETTING, "tok3nfr0mcfg");
    engine::Config::Set(AdjustAnalyticsProvider::APP_SECRET_SETTING, "9911,2,three");
    AnalyticsProvider provider;
    ASSERT_TRUE(attribution.config().has_value());
    EXPECT_EQ(attribution.config()->appToken, "tok3nfr0mcfg");
    EXPECT_TRUE(attribution.config()->secret.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, AdjustAnalyticsProvider::APP_SECRET_SETTING));
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.message.find("tok3nfr0mcfg"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("9911"), std::string::npos) << entry.message;
    }
}

// Base values are gathered anew on every send, so changing Coin from 250 to 300 between two sends
// shows only in the second record. The JSON form reads the same sources without any event.
TEST_F(AnalyticsProviderTest, EveryEventGetsTheBaseValuesOfTheMomentItIsSent) {
    AnalyticsProvider provider;
    WireSources(provider);
    UserStatusEvent event;
    provider.SendEvent(event);
    wallet.Set(ResourceType::Coin, 300);
    provider.SendEvent(event);  // the same object again: sent again, with fresh values
    ASSERT_EQ(attribution.events().size(), 2u);
    EXPECT_EQ(
        Values(attribution.events()[0]),
        (std::vector<std::string>{"total_knifes=2", "hard_balance=-5", "soft_balance=250", "session_time=61",
                                  "in_game_time=1061", "ad_views=0", "max_level=2"}));
    EXPECT_EQ(Values(attribution.events()[1])[2], "soft_balance=300");
    EXPECT_EQ(provider.GetBaseEventDataJson(),
              R"({"total_knifes":"2","hard_balance":"-5","soft_balance":"300","session_time":"61",)"
              R"("in_game_time":"1061","ad_views":"0","max_level":"2"})");
}

// The exception ends the whole round and not just the failing provider's turn. The recorder behind
// it gets nothing, so the order of the list decides who still receives an event when one breaks.
TEST_F(AnalyticsProviderTest, AProviderThatThrowsIsLoggedAndSkipsTheRestWithoutDisturbingTheCaller) {
    AnalyticsProvider provider;
    std::vector<std::string> calls;
    provider.providers.clear();
    provider.providers.push_back(std::make_unique<RecordingProvider>(calls, true));
    provider.providers.push_back(std::make_unique<RecordingProvider>(calls));
    StoreEvent event;
    EXPECT_NO_THROW(provider.SendEvent(event));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "provider broke down"));
    EXPECT_TRUE(calls.empty());
}

// PlainEvent implements only IEvent, so it has neither base data nor a record to send. It is
// passed over quietly: no track call and no error in the log.
TEST_F(AnalyticsProviderTest, EventsThatBuildNoAttributionRecordAreDropped) {
    AnalyticsProvider provider;
    PlainEvent event;
    provider.SendEvent(event);
    EXPECT_EQ(attribution.Count("TrackEvent"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The id arrives by callback, so the promise stays pending until the SDK delivers.
TEST_F(AnalyticsProviderTest, TheUserIdIsTheAdvertisingIdTheSdkDelivers) {
    AnalyticsProvider provider;
    engine::Promise<std::string> id = provider.GetUserId();
    EXPECT_TRUE(id.IsPending());
    attribution.DeliverAdvertisingId("5d1c0f3e-aaaa-4bbb-8ccc-0123456789ab");
    ASSERT_TRUE(id.IsResolved());
    EXPECT_EQ(id.value(), "5d1c0f3e-aaaa-4bbb-8ccc-0123456789ab");
}

// A missing id ends in a resolved empty string, not a rejection, so callers must be ready for "".
TEST_F(AnalyticsProviderTest, TheUserIdSettlesEmptyWhenTheAdvertisingIdNeverArrives) {
    AnalyticsProvider provider;
    engine::Promise<std::string> id = provider.GetUserId();
    engine::Time::timeScale = 0;  // real time: also while paused
    // Counts 60 frames to the second and stops 5 short of the limit; the 10 frames that follow
    // pass it by 5. For a limit of 2 seconds that would be 115 frames pending and 125 settled.
    Frames(static_cast<int>(AdjustAnalyticsProvider::ADVERTISING_ID_TIMEOUT * 60) - 5);
    EXPECT_TRUE(id.IsPending());
    Frames(10);
    // Restored before the ASSERT, which would leave the test on failure with time still stopped.
    engine::Time::timeScale = 1;
    ASSERT_TRUE(id.IsResolved());
    EXPECT_EQ(id.value(), "");
    attribution.DeliverAdvertisingId("too-late");  // ignored
    EXPECT_EQ(id.value(), "");
}

// The debug provider stands first and has no id to give, so the question moves on to the
// attribution provider. Rejection comes only when the list is used up.
TEST_F(AnalyticsProviderTest, TheUserIdAsksTheProvidersInTurnAndIsRejectedWhenNoneDelivers) {
    AnalyticsProvider provider;
    provider.providers.insert(provider.providers.begin(), std::make_unique<DebugAnalyticsProvider>());
    engine::Promise<std::string> second = provider.GetUserId();
    attribution.DeliverAdvertisingId("id-2");
    ASSERT_TRUE(second.IsResolved());
    EXPECT_EQ(second.value(), "id-2");

    provider.providers.clear();
    provider.providers.push_back(std::make_unique<DebugAnalyticsProvider>());
    provider.providers.push_back(std::make_unique<DebugAnalyticsProvider>());
    // Goes from 2 down to 0 because resize can only cut here: growing the list would add null
    // providers.
    for (int providers : {2, 0}) {
        provider.providers.resize(static_cast<size_t>(providers));
        engine::Promise<std::string> none = provider.GetUserId();
        EXPECT_TRUE(none.IsRejected()) << providers;
        none.Catch([](const engine::Error&) {});
    }
}

// Clearing user data is passed on at every call, so two calls give two ForgetMe entries. The pause
// flag picks between OnPause and OnResume. With no providers left the id is an empty string.
TEST_F(AnalyticsProviderTest, ProviderIdPrivacyAndPauseGoToTheProviders) {
    AnalyticsProvider provider;
    EXPECT_EQ(provider.GetProviderId(), "fake-device-id");
    provider.ClearUserData();
    provider.ClearUserData();
    provider.OnApplicationPause(true);
    provider.OnApplicationPause(false);
    EXPECT_EQ(attribution.Count("ForgetMe"), 2);
    EXPECT_EQ(attribution.Count("OnPause"), 1);
    EXPECT_EQ(attribution.Count("OnResume"), 1);
    provider.providers.clear();
    EXPECT_EQ(provider.GetProviderId(), "");
}

// The recorder stands behind the attribution provider made by the constructor, so its entry shows
// that Dispose goes on past the first one.
TEST_F(AnalyticsProviderTest, DisposeReachesEveryProviderAndEmptiesTheList) {
    AnalyticsProvider provider;
    std::vector<std::string> calls;
    provider.providers.push_back(std::make_unique<RecordingProvider>(calls));
    provider.Dispose();
    EXPECT_EQ(calls, std::vector<std::string>{"dispose"});
    EXPECT_TRUE(provider.providers.empty());
}

// The logged text already holds the wired values, which shows that the base data is set on the
// event before a provider sees it.
TEST_F(AnalyticsProviderTest, TheDebugProviderTracesEveryEventToTheLog) {
    AnalyticsProvider provider;
    provider.providers.clear();
    provider.providers.push_back(std::make_unique<DebugAnalyticsProvider>());
    WireSources(provider);
    StoreEvent event;
    provider.SendEvent(event);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info,
                     "[Analytics] StoreEvent. result: left, BaseEvent. total_knifes: 2, hard_balance: -5, "
                     "soft_balance: 250, session_time: 61, in_game_time: 1061, ad_views: 0, max_level: 2"));
    DebugAnalyticsProvider debug;
    EXPECT_TRUE(debug.IsInitialized());
    EXPECT_EQ(debug.GetProviderId(), "");
}

// Through the container: set-up gives the base data its sources.
TEST_F(AnalyticsProviderTest, TheContainersSetUpGivesTheBaseDataItsSources) {
    testing_support::FakeAdvertising ads;
    wallet.Set(ResourceType::Coin, 77);
    testing_support::ServicesScene("Main").Register(&wallet).Wake();
    auto* provider = DIContainer::Get<AnalyticsProvider>();
    ASSERT_NE(provider, nullptr);
    // Compares addresses: the base data must read the registered wallet itself, so that later
    // changes to it show up in events.
    EXPECT_EQ(provider->baseEventDataProvider->resources.get(), &wallet);
    EXPECT_NE(provider->baseEventDataProvider->statistics.get(), nullptr);
    UserStatusEvent event;
    provider->SendEvent(event);
    ASSERT_EQ(attribution.events().size(), 1u);
    EXPECT_EQ(Values(attribution.events()[0])[2], "soft_balance=77");
}

}  // namespace
