#pragma once
// FakeAdvertising: an advertising SDK for tests. It records every call in order and does
// nothing else; the test fires whichever callback it wants, in any order, at once.
//
//   FakeAdvertising ads;                       // the current SDK while it lives
//   ... game code loads ...
//   ads.Fire(AdFormat::Rewarded, AdCallback::Loaded, "unit");
//   EXPECT_EQ(ads.Count("LoadRewardedAd"), 1);
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/Advertising.h"

namespace testing_support {

enum class AdCallback {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,
    RewardReceived,
    RevenuePaid
};

class FakeAdvertising : public engine::Advertising {
public:
    // makeCurrent: install as Advertising::Get() until destroyed.
    explicit FakeAdvertising(bool makeCurrent = true);
    ~FakeAdvertising() override;

    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void SetHasUserConsent(bool consent) override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void SetDoNotSell(bool doNotSell) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
    void ShowMediationDebugger() override;

    // Every call, in order: "SetSdkKey", "Initialize", "SetHasUserConsent(true)",
    // "LoadRewardedAd(unit)", "IsRewardedAdReady(unit)", "ShowRewardedAd(unit, placement)",
    // the interstitial twins, "ShowMediationDebugger". The key itself is kept apart in sdkKey().
    const std::vector<std::string>& calls() const { return calls_; }
    // Calls whose text starts with `name` ("LoadRewardedAd" counts every unit).
    int Count(std::string_view name) const;
    void ClearCalls() { calls_.clear(); }

    const std::string& sdkKey() const { return sdkKey_; }
    std::optional<bool> userConsent() const { return consent_; }
    std::optional<bool> ageRestrictedUser() const { return ageRestricted_; }
    std::optional<bool> doNotSell() const { return doNotSell_; }

    // Readiness per unit. Firing Loaded makes a unit ready; Displayed and DisplayFailed use it up.
    void SetReady(engine::AdFormat format, const std::string& adUnitId, bool ready);

    // Raises `initialized` (and from then on IsInitialized is true).
    void FireInitialized();
    // Raises one callback of a format now. `info` defaults to Info(format, adUnitId); the
    // failure callbacks carry `error`. RewardReceived exists for the rewarded format only.
    void Fire(engine::AdFormat format, AdCallback callback, const std::string& adUnitId,
              std::optional<engine::AdInfo> info = std::nullopt,
              engine::AdErrorCode error = engine::AdErrorCode::Unspecified);
    // An ad record as a network would fill it: network "Fake", revenue 0.01 USD.
    static engine::AdInfo Info(engine::AdFormat format, const std::string& adUnitId,
                               const std::string& placement = {});

private:
    using UnitKey = std::pair<engine::AdFormat, std::string>;
    void Record(std::string call) const { calls_.push_back(std::move(call)); }

    bool installed_ = false;
    bool initialized_ = false;
    std::string sdkKey_;
    std::optional<bool> consent_, ageRestricted_, doNotSell_;
    std::map<UnitKey, bool> ready_;
    mutable std::vector<std::string> calls_;  // readiness questions are calls too
};

}  // namespace testing_support
