/*
 * Drives AdsManager against a fake SDK and checks the calls it makes, the events it raises and how
 * the promise of a rewarded show ends. The fake must exist before the manager, whose constructor
 * already calls the SDK; loading starts only when initialisation is reported. A test fires SDK
 * callbacks by hand, lets time pass with Frames, then compares the recorded calls and the events
 * in seen. The rewarded channel allows one unsettled show at a time, and a reward may still arrive
 * shortly after the video is hidden. The interstitial channel stays idle until
 * InitializeInterstitial is called.
 */
#include "game/services/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Config.h"
#include "engine/runtime/Time.h"
#include "tests/support/FakeAdvertising.h"
#include "tests/support/TestWorld.h"

namespace {

using Brontavel::Ads::AdType;
using engine::AdFormat;
using testing_support::AdCallback;
using testing_support::FakeAdvertising;

// These three repeat the values AdsManager falls back on when Config holds no setting. Fire passes
// the units to the fake, so they have to match what the manager under test uses.
const std::string kRewarded = "a1c4e7b20d9f3168";
const std::string kInterstitial = "7e5d0c9ba4f21386";
const std::string kSdkKey =
    "Lq7Rk2Tz9Mv4Xb8Nc3Hd6Jf1Gs5Pw0Yt-Ea7Ui2Oo9Qe4Wr8Ty3Up6As1Df5Gh0Jk7Lz2Xc9Vb4Nm8Qw3Er6Ty";

// How a show's promise ended, and how many times it was told.
struct Outcome {
    // Counters, not flags, so that a promise settled twice is noticed.
    int resolved = 0;
    int rejected = 0;
    // Starts as true and is written only on a rejection, so it says something only together with
    // rejected.
    bool errorEmpty = true;
};

// The service on a recording SDK; events are written down as text.
class AdsManagerTest : public testing_support::TestWorld {
protected:
    // The listeners are attached after construction, so events raised inside the constructor would
    // not be recorded. The display entry also stores the counter as it stands while the listener
    // runs, which lets a test check that it was raised beforehand.
    void SetUp() override {
        TestWorld::SetUp();
        ads = std::make_unique<FakeAdvertising>();
        manager = std::make_unique<AdsManager>();
        manager->RewardedAdPrepeared.Subscribe([this] { seen.push_back("prepared"); });
        manager->RewardAdRewardRecieved.Subscribe([this] { seen.push_back("reward"); });
        manager->AdClicked.Subscribe(
            [this](AdType type) { seen.push_back("clicked " + EnumExtensions::ToStringValue(type)); });
        manager->AdDisplayed.Subscribe([this](AdType type, const std::string& unit) {
            seen.push_back("displayed " + EnumExtensions::ToStringValue(type) + " " + unit + " #" +
                           std::to_string(manager->AdDisplayCounter()));
        });
        manager->AdDismissed.Subscribe([this](AdType type, const std::string& unit) {
            seen.push_back("dismissed " + EnumExtensions::ToStringValue(type) + " " + unit);
        });
        manager->AdRevenuePaid.Subscribe([this](const engine::AdInfo& info) {
            seen.push_back("revenue " + info.adUnitIdentifier + " " + std::to_string(info.revenue));
        });
    }
    void TearDown() override {
        // The manager goes first, while the SDK it was built on still exists. Config and the time
        // scale are global and are put back so that no later test inherits them.
        manager.reset();
        ads.reset();
        engine::Config::Clear();
        engine::Time::timeScale = 1;
        TestWorld::TearDown();
    }

    // Initialised, with a rewarded video loaded; the calls so far are forgotten.
    void StartLoaded() {
        // The order matters: initialisation triggers the first load, and Loaded then makes the
        // video ready and raises "prepared". Clearing both records afterwards lets tests count
        // from zero.
        ads->FireInitialized();
        Fire(AdCallback::Loaded);
        ads->ClearCalls();
        seen.clear();
    }
    // Any format other than Rewarded is sent with the interstitial unit.
    void Fire(AdCallback callback, AdFormat format = AdFormat::Rewarded) {
        ads->Fire(format, callback, format == AdFormat::Rewarded ? kRewarded : kInterstitial);
    }
    // The handlers keep a reference to the outcome, so it must outlive the promise's settling; the
    // tests settle each watched show before its Outcome leaves scope. A promise that is already
    // rejected reports at once, without a frame in between.
    static void Watch(const engine::Promise<>& promise, Outcome& outcome) {
        promise.Then([&outcome] { ++outcome.resolved; },
                     [&outcome](const engine::Error& error) {
                         ++outcome.rejected;
                         outcome.errorEmpty = error.empty();
                     });
    }

    std::unique_ptr<FakeAdvertising> ads;
    std::unique_ptr<AdsManager> manager;
    std::vector<std::string> seen;
};

TEST_F(AdsManagerTest, ConstructionStartsTheSdkWithTheKeyAndTheFirstLoadFollowsItsInitialisation) {
    // Consent flags and loading must wait: before the SDK reports that it is initialised, only the
    // key and the start call may have been made.
    EXPECT_EQ(ads->calls(), (std::vector<std::string>{"SetSdkKey", "Initialize"}));
    EXPECT_EQ(ads->sdkKey(), kSdkKey);
    ads->FireInitialized();
    EXPECT_EQ(ads->calls(), (std::vector<std::string>{"SetSdkKey", "Initialize", "SetHasUserConsent(true)",
                                                      "SetIsAgeRestrictedUser(false)", "SetDoNotSell(false)",
                                                      "LoadRewardedAd(" + kRewarded + ")"}));
    // The interstitial channel stays unsubscribed and unloaded.
    EXPECT_EQ(ads->Count("LoadInterstitial"), 0);
    Fire(AdCallback::Loaded);
    EXPECT_EQ(seen, (std::vector<std::string>{"prepared"}));
    EXPECT_TRUE(manager->IsRewardedAdReady());
}

TEST_F(AdsManagerTest, KeyAndUnitsComeFromTheSettingsAndNeverReachTheLog) {
    manager.reset();
    ads.reset();  // before the next one installs itself
    ads = std::make_unique<FakeAdvertising>();
    // Settings have to be in place before the manager is built, because the constructor already
    // hands the key to the SDK.
    engine::Config::Set(AdsManager::SDK_KEY_SETTING, "key-from-the-config");
    engine::Config::Set(AdsManager::ANDROID_REWARDED_AD_ID_SETTING, "rewarded-unit-x");
    engine::Config::Set(AdsManager::ANDROID_INTERSTITIAL_ID_SETTING, "interstitial-unit-y");
    manager = std::make_unique<AdsManager>();
    ads->FireInitialized();
    manager->InitializeInterstitial();
    EXPECT_EQ(ads->sdkKey(), "key-from-the-config");
    EXPECT_EQ(manager->RewardedAdId(), "rewarded-unit-x");
    EXPECT_EQ(manager->InterstitialId(), "interstitial-unit-y");
    EXPECT_EQ(ads->Count("LoadRewardedAd(rewarded-unit-x)"), 1);
    EXPECT_EQ(ads->Count("LoadInterstitial(interstitial-unit-y)"), 1);
    // Makes sure the manager logged something, since the search below would pass on an empty log.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[AdsManager]"));
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.message.find("key-from-the-config"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("rewarded-unit-x"), std::string::npos) << entry.message;
    }
}

TEST_F(AdsManagerTest, TheBuildsOwnValuesStandWhenNothingIsSet) {
    EXPECT_EQ(AdsManager::SdkKey(), kSdkKey);
    EXPECT_EQ(AdsManager::AndroidRewardedAdId(), kRewarded);
    EXPECT_EQ(AdsManager::AndroidInterstitialId(), kInterstitial);
    EXPECT_EQ(AdsManager::IosRewardedAdId(), "c05e7a9124bd3f86");
    EXPECT_EQ(AdsManager::IosInterstitialId(), "3d9a0c7e61b2f548");
    // In the test build the instance picks the Android units, although the iOS ones can be read as
    // well.
    EXPECT_EQ(manager->RewardedAdId(), kRewarded);
    EXPECT_EQ(manager->InterstitialId(), kInterstitial);
}

TEST_F(AdsManagerTest, EveryPlacementGoesToTheSdkByItsText) {
    using P = AdsManager::Placement;
    const std::vector<std::pair<P, std::string>> table = {
        {P::Revive, "Revive"},       {P::FreeGacha, "FreeGacha"},       {P::FreeResources, "FreeResources"},
        {P::AddEnergy, "AddEnergy"}, {P::DoubleReward, "DoubleReward"}, {P::Cheats, "Cheats"},
    };
    ads->FireInitialized();
    for (const auto& [placement, text] : table) {
        // Each round needs its own Loaded, because the show before it used up the ready video.
        Fire(AdCallback::Loaded);
        ads->ClearCalls();
        Outcome outcome;
        Watch(manager->ShowRewardedAd(placement), outcome);
        EXPECT_EQ(ads->calls().back(), "ShowRewardedAd(" + kRewarded + ", " + text + ")");
        Fire(AdCallback::DisplayFailed);  // settles the show before the next one
        EXPECT_EQ(outcome.rejected, 1) << text;
    }
}

// The reward settles the promise at once. Hidden then raises the dismissal and loads the next
// video but must not reject, and the 120 frames, two seconds, give a delayed rejection time to
// show itself.
TEST_F(AdsManagerTest, ARewardBeforeTheVideoIsHiddenResolvesTheShowOnce) {
    StartLoaded();
    Outcome outcome;
    Watch(manager->ShowRewardedAd(AdsManager::Placement::DoubleReward), outcome);
    EXPECT_EQ(outcome.resolved + outcome.rejected, 0);  // nothing settles inside the call
    Fire(AdCallback::Displayed);
    Fire(AdCallback::RevenuePaid);
    Fire(AdCallback::RewardReceived);
    EXPECT_EQ(outcome.resolved, 1);
    Fire(AdCallback::Hidden);
    Frames(120);
    EXPECT_EQ(outcome.resolved, 1);
    EXPECT_EQ(outcome.rejected, 0);
    // The revenue is formatted by std::to_string, which prints six decimals, so 0.01 appears as
    // 0.010000.
    EXPECT_EQ(seen, (std::vector<std::string>{"displayed RewardedVideo " + kRewarded + " #1",
                                              "revenue " + kRewarded + " 0.010000", "reward",
                                              "dismissed RewardedVideo " + kRewarded}));
    // The hidden video loads the next one.
    EXPECT_EQ(ads->Count("LoadRewardedAd(" + kRewarded + ")"), 1);
}

TEST_F(AdsManagerTest, ARewardThatArrivesAfterTheHiddenCallbackOfTheSameShowStillPays) {
    StartLoaded();
    Outcome outcome;
    Watch(manager->ShowRewardedAd(AdsManager::Placement::Revive), outcome);
    Fire(AdCallback::Displayed);
    Fire(AdCallback::Hidden);
    // Hiding the video without a reward does not reject yet; the manager first waits for a late
    // one.
    EXPECT_EQ(outcome.resolved + outcome.rejected, 0);
    Frames(10);
    Fire(AdCallback::RewardReceived);
    EXPECT_EQ(outcome.resolved, 1);
    Frames(120);
    EXPECT_EQ(outcome.rejected, 0);
}

TEST_F(AdsManagerTest, AVideoClosedWithoutItsRewardIsRejectedOnceAndALateRewardSettlesNothing) {
    StartLoaded();
    Outcome outcome;
    Watch(manager->ShowRewardedAd(AdsManager::Placement::Revive), outcome);
    Fire(AdCallback::Displayed);
    Fire(AdCallback::Hidden);
    engine::Time::timeScale = 0;  // the wait runs on real time, also while paused
    // At 60 frames a second this is the whole wait plus two frames, so rounding at the edge cannot
    // leave the rejection pending.
    Frames(static_cast<int>(AdsManager::LATE_REWARD_WAIT * 60) + 2);
    EXPECT_EQ(outcome.rejected, 1);
    EXPECT_TRUE(outcome.errorEmpty);
    Fire(AdCallback::RewardReceived);
    EXPECT_EQ(outcome.resolved, 0);
    EXPECT_EQ(outcome.rejected, 1);
    // The reward event is raised anyway.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "reward"), 1);
}

TEST_F(AdsManagerTest, ADisplayFailureRejectsAtOnceAndLoadsAgain) {
    StartLoaded();
    Outcome outcome;
    Watch(manager->ShowRewardedAd(AdsManager::Placement::Revive), outcome);
    // No waiting here: a video that was never displayed cannot pay, so the rejection comes within
    // the callback. The failed show also leaves the display counter alone.
    Fire(AdCallback::DisplayFailed);
    EXPECT_EQ(outcome.rejected, 1);
    EXPECT_EQ(ads->Count("LoadRewardedAd(" + kRewarded + ")"), 1);
    EXPECT_EQ(manager->AdDisplayCounter(), 0);
}

TEST_F(AdsManagerTest, AShowWhileNotReadyOrWhileAnotherIsOutstandingIsRejectedAndChangesNothing) {
    ads->FireInitialized();
    ads->ClearCalls();
    Outcome notReady;
    Watch(manager->ShowRewardedAd(AdsManager::Placement::Revive), notReady);
    EXPECT_EQ(notReady.rejected, 1);
    EXPECT_TRUE(notReady.errorEmpty);
    EXPECT_EQ(ads->Count("ShowRewardedAd"), 0);
    // Being refused does not start a load of its own. Count matches a call by its name alone,
    // whatever arguments were recorded with it.
    EXPECT_EQ(ads->Count("LoadRewardedAd"), 0);

    Fire(AdCallback::Loaded);
    Outcome first, second;
    Watch(manager->ShowRewardedAd(AdsManager::Placement::Revive), first);
    // With readiness forced on, the refusal can only come from the show that is still outstanding.
    ads->SetReady(AdFormat::Rewarded, kRewarded, true);  // even with another video ready
    Watch(manager->ShowRewardedAd(AdsManager::Placement::Cheats), second);
    EXPECT_EQ(second.rejected, 1);
    EXPECT_EQ(ads->Count("ShowRewardedAd"), 1);
    Fire(AdCallback::RewardReceived);
    EXPECT_EQ(first.resolved, 1);
}

// The next video is loaded, yet a new show must be refused while the first waits for its late
// reward. Otherwise it would be unclear which promise the reward belongs to; here it resolves the
// first.
TEST_F(AdsManagerTest, AShowIsRefusedWhileAHiddenVideoMayStillPay) {
    StartLoaded();
    Outcome first, second;
    Watch(manager->ShowRewardedAd(AdsManager::Placement::Revive), first);
    Fire(AdCallback::Hidden);
    Fire(AdCallback::Loaded);
    Watch(manager->ShowRewardedAd(AdsManager::Placement::Revive), second);
    EXPECT_EQ(second.rejected, 1);
    Fire(AdCallback::RewardReceived);
    EXPECT_EQ(first.resolved, 1);
}

TEST_F(AdsManagerTest, EachLoadFailureRetriesThreeRealSecondsLaterAlsoWhilePaused) {
    ads->FireInitialized();
    ads->ClearCalls();
    engine::Time::timeScale = 0;
    for (int failure = 1; failure <= 3; ++failure) {
        Fire(AdCallback::LoadFailed);
        // Three seconds are 180 frames, so nothing may happen after 179 and the load must have
        // been made after 181. The delay is the same for each failure and does not grow.
        Frames(179);  // 2.98 s
        EXPECT_EQ(ads->Count("LoadRewardedAd"), failure - 1) << failure;
        Frames(2);
        EXPECT_EQ(ads->Count("LoadRewardedAd"), failure) << failure;
    }
}

TEST_F(AdsManagerTest, LoadRewardedAdRejectsTheOutstandingShow) {
    StartLoaded();
    Outcome outcome;
    Watch(manager->ShowRewardedAd(AdsManager::Placement::Revive), outcome);
    // Asking for a load by hand gives up the current show: its promise is rejected and exactly one
    // load goes out.
    manager->LoadRewardedAd();
    EXPECT_EQ(outcome.rejected, 1);
    EXPECT_EQ(ads->Count("LoadRewardedAd"), 1);
}

TEST_F(AdsManagerTest, ResolveRewardPromiseSettlesTheOutstandingShowOnce) {
    for (bool resolve : {true, false}) {
        StartLoaded();
        Outcome outcome;
        Watch(manager->ShowRewardedAd(AdsManager::Placement::Revive), outcome);
        manager->ResolveRewardPromise(resolve);
        // The second call asks for the opposite result and must have no effect, which shows that
        // the first one decides.
        manager->ResolveRewardPromise(!resolve);
        EXPECT_EQ(outcome.resolved, resolve ? 1 : 0);
        EXPECT_EQ(outcome.rejected, resolve ? 0 : 1);
        // The promise is settled by now, so this only ends the video before the next round begins.
        Fire(AdCallback::DisplayFailed);
    }
}

// The counter follows Displayed callbacks, not calls to show, and both channels share it: the
// rewarded display is #1 and the interstitial #2. Clicks do not raise it.
TEST_F(AdsManagerTest, TheCounterCountsEveryDisplayOfEitherChannelBeforeListenersRun) {
    StartLoaded();
    manager->InitializeInterstitial();
    Fire(AdCallback::Displayed);
    Fire(AdCallback::Displayed, AdFormat::Interstitial);
    Fire(AdCallback::Clicked);
    Fire(AdCallback::Clicked, AdFormat::Interstitial);
    EXPECT_EQ(manager->AdDisplayCounter(), 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"displayed RewardedVideo " + kRewarded + " #1",
                                              "displayed Interstitial " + kInterstitial + " #2",
                                              "clicked RewardedVideo", "clicked Interstitial"}));
}

TEST_F(AdsManagerTest, TheInterstitialShowsOnlyWhenLoadedAndReloadsAfterEachEnd) {
    StartLoaded();
    // Before initialisation a show is dropped silently, with no SDK call and no event. After
    // initialisation the same holds until Loaded arrives.
    manager->ShowInterstitial(AdsManager::Placement::Cheats);
    EXPECT_EQ(ads->Count("ShowInterstitial"), 0);
    EXPECT_TRUE(seen.empty());

    manager->InitializeInterstitial();
    EXPECT_EQ(ads->Count("LoadInterstitial(" + kInterstitial + ")"), 1);
    manager->ShowInterstitial(AdsManager::Placement::Cheats);
    EXPECT_EQ(ads->Count("ShowInterstitial"), 0);

    Fire(AdCallback::Loaded, AdFormat::Interstitial);
    EXPECT_TRUE(seen.empty());  // no "prepared" for the interstitial
    manager->ShowInterstitial(AdsManager::Placement::Cheats);
    EXPECT_EQ(ads->calls().back(), "ShowInterstitial(" + kInterstitial + ", Cheats)");
    Fire(AdCallback::Displayed, AdFormat::Interstitial);
    Fire(AdCallback::RevenuePaid, AdFormat::Interstitial);
    Fire(AdCallback::Hidden, AdFormat::Interstitial);
    // The load count runs through the whole test: 1 from initialisation, 2 after Hidden, 3 after
    // DisplayFailed, and 4 once the three-second retry after LoadFailed has passed.
    EXPECT_EQ(ads->Count("LoadInterstitial"), 2);
    Fire(AdCallback::DisplayFailed, AdFormat::Interstitial);
    EXPECT_EQ(ads->Count("LoadInterstitial"), 3);
    Fire(AdCallback::LoadFailed, AdFormat::Interstitial);
    Frames(181);
    EXPECT_EQ(ads->Count("LoadInterstitial"), 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"displayed Interstitial " + kInterstitial + " #1",
                                              "revenue " + kInterstitial + " 0.010000",
                                              "dismissed Interstitial " + kInterstitial}));
    // Nothing of the interstitial touches the rewarded channel.
    EXPECT_EQ(ads->Count("LoadRewardedAd"), 0);
}

TEST_F(AdsManagerTest, TheMediationDebuggerIsTheSdks) {
    manager->ShowMediationDebugger();
    EXPECT_EQ(ads->Count("ShowMediationDebugger"), 1);
}

}  // namespace
