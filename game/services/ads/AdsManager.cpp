/*
 * Runs the rewarded and interstitial ad channels on one SDK instance and turns SDK callbacks into
 * the manager's own events and promises. Construction starts the SDK, its initialised callback
 * subscribes the rewarded handlers, and those keep a video loaded by asking again after each close
 * or failure. A show's promise starts in rewardedAdPromise_; if the video closes before the
 * reward, it moves to hiddenShowPromise_ for a short grace period. The interstitial channel stays
 * idle until InitializeInterstitial is called, and its shows have no promise.
 */
#include "game/services/ads/AdsManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/Routine.h"
#include "engine/services/Advertising.h"
#include "game/core/CoroutinesManager.h"
#include "game/core/DIContainer.h"

using Brontavel::Ads::AdType;

namespace {

engine::Advertising& Sdk() {
    return engine::Advertising::Get();
}

}  // namespace

std::string AdsManager::SdkKey() {
    return engine::Config::GetString(
        SDK_KEY_SETTING,
        "Lq7Rk2Tz9Mv4Xb8Nc3Hd6Jf1Gs5Pw0Yt-Ea7Ui2Oo9Qe4Wr8Ty3Up6As1Df5Gh0Jk7Lz2Xc9Vb4Nm8Qw3Er6Ty");
}
std::string AdsManager::AndroidRewardedAdId() {
    return engine::Config::GetString(ANDROID_REWARDED_AD_ID_SETTING, "a1c4e7b20d9f3168");
}
std::string AdsManager::AndroidInterstitialId() {
    return engine::Config::GetString(ANDROID_INTERSTITIAL_ID_SETTING, "7e5d0c9ba4f21386");
}
std::string AdsManager::IosRewardedAdId() {
    return engine::Config::GetString(IOS_REWARDED_AD_ID_SETTING, "c05e7a9124bd3f86");
}
std::string AdsManager::IosInterstitialId() {
    return engine::Config::GetString(IOS_INTERSTITIAL_ID_SETTING, "3d9a0c7e61b2f548");
}

// ---- start-up ----

AdsManager::AdsManager()
    : engine::Object("AdsManager"),
      rewardedAdId_(AndroidRewardedAdId()),
      interstitialId_(AndroidInterstitialId()) {
    // Subscribed before Initialize so the callback is caught even if the SDK raises it during that
    // call. The key likewise has to be set first. Both unit ids were read in the initialiser list,
    // so a setting changed later does not reach this instance.
    lifetime_.Subscribe(Sdk().initialized, this, &AdsManager::HandleSdkInitialize);
    Sdk().SetSdkKey(SdkKey());
    Sdk().Initialize();
}

void AdsManager::HandleSdkInitialize() {
    engine::Log::Info("[AdsManager] advertising SDK initialized");
    // Declared whatever the game's own consent window says.
    Sdk().SetHasUserConsent(true);
    Sdk().SetIsAgeRestrictedUser(false);
    Sdk().SetDoNotSell(false);
    InitializeRewardedAds();
}

// The handlers are attached before the first load, so that load's success or failure is heard; a
// missed failure would leave no retry running.
void AdsManager::InitializeRewardedAds() {
    engine::RewardedAdCallbacks& rewarded = Sdk().rewarded;
    lifetime_.Subscribe(rewarded.loaded, this, &AdsManager::HandleRewardedLoaded);
    lifetime_.Subscribe(rewarded.loadFailed, this, &AdsManager::HandleRewardedLoadFailed);
    lifetime_.Subscribe(rewarded.displayFailed, this, &AdsManager::HandleRewardedDisplayFailed);
    lifetime_.Subscribe(rewarded.displayed, this, &AdsManager::HandleRewardedDisplayed);
    lifetime_.Subscribe(rewarded.clicked, this, &AdsManager::HandleRewardedClicked);
    lifetime_.Subscribe(rewarded.hidden, this, &AdsManager::HandleRewardedHidden);
    lifetime_.Subscribe(rewarded.rewardReceived, this, &AdsManager::HandleRewardReceived);
    lifetime_.Subscribe(rewarded.revenuePaid, this, &AdsManager::HandleRevenuePaid);
    LoadRewardedAd();
}

// ---- rewarded ----

bool AdsManager::IsRewardedAdReady() const {
    return Sdk().IsRewardedAdReady(rewardedAdId_);
}

engine::Promise<> AdsManager::ShowRewardedAd(Placement placement) {
    // A show counts as outstanding both while its video is on screen and while a closed video
    // waits for a late reward. A second show in either state would leave two promises competing
    // for one reward callback.
    bool outstanding = (rewardedAdPromise_ && rewardedAdPromise_->IsPending()) ||
                       (hiddenShowPromise_ && hiddenShowPromise_->IsPending());
    // A refusal touches neither the SDK nor the stored promises, so a show already running is
    // unaffected.
    if (outstanding || !IsRewardedAdReady()) return engine::Promise<>::Rejected();
    Sdk().ShowRewardedAd(rewardedAdId_, EnumExtensions::ToStringValue(placement));
    rewardedAdPromise_ = engine::Promise<>();
    return *rewardedAdPromise_;
}

void AdsManager::LoadRewardedAd() {
    // Rejects only the show in rewardedAdPromise_. One waiting in hiddenShowPromise_ is left
    // alone, which lets the next video load during the grace period.
    ResolveRewardPromise(false);
    Sdk().LoadRewardedAd(rewardedAdId_);
}

// Settles the show held in rewardedAdPromise_ and empties the field; without one it does nothing,
// so every load can call it.
void AdsManager::ResolveRewardPromise(bool resolve) {
    if (!rewardedAdPromise_) return;
    // Dropped first: a continuation may show the next video.
    engine::Promise<> promise = *std::exchange(rewardedAdPromise_, std::nullopt);
    if (resolve)
        promise.Resolve();
    else
        promise.Reject();
}

void AdsManager::HandleRewardedLoaded(const std::string&, const engine::AdInfo&) {
    RewardedAdPrepeared.Raise();
}

// The retry goes through LoadRewardedAd again, so repeated failures give one attempt per
// RELOAD_DELAY: a load failing at 0 s is asked for again at 3 s.
void AdsManager::HandleRewardedLoadFailed(const std::string&, const engine::AdError&) {
    lifetime_.Start(ReloadRoutine(&AdsManager::LoadRewardedAd));
}

void AdsManager::HandleRewardedDisplayFailed(const std::string&, const engine::AdError&,
                                             const engine::AdInfo&) {
    // The video never played, so no late reward is awaited: loading again rejects the caller's
    // promise at once.
    LoadRewardedAd();
}

void AdsManager::HandleRewardedDisplayed(const std::string& unitId, const engine::AdInfo&) {
    // Counted before the event is raised, so a listener reading AdDisplayCounter already sees this
    // display: 1 for the first. Interstitials share the same counter.
    ++adDisplayCounter_;
    AdDisplayed.Raise(AdType::RewardedVideo, unitId);
}

void AdsManager::HandleRewardedClicked(const std::string&, const engine::AdInfo&) {
    AdClicked.Raise(AdType::RewardedVideo);
}

// The promise has to leave rewardedAdPromise_ before LoadRewardedAd runs, because that call
// rejects whatever is still there. If the reward came before the close, the field is already empty
// and only the event and the reload remain.
void AdsManager::HandleRewardedHidden(const std::string& unitId, const engine::AdInfo&) {
    AdDismissed.Raise(AdType::RewardedVideo, unitId);
    if (rewardedAdPromise_ && rewardedAdPromise_->IsPending())
        AwaitLateReward(*std::exchange(rewardedAdPromise_, std::nullopt));
    LoadRewardedAd();
}

// A reward during playback settles rewardedAdPromise_; one after closing settles
// hiddenShowPromise_. With a close at 0 s, a reward at 0.4 s still resolves the show. At 1.5 s the
// show has been rejected, so with no other show open only the event is raised. The event follows
// the promise in each case.
void AdsManager::HandleRewardReceived(const std::string&, const engine::AdReward&, const engine::AdInfo&) {
    if (rewardedAdPromise_) {
        ResolveRewardPromise(true);
    } else if (hiddenShowPromise_) {
        engine::Promise<> promise = *std::exchange(hiddenShowPromise_, std::nullopt);
        promise.Resolve();
    }
    RewardAdRewardRecieved.Raise();
}

void AdsManager::HandleRevenuePaid(const std::string&, const engine::AdInfo& info) {
    AdRevenuePaid.Raise(info);
}

// The field lets HandleRewardReceived find the show, while the routine carries its own handle to
// the same promise and can settle it without the manager.
void AdsManager::AwaitLateReward(engine::Promise<> promise) {
    hiddenShowPromise_ = promise;
    // On the shared runner, not this manager's lifetime: the show is rejected even once it is gone.
    CoroutinesManager::Run(LateRewardRoutine(this, std::move(promise)));
}

// Static, with its state passed by value, so nothing in the coroutine frame depends on `this`
// after the wait. The reference is tested on waking because the manager may have gone by then.
engine::Routine AdsManager::LateRewardRoutine(engine::Ref<AdsManager> ads, engine::Promise<> promise) {
    co_await engine::WaitForSecondsRealtime(LATE_REWARD_WAIT);
    if (ads)
        ads->RejectUnrewardedShow(promise);
    else
        promise.Reject();  // nobody is left to pay it
}

// Uses `this` after the wait, so it has to be started on lifetime_ and not on the shared runner.
// The member pointer lets both channels share one retry.
engine::Routine AdsManager::ReloadRoutine(void (AdsManager::*load)()) {
    // Real time: a paused game still retries.
    co_await engine::WaitForSecondsRealtime(RELOAD_DELAY);
    (this->*load)();
}

void AdsManager::RejectUnrewardedShow(const engine::Promise<>& promise) {
    if (hiddenShowPromise_ && *hiddenShowPromise_ == promise) hiddenShowPromise_.reset();
    promise.Reject();
}

// ---- interstitial ----

void AdsManager::InitializeInterstitial() {
    if (interstitialInitialized_) return;  // subscribed once: a second call must not double the counts
    interstitialInitialized_ = true;
    engine::AdCallbacks& interstitial = Sdk().interstitial;
    lifetime_.Subscribe(interstitial.clicked, this, &AdsManager::HandleInterstitialClicked);
    lifetime_.Subscribe(interstitial.displayed, this, &AdsManager::HandleInterstitialDisplayed);
    lifetime_.Subscribe(interstitial.hidden, this, &AdsManager::HandleInterstitialHidden);
    lifetime_.Subscribe(interstitial.loaded, this, &AdsManager::HandleInterstitialLoaded);
    lifetime_.Subscribe(interstitial.loadFailed, this, &AdsManager::HandleInterstitialLoadFailed);
    lifetime_.Subscribe(interstitial.displayFailed, this, &AdsManager::HandleInterstitialDisplayFailed);
    // Revenue of both channels goes through the same handler, as AdRevenuePaid carries no ad type.
    lifetime_.Subscribe(interstitial.revenuePaid, this, &AdsManager::HandleRevenuePaid);
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    Sdk().LoadInterstitial(interstitialId_);
}

bool AdsManager::IsInterstitialReady(const std::string& unitId) const {
    return Sdk().IsInterstitialReady(unitId);
}

void AdsManager::ShowInterstitial(Placement placement) {
    // Unlike ShowRewardedAd, a refused show gives the caller no signal.
    if (IsInterstitialReady(interstitialId_))
        Sdk().ShowInterstitial(interstitialId_, EnumExtensions::ToStringValue(placement));
}

void AdsManager::ShowMediationDebugger() {
    Sdk().ShowMediationDebugger();
}

void AdsManager::HandleInterstitialLoaded(const std::string&, const engine::AdInfo&) {}

void AdsManager::HandleInterstitialLoadFailed(const std::string&, const engine::AdError&) {
    lifetime_.Start(ReloadRoutine(&AdsManager::LoadInterstitial));
}

void AdsManager::HandleInterstitialDisplayFailed(const std::string&, const engine::AdError&,
                                                 const engine::AdInfo&) {
    LoadInterstitial();
}

void AdsManager::HandleInterstitialDisplayed(const std::string& unitId, const engine::AdInfo&) {
    ++adDisplayCounter_;
    AdDisplayed.Raise(AdType::Interstitial, unitId);
}

void AdsManager::HandleInterstitialClicked(const std::string&, const engine::AdInfo&) {
    AdClicked.Raise(AdType::Interstitial);
}

void AdsManager::HandleInterstitialHidden(const std::string& unitId, const engine::AdInfo&) {
    AdDismissed.Raise(AdType::Interstitial, unitId);
    LoadInterstitial();
}

DI_SERVICE(AdsManager);
