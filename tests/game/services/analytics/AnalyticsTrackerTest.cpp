/*
 * Checks that the analytics tracker turns advertising, focus, pause and consent signals into calls
 * on the attribution SDK. The first fixture builds the services on fake advertising and
 * attribution SDKs. Its tests push ad callbacks in at one end, let them pass through the ads
 * manager to the tracker, and compare what the attribution fake recorded at the other. The second
 * fixture loads the real main scene and reads the events back from the file the local attribution
 * service writes.
 */
#include "game/services/analytics/AnalyticsTracker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/World.h"
#include "engine/services/AttributionLocalService.h"
#include "game/core/DIContainer.h"
#include "tests/support/FakeAdvertising.h"
#include "tests/support/FakeAttribution.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Brontavel::Analytics::AnalyticsTracker;
using engine::AdFormat;
using testing_support::AdCallback;

// The tracker reports these unit ids as the placement of its ad events, so the expected strings
// below are built from them.
const std::string kRewarded = "a1c4e7b20d9f3168";
const std::string kInterstitial = "7e5d0c9ba4f21386";

// The main scene's container and application controller on recording SDKs, and a tracker.
class AnalyticsTrackerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The world reset took them down.
        engine::Advertising::SetCurrent(&ads);
        engine::Attribution::SetCurrent(&attribution);
        // The controller is added before Wake, so it wakes together with the rest of the scene,
        // and the ads manager is looked up only afterwards.
        testing_support::ServicesScene main("Main");
        app = main.Add<ApplicationController>();
        main.Wake();
        adsManager = DIContainer::Get<AdsManager>();
        ads.FireInitialized();
        // A rewarded ad is reported as loaded up front, so the tests can go straight to
        // ShowRewardedAd.
        ads.Fire(AdFormat::Rewarded, AdCallback::Loaded, kRewarded);
        trackerObject = engine::GameObject::Create("Tracker");
        tracker = trackerObject->AddComponent<AnalyticsTracker>();
        // Whatever the services and the tracker sent while starting is dropped here, so each test
        // counts from zero.
        attribution.Clear();
    }

    // "token: key=value, ..." of the event's own parameters (the seven base ones left out).
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& e : attribution.events()) {
            std::string line = e.token + ":";
            // Starts at index 7 to step over the base parameters, so the expected strings don't
            // depend on them. A change in their number has to be followed here.
            for (size_t i = 7; i < e.callbackParameters.size(); ++i)
                line += " " + e.callbackParameters[i].key + "=" +
                        e.callbackParameters[i].value.value_or("<none>");
            out.push_back(line);
        }
        return out;
    }

    testing_support::FakeAdvertising ads;
    testing_support::FakeAttribution attribution;
    ApplicationController* app = nullptr;
    AdsManager* adsManager = nullptr;
    engine::GameObject* trackerObject = nullptr;
    AnalyticsTracker* tracker = nullptr;
};

TEST_F(AnalyticsTrackerTest, TheTrackerFindsItsServicesInTheContainer) {
    EXPECT_EQ(tracker->analytics.get(), DIContainer::Get<AnalyticsProvider>());
    EXPECT_EQ(tracker->appController.get(), app);
    EXPECT_EQ(tracker->adsManager.get(), adsManager);
}

TEST_F(AnalyticsTrackerTest, FocusStartsAndEndsASessionAndPauseReachesTheSdk) {
    // Losing focus gives the first token expected below and regaining it the second. The pause
    // calls add no event of their own: they show up only as one OnPause and one OnResume on the
    // SDK.
    tracker->OnApplicationFocus(false);
    tracker->OnApplicationFocus(true);
    tracker->OnApplicationPause(true);
    tracker->OnApplicationPause(false);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"p9cme2:", "m3vqk9:"}));
    EXPECT_EQ(attribution.Count("OnPause"), 1);
    EXPECT_EQ(attribution.Count("OnResume"), 1);
}

TEST_F(AnalyticsTrackerTest, EachWithdrawalOfConsentAsksToForgetTheUserAndConsentAsksNothing) {
    app->AcceptConsent();
    EXPECT_EQ(attribution.Count("ForgetMe"), 0);
    app->CancelConsent();
    // The second withdrawal comes with no consent in between and still counts, which is why the
    // total is 2 and not 1.
    app->CancelConsent();
    EXPECT_EQ(attribution.Count("ForgetMe"), 2);
}

TEST_F(AnalyticsTrackerTest, AdvertisementsAreReportedWithTheDisplayCounterAndTheUnitAsPlacement) {
    // The promise's outcome isn't under test, so a rejection goes to an empty handler.
    adsManager->ShowRewardedAd(AdsManager::Placement::Revive).Catch([](const engine::Error&) {});
    ads.Fire(AdFormat::Rewarded, AdCallback::Displayed, kRewarded);
    ads.Fire(AdFormat::Rewarded, AdCallback::Clicked, kRewarded);
    // The revenue info carries the placement name "Revive", and that is what the revenue record
    // must show, while the ad events carry the unit id.
    ads.Fire(AdFormat::Rewarded, AdCallback::RevenuePaid, kRewarded,
             testing_support::FakeAdvertising::Info(AdFormat::Rewarded, kRewarded, "Revive"));
    // The reward produces no line in Sent(). Its effect is seen in the ad_views base value of the
    // event that follows.
    ads.Fire(AdFormat::Rewarded, AdCallback::RewardReceived, kRewarded);
    ads.Fire(AdFormat::Rewarded, AdCallback::Hidden, kRewarded);
    // The interstitial is set up only now, after the rewarded ad is hidden, so the events of the
    // two ads can't interleave.
    adsManager->InitializeInterstitial();
    ads.Fire(AdFormat::Interstitial, AdCallback::Displayed, kInterstitial);
    ads.Fire(AdFormat::Interstitial, AdCallback::Hidden, kInterstitial);
    // The counter goes up with each display and is shared by both formats: the rewarded ad's
    // start, click and completion all carry 1, then the interstitial's start and completion carry
    // 2. The click has neither result nor placement.
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "s6bxo4: counter=1 ad_type=RewardedVideo result=start placement=" + kRewarded,
                          "r2wdg7: counter=1 ad_type=RewardedVideo",
                          "s6bxo4: counter=1 ad_type=RewardedVideo result=complete placement=" + kRewarded,
                          "s6bxo4: counter=2 ad_type=Interstitial result=start placement=" + kInterstitial,
                          "s6bxo4: counter=2 ad_type=Interstitial result=complete placement=" + kInterstitial,
                      }));
    // Revenue is recorded apart from the events, so the paid callback appears here and not in the
    // list above.
    ASSERT_EQ(attribution.revenues().size(), 1u);
    EXPECT_EQ(attribution.revenues()[0].placement, "Revive");
    EXPECT_EQ(attribution.revenues()[0].callbackParameters.back().value, "1");
    // The reward counted by the statistics is in the base values of what followed it.
    EXPECT_EQ(attribution.events()[2].callbackParameters[5].key, "ad_views");
    // Index 5 is among the base parameters that Sent() skips, so it is read from the event
    // directly. Event 2 is the rewarded ad's completion, the first one sent after the reward.
    EXPECT_EQ(attribution.events()[2].callbackParameters[5].value, "1");
}

TEST_F(AnalyticsTrackerTest, ADestroyedTrackerLeavesNothingSubscribedOnTheServices) {
    // The consent event may have other listeners besides the tracker, so the count is taken
    // beforehand and must drop by exactly one. The ad events must drop to zero.
    const size_t consentListeners = app->ConsentAgreementChanged.Count();
    // Destroyed at once and not at the end of a frame, because the very next lines look at the
    // subscriptions.
    engine::DestroyImmediate(trackerObject);
    EXPECT_EQ(adsManager->AdDisplayed.Count(), 0u);
    EXPECT_EQ(adsManager->AdDismissed.Count(), 0u);
    EXPECT_EQ(adsManager->AdClicked.Count(), 0u);
    EXPECT_EQ(adsManager->AdRevenuePaid.Count(), 0u);
    EXPECT_EQ(app->ConsentAgreementChanged.Count(), consentListeners - 1);
    // The same signals as in the tests above are sent again: with the tracker gone, neither the ad
    // nor the withdrawal may reach the SDK.
    adsManager->ShowRewardedAd(AdsManager::Placement::Revive).Catch([](const engine::Error&) {});
    ads.Fire(AdFormat::Rewarded, AdCallback::Displayed, kRewarded);
    ads.Fire(AdFormat::Rewarded, AdCallback::Hidden, kRewarded);
    app->CancelConsent();
    EXPECT_TRUE(attribution.events().empty());
    EXPECT_EQ(attribution.Count("ForgetMe"), 0);
}

// ---- in the game's main scene ----

// The main scene as the game loads it, on the local attribution service, in a fresh data folder.
class AnalyticsTrackerInTheMainSceneTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        // The data folder is switched before the settings are reopened, so they are read from the
        // fresh folder. Config and assets are cleared before the project loads, so nothing cached
        // by an earlier test is used.
        TestWorld::SetUp();
        engine::DataFolder::Set(folder.path());
        engine::Settings::Reopen();
        engine::Config::Clear();
        engine::Assets::Clear();
        ASSERT_TRUE(engine::Project::Get().Load());
    }
    void TearDown() override {
        // The world goes down first, while the temporary folder is still the data folder, so
        // objects that write as they are destroyed do so there.
        TestWorld::TearDown();
        engine::Project::Get().ResetToDefaults();
        engine::Assets::Clear();
        engine::Config::Clear();
        engine::Settings::Reopen();
        // Back to the test programme's own folder, never the player's.
        engine::DataFolder::Set(testing_support::ProcessDataFolder());
    }

    // The tokens of the events in analytics.jsonl, in order.
    static std::vector<std::string> EventTokens() {
        // Each line of the file is a JSON record of its own, and records of another kind than
        // "event" are passed over. If the file can't be opened the loop doesn't run and the list
        // is empty.
        std::vector<std::string> tokens;
        std::ifstream in(engine::AttributionLocalService::FilePath());
        for (std::string line; std::getline(in, line);) {
            engine::Json json = engine::Json::parse(line);
            if (json["kind"] == "event") tokens.push_back(json["token"].get<std::string>());
        }
        return tokens;
    }

    testing_support::TempFolder folder{"tracker-main"};
};

TEST_F(AnalyticsTrackerInTheMainSceneTest, LosingAndRegainingFocusEndsAndStartsASessionInTheAnalyticsFile) {
    ASSERT_NE(engine::SceneManager::LoadScene("Main"), nullptr);
    Frames(3);
    ASSERT_NE(engine::FindObjectOfType<AnalyticsTracker>(), nullptr);
    // Starting the scene may already have written events, so they are noted and cut off later.
    const std::vector<std::string> before = EventTokens();
    // The focus change goes in through the player, as in the running game, so this also covers the
    // way from the engine to the tracker.
    engine::Player::Get().SetFocus(false);
    engine::Player::Get().SetFocus(true);
    std::vector<std::string> after = EventTokens();
    // Guards the erase below, which would run past the end if the file had become shorter.
    ASSERT_GE(after.size(), before.size());
    // Removes the tokens that were there before: with 4 before and 6 after, the first 4 go and the
    // 2 caused by the focus changes remain.
    after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(before.size()));
    EXPECT_EQ(after, (std::vector<std::string>{"p9cme2", "m3vqk9"})) << "end of session, then user status";
}

}  // namespace
