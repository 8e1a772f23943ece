#pragma once
// AdsManager: the game's only door to the advertising-mediation SDK; a plain service built
// by the container. It keeps one rewarded video loaded, shows it for a placement and answers
// with a promise that resolves when the reward is granted and is rejected otherwise. Its
// events let statistics and analytics follow every display, click, dismissal and revenue.
// The interstitial twin is reached only from the debug cheats.
//
// The SDK key and the ad unit ids are settings ("ads.sdkKey", "ads.android.rewardedUnit"...);
// they are never logged.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/runtime/Lifetime.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Routine.h"
#include "engine/services/AdvertisingTypes.h"
#include "game/core/EnumExtensions.h"
#include "game/services/ads/AdType.h"

class AdsManager : public engine::Object {
public:
    // Handed to the SDK as the placement name (its text, see EnumStringValues below).
    enum class Placement : int32_t {
        Revive = 0,
        FreeGacha = 1,
        FreeResources = 2,
        AddEnergy = 3,
        DoubleReward = 4,
        Cheats = 5,
    };

    static constexpr const char* SDK_KEY_SETTING = "ads.sdkKey";
    static constexpr const char* ANDROID_REWARDED_AD_ID_SETTING = "ads.android.rewardedUnit";
    static constexpr const char* ANDROID_INTERSTITIAL_ID_SETTING = "ads.android.interstitialUnit";
    static constexpr const char* IOS_REWARDED_AD_ID_SETTING = "ads.ios.rewardedUnit";
    static constexpr const char* IOS_INTERSTITIAL_ID_SETTING = "ads.ios.interstitialUnit";
    // Real seconds between a failed load and the next attempt; retried without end.
    static constexpr float RELOAD_DELAY = 3.0f;
    // Real seconds a closed video may still deliver its reward (some networks pay after closing).
    static constexpr float LATE_REWARD_WAIT = 1.0f;

    // The settings, or the build's own values when unset.
    static std::string SdkKey();
    static std::string AndroidRewardedAdId();
    static std::string AndroidInterstitialId();
    static std::string IosRewardedAdId();
    static std::string IosInterstitialId();

    engine::Event<> RewardedAdPrepeared;     // a rewarded video has loaded
    engine::Event<> RewardAdRewardRecieved;  // a rewarded video granted its reward
    engine::Event<Brontavel::Ads::AdType> AdClicked;
    engine::Event<Brontavel::Ads::AdType, const std::string&> AdDisplayed;  // type, ad unit id
    engine::Event<Brontavel::Ads::AdType, const std::string&> AdDismissed;  // type, ad unit id
    engine::Event<const engine::AdInfo&> AdRevenuePaid;

    // Starts the SDK; the first rewarded load follows its initialisation.
    AdsManager();

    bool IsRewardedAdReady() const;
    // Rejected at once (no error) while a show is outstanding or nothing is loaded.
    engine::Promise<> ShowRewardedAd(Placement placement);
    // Rejects and drops an outstanding show, then loads the rewarded unit.
    void LoadRewardedAd();
    void ResolveRewardPromise(bool resolve);

    void InitializeInterstitial();
    void LoadInterstitial();
    bool IsInterstitialReady(const std::string& unitId) const;
    // Shows only when the interstitial unit is loaded; otherwise nothing.
    void ShowInterstitial(Placement placement);
    void ShowMediationDebugger();

    const std::string& RewardedAdId() const { return rewardedAdId_; }
    const std::string& InterstitialId() const { return interstitialId_; }
    // Advertisements displayed in this run, of either channel.
    int32_t AdDisplayCounter() const { return adDisplayCounter_; }

private:
    void HandleSdkInitialize();
    void InitializeRewardedAds();

    void HandleRewardedLoaded(const std::string& unitId, const engine::AdInfo& info);
    void HandleRewardedLoadFailed(const std::string& unitId, const engine::AdError& error);
    void HandleRewardedDisplayFailed(const std::string& unitId, const engine::AdError& error,
                                     const engine::AdInfo& info);
    void HandleRewardedDisplayed(const std::string& unitId, const engine::AdInfo& info);
    void HandleRewardedClicked(const std::string& unitId, const engine::AdInfo& info);
    void HandleRewardedHidden(const std::string& unitId, const engine::AdInfo& info);
    void HandleRewardReceived(const std::string& unitId, const engine::AdReward& reward,
                              const engine::AdInfo& info);
    void HandleRevenuePaid(const std::string& unitId, const engine::AdInfo& info);

    void HandleInterstitialLoaded(const std::string& unitId, const engine::AdInfo& info);
    void HandleInterstitialLoadFailed(const std::string& unitId, const engine::AdError& error);
    void HandleInterstitialDisplayFailed(const std::string& unitId, const engine::AdError& error,
                                         const engine::AdInfo& info);
    void HandleInterstitialDisplayed(const std::string& unitId, const engine::AdInfo& info);
    void HandleInterstitialClicked(const std::string& unitId, const engine::AdInfo& info);
    void HandleInterstitialHidden(const std::string& unitId, const engine::AdInfo& info);

    // The show whose promise is still open after its video was hidden, so a late reward pays.
    void AwaitLateReward(engine::Promise<> promise);
    void RejectUnrewardedShow(const engine::Promise<>& promise);
    static engine::Routine LateRewardRoutine(engine::Ref<AdsManager> ads, engine::Promise<> promise);
    engine::Routine ReloadRoutine(void (AdsManager::*load)());

    std::string rewardedAdId_;
    std::string interstitialId_;
    // The show now on screen; at most one show is outstanding, here or in hiddenShowPromise_.
    std::optional<engine::Promise<>> rewardedAdPromise_;
    std::optional<engine::Promise<>> hiddenShowPromise_;
    int32_t adDisplayCounter_ = 0;
    bool interstitialInitialized_ = false;
    engine::Lifetime lifetime_;  // the SDK subscriptions and the reload retries
};

template <>
struct EnumStringValues<AdsManager::Placement> {
    static constexpr EnumStringValue<AdsManager::Placement> members[] = {
        {AdsManager::Placement::Revive, "Revive", "Revive"},
        {AdsManager::Placement::FreeGacha, "FreeGacha", "FreeGacha"},
        {AdsManager::Placement::FreeResources, "FreeResources", "FreeResources"},
        {AdsManager::Placement::AddEnergy, "AddEnergy", "AddEnergy"},
        {AdsManager::Placement::DoubleReward, "DoubleReward", "DoubleReward"},
        {AdsManager::Placement::Cheats, "Cheats", "Cheats"},
    };
};

// The advertising service under its group's name.
namespace Brontavel::Ads {
using ::AdsManager;
}  // namespace Brontavel::Ads
