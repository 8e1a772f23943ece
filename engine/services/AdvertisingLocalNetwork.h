#pragma once
// AdvertisingLocalNetwork: a real advertising network that runs on this machine. Loads fill
// (or fail) after a delay, a shown advertisement runs for its length and then pays its
// reward; fill and display failures are drawn from a seeded generator, so a seed replays
// the same sequence. Its clock is real (unscaled) time: a paused game still finishes an
// advertisement. It advances in the Player's frame, in the scene-loading phase, and raises
// every callback there. With a window the advertisement is a full-screen overlay with a
// countdown and a close button (AdvertisingOverlay).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/services/Advertising.h"
#include "engine/services/AdvertisingNetworkSettings.h"
#include "engine/services/AdvertisingOverlay.h"

namespace engine {

class DrawList;

class AdvertisingLocalNetwork : public Advertising {
public:
    explicit AdvertisingLocalNetwork(AdvertisingNetworkSettings settings = {});
    ~AdvertisingLocalNetwork() override;

    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }

    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted_ = restricted; }
    void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
    bool hasUserConsent() const { return consent_; }
    bool isAgeRestrictedUser() const { return ageRestricted_; }
    bool isDoNotSell() const { return doNotSell_; }

    void LoadRewardedAd(const std::string& adUnitId) override { Load(AdFormat::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override {
        return IsReady(AdFormat::Rewarded, adUnitId);
    }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override {
        Show(AdFormat::Rewarded, adUnitId, placement);
    }
    void LoadInterstitial(const std::string& adUnitId) override { Load(AdFormat::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override {
        return IsReady(AdFormat::Interstitial, adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override {
        Show(AdFormat::Interstitial, adUnitId, placement);
    }

    // Writes the network's state to the log (never the key or the unit ids).
    void ShowMediationDebugger() override;

    // Applies to the loads and shows that start afterwards; the random sequence goes on.
    void SetSettings(const AdvertisingNetworkSettings& settings) { settings_ = settings; }
    const AdvertisingNetworkSettings& settings() const { return settings_; }
    // Whether a shown advertisement waits for its close button (the close mode resolved).
    bool waitsForClose() const;

    // What the player does to the advertisement on screen; the callbacks follow in the
    // next frame. Nothing happens when none is shown. The overlay calls them on desktop.
    void ClickAd();
    void CloseAd();
    bool isShowing() const { return show_.has_value(); }
    // The advertisement on screen, for the overlay.
    std::optional<AdvertisingShowView> showView() const;

private:
    using UnitKey = std::pair<AdFormat, std::string>;
    struct Unit {
        bool loading = false;
        std::optional<AdInfo> ad;  // loaded and not shown yet
    };
    struct Showing {
        AdInfo info;
        float length = 0;
        double elapsed = 0;
        bool displayed = false;
        bool finished = false;
        bool rewardPaid = false;
        bool closeRequested = false;
        int clicksPending = 0;
    };
    struct Pending {
        double remaining;
        std::function<void()> action;
    };

    void Load(AdFormat format, const std::string& adUnitId);
    void CompleteLoad(const UnitKey& key, bool fills);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
    void FailDisplay(const AdInfo& info, AdErrorCode code, const char* message);
    AdInfo MakeAd(AdFormat format, const std::string& adUnitId);
    bool Roll(float chance);  // true with the given chance, from the seeded sequence

    // The frame's work: input on the overlay, due callbacks, the advertisement on screen.
    void Tick(double realDelta);
    void ReadOverlayInput();
    void RunDue(double realDelta);
    void AdvanceShow(double realDelta);
    void Finish();
    void Hide();
    void PayReward(const AdInfo& info);
    void After(double seconds, std::function<void()> action);
    void DrawOverlay(DrawList& out) const;

    AdvertisingNetworkSettings settings_;
    RandomGenerator random_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool consent_ = false;
    bool ageRestricted_ = false;
    bool doNotSell_ = false;
    int adsServed_ = 0;
    std::map<UnitKey, Unit> units_;
    std::optional<Showing> show_;
    std::vector<Pending> pending_;
    std::vector<Pending> due_;
    int systemId_ = 0;
    int overlayId_ = 0;
};

}  // namespace engine
