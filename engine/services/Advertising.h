#pragma once
// Advertising: the advertising-mediation SDK as the game sees it. The phone build's SDK
// is a third party; the desktop and headless builds run AdvertisingLocalNetwork, tests a
// recording fake.
//
// Every callback arrives on the main thread during a frame (never inside the call that
// caused it), so a caller can finish its own bookkeeping after Show or Load returns.
// The SDK key and the ad unit ids are settings the caller passes in; the SDK never logs them.
#include <string>

#include "engine/core/Event.h"
#include "engine/services/AdvertisingTypes.h"

namespace engine {

// The callbacks of one full-screen format. The first argument is the ad unit id.
struct AdCallbacks {
    Event<const std::string&, const AdInfo&> loaded;
    Event<const std::string&, const AdError&> loadFailed;
    Event<const std::string&, const AdInfo&> displayed;
    Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
    Event<const std::string&, const AdInfo&> clicked;
    Event<const std::string&, const AdInfo&> hidden;
    Event<const std::string&, const AdInfo&> revenuePaid;
};

struct RewardedAdCallbacks : AdCallbacks {
    Event<const std::string&, const AdReward&, const AdInfo&> rewardReceived;
};

class Advertising {
public:
    Advertising() = default;
    virtual ~Advertising() = default;
    Advertising(const Advertising&) = delete;
    Advertising& operator=(const Advertising&) = delete;

    // The SDK the game talks to: the one given to SetCurrent, else the process's local
    // network (settings from Config, see AdvertisingNetworkSettings::FromConfig).
    static Advertising& Get();
    // Not owned; null goes back to the local network. The world reset goes back too and
    // drops the local network, so each test starts from a fresh one.
    static void SetCurrent(Advertising* sdk);

    Event<> initialized;
    RewardedAdCallbacks rewarded;
    AdCallbacks interstitial;

    virtual void SetSdkKey(const std::string& key) = 0;
    // Reports through `initialized`; needs the SDK key first.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // Privacy declarations.
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;

    // The SDK's own diagnostics of its networks (a developer tool).
    virtual void ShowMediationDebugger() = 0;

    // The callbacks of a format.
    AdCallbacks& callbacks(AdFormat format) { return format == AdFormat::Rewarded ? rewarded : interstitial; }
};

}  // namespace engine
