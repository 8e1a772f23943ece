/*
 * Stands in for the advertising service by logging calls as text and letting the test decide what
 * happens next. Load and show calls have no effect beyond the log; the test plays the service's
 * part with Fire, which updates the readiness table and raises the matching event. The ready
 * queries read that table, so code under test sees an advertisement as ready only after a Loaded
 * event or an explicit SetReady.
 */
#include "tests/support/FakeAdvertising.h"

#include <gtest/gtest.h>

namespace testing_support {

using engine::AdErrorCode;
using engine::AdFormat;
using engine::AdInfo;

namespace {

const char* Flag(bool b) {
    return b ? "(true)" : "(false)";
}

}  // namespace

FakeAdvertising::FakeAdvertising(bool makeCurrent) : installed_(makeCurrent) {
    if (makeCurrent) Advertising::SetCurrent(this);
}

FakeAdvertising::~FakeAdvertising() {
    // Clears the current instance only if this object installed itself, and sets none rather than
    // an earlier one.
    if (installed_) Advertising::SetCurrent(nullptr);
}

void FakeAdvertising::SetSdkKey(const std::string& key) {
    sdkKey_ = key;
    // The key is kept in the field, while the log holds only the call's name.
    Record("SetSdkKey");
}

void FakeAdvertising::Initialize() {
    Record("Initialize");
}

void FakeAdvertising::SetHasUserConsent(bool consent) {
    consent_ = consent;
    Record(std::string("SetHasUserConsent") + Flag(consent));
}

void FakeAdvertising::SetIsAgeRestrictedUser(bool restricted) {
    ageRestricted_ = restricted;
    Record(std::string("SetIsAgeRestrictedUser") + Flag(restricted));
}

void FakeAdvertising::SetDoNotSell(bool doNotSell) {
    doNotSell_ = doNotSell;
    Record(std::string("SetDoNotSell") + Flag(doNotSell));
}

void FakeAdvertising::LoadRewardedAd(const std::string& adUnitId) {
    Record("LoadRewardedAd(" + adUnitId + ")");
}

bool FakeAdvertising::IsRewardedAdReady(const std::string& adUnitId) const {
    // Queries are logged too, so they appear among the calls a test compares.
    Record("IsRewardedAdReady(" + adUnitId + ")");
    // A unit with no entry counts as not ready, and looking it up adds none.
    auto it = ready_.find({AdFormat::Rewarded, adUnitId});
    return it != ready_.end() && it->second;
}

void FakeAdvertising::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Record("ShowRewardedAd(" + adUnitId + ", " + placement + ")");
}

void FakeAdvertising::LoadInterstitial(const std::string& adUnitId) {
    Record("LoadInterstitial(" + adUnitId + ")");
}

bool FakeAdvertising::IsInterstitialReady(const std::string& adUnitId) const {
    Record("IsInterstitialReady(" + adUnitId + ")");
    auto it = ready_.find({AdFormat::Interstitial, adUnitId});
    return it != ready_.end() && it->second;
}

void FakeAdvertising::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Record("ShowInterstitial(" + adUnitId + ", " + placement + ")");
}

void FakeAdvertising::ShowMediationDebugger() {
    Record("ShowMediationDebugger");
}

int FakeAdvertising::Count(std::string_view name) const {
    int n = 0;
    // Compares beginnings: "LoadRewardedAd" counts the loads of all units, but "LoadRewardedAd(a"
    // would also count unit "ab", so a full match needs the closing bracket.
    for (const auto& call : calls_) n += std::string_view(call).substr(0, name.size()) == name ? 1 : 0;
    return n;
}

void FakeAdvertising::SetReady(AdFormat format, const std::string& adUnitId, bool ready) {
    ready_[{format, adUnitId}] = ready;
}

void FakeAdvertising::FireInitialized() {
    // Set before the event, so a handler that reads the flag already sees it.
    initialized_ = true;
    initialized.Raise();
}

void FakeAdvertising::Fire(AdFormat format, AdCallback callback, const std::string& adUnitId,
                           std::optional<AdInfo> info, AdErrorCode error) {
    const AdInfo ad = info ? *info : Info(format, adUnitId);
    const engine::AdError failure{error, "fake failure"};
    engine::AdCallbacks& calls = callbacks(format);
    switch (callback) {
        case AdCallback::Loaded:
            // Readiness changes before the event here and in the display cases, so a handler that
            // asks at once gets the new answer.
            SetReady(format, adUnitId, true);
            return calls.loaded.Raise(adUnitId, ad);
        case AdCallback::LoadFailed:
            // Leaves the readiness as it was.
            return calls.loadFailed.Raise(adUnitId, failure);
        case AdCallback::Displayed:
            // One load allows one showing; the unit needs another Loaded before it is ready again.
            SetReady(format, adUnitId, false);
            return calls.displayed.Raise(adUnitId, ad);
        case AdCallback::DisplayFailed:
            SetReady(format, adUnitId, false);
            return calls.displayFailed.Raise(adUnitId, failure, ad);
        case AdCallback::Clicked:
            return calls.clicked.Raise(adUnitId, ad);
        case AdCallback::Hidden:
            return calls.hidden.Raise(adUnitId, ad);
        case AdCallback::RevenuePaid:
            return calls.revenuePaid.Raise(adUnitId, ad);
        case AdCallback::RewardReceived:
            if (format != AdFormat::Rewarded) {
                // Marks the test as failed but does not stop it, so the return is needed to keep
                // the event from being raised.
                ADD_FAILURE() << "FakeAdvertising: only rewarded advertisements pay a reward";
                return;
            }
            return rewarded.rewardReceived.Raise(adUnitId, engine::AdReward{"reward", 1}, ad);
    }
}

// Fixed values make results predictable: three paid events with this default carry 0.03 in total.
AdInfo FakeAdvertising::Info(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.format = format;
    info.networkName = "Fake";
    info.placement = placement;
    info.creativeIdentifier = "fake-creative";
    info.revenue = 0.01;
    info.revenuePrecision = "exact";
    return info;
}

}  // namespace testing_support
