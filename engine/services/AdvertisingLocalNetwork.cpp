/*
 * Simulates an advertising network with a queue of timed actions and one slot for the
 * advertisement on screen, both advanced by Tick. A load draws its outcome at once but reports it
 * through the queue, leaving an AdInfo in its unit; Show moves that AdInfo into the slot, and
 * AdvanceShow then takes it through displayed, revenue, clicks, finish and hidden. Requests made
 * before initialisation fail through the same queue. Handlers may call back into the network, so
 * state is updated before callbacks are raised and the slot is tested again after them.
 */
#include "engine/services/AdvertisingLocalNetwork.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

// Float dust of summed frame deltas must not push a due time to the next frame.
constexpr double kTimeTolerance = 1e-6;
constexpr const char* kNetworkName = "Local";
// Over the game's canvases: an advertisement covers everything.
constexpr int kOverlayOrder = 1000;

}  // namespace

AdvertisingLocalNetwork::AdvertisingLocalNetwork(AdvertisingNetworkSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {
    // Both registrations capture this, so the destructor has to remove them before the object's
    // storage goes away.
    systemId_ =
        Player::Get().AddSystem(FrameOrder::AdvertisingNetwork, [this] { Tick(Time::unscaledDeltaTime); });
    overlayId_ = RenderSystem::Get().AddOverlay([this](DrawList& out) { DrawOverlay(out); }, kOverlayOrder);
}

AdvertisingLocalNetwork::~AdvertisingLocalNetwork() {
    RenderSystem::Get().RemoveOverlay(overlayId_);
    Player::Get().RemoveSystem(systemId_);
}

void AdvertisingLocalNetwork::SetSdkKey(const std::string& key) {
    sdkKey_ = key;
}

void AdvertisingLocalNetwork::Initialize() {
    if (initialized_ || initializing_) return;
    // Returning before initializing_ is set leaves the way open for another Initialize once a key
    // has been given.
    if (sdkKey_.empty()) {
        Log::Error("Advertising: no SDK key is set; the SDK stays uninitialised");
        return;
    }
    initializing_ = true;
    After(settings_.initializeDelay, [this] {
        // The flags change before the event is raised, so a handler that loads an advertisement
        // straight away is not refused as uninitialised.
        initializing_ = false;
        initialized_ = true;
        Log::Info("Advertising: local network initialised");
        initialized.Raise();
    });
}

void AdvertisingLocalNetwork::ShowMediationDebugger() {
    int loadedRewarded = 0, loadedInterstitials = 0;
    for (const auto& [key, unit] : units_) {
        // The conditional picks which counter to increment. Units still loading, or whose
        // advertisement has been shown, hold no ad and are not counted.
        if (unit.ad) ++(key.first == AdFormat::Rewarded ? loadedRewarded : loadedInterstitials);
    }
    auto yesNo = [](bool b) { return b ? "yes" : "no"; };
    // Adding 0.5 before the cast rounds the percentage instead of truncating it: a fill rate of
    // 0.75 gives 75.5 and prints 75.
    Log::Info(std::string("Advertising: mediation debugger: network ") + kNetworkName + ", initialised " +
              yesNo(initialized_) + ", user consent " + yesNo(consent_) + ", age restricted " +
              yesNo(ageRestricted_) + ", do not sell " + yesNo(doNotSell_) + ", loaded rewarded " +
              std::to_string(loadedRewarded) + ", loaded interstitial " +
              std::to_string(loadedInterstitials) + ", fill rate " +
              std::to_string(static_cast<int>(settings_.fillRate * 100 + 0.5f)) + "%, ads served " +
              std::to_string(adsServed_));
}

bool AdvertisingLocalNetwork::waitsForClose() const {
    switch (settings_.closeMode) {
        case AdCloseMode::ClosesItself:
            return false;
        case AdCloseMode::WaitForClose:
            return true;
        case AdCloseMode::Auto:
            break;
    }
    // Only a player at a window can press the close button.
    const RenderSystem& render = RenderSystem::Get();
    // In Auto mode, batch, headless and uninitialised rendering give false, so the show ends by
    // its length instead of waiting for a press that cannot come.
    return !Application::isBatchMode && render.isInitialized() && !render.isHeadless();
}

void AdvertisingLocalNetwork::ClickAd() {
    // Clicks are counted while a close is just a flag: two clicks before the next AdvanceShow
    // raise two callbacks, but repeated close requests still hide the advertisement once.
    if (show_) ++show_->clicksPending;
}

void AdvertisingLocalNetwork::CloseAd() {
    if (show_) show_->closeRequested = true;
}

std::optional<AdvertisingShowView> AdvertisingLocalNetwork::showView() const {
    if (!show_) return std::nullopt;
    return AdvertisingShowView{show_->info.format, show_->length, static_cast<float>(show_->elapsed),
                               show_->finished};
}

void AdvertisingLocalNetwork::DrawOverlay(DrawList& out) const {
    auto view = showView();
    if (!view) return;
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    AdvertisingOverlay::Draw(*view, out, screen, Font::Default());
}

// ---- Loading ------------------------------------------------------------------------

void AdvertisingLocalNetwork::Load(AdFormat format, const std::string& adUnitId) {
    AdCallbacks& calls = callbacks(format);
    if (!initialized_) {
        // Queued even with no delay, so the failure is raised from a later RunDue and not inside
        // the caller's load call.
        After(0, [&calls, adUnitId] {
            calls.loadFailed.Raise(adUnitId, {AdErrorCode::NotInitialized, "the SDK is not initialised"});
        });
        return;
    }
    UnitKey key{format, adUnitId};
    Unit& unit = units_[key];
    if (unit.loading) return;  // the load under way answers for this one too
    if (unit.ad) {
        // The unit is looked up again when the action runs, because a Show made in the meantime
        // may have used up the advertisement; in that case no loaded callback is raised.
        After(0, [this, key, &calls] {
            auto it = units_.find(key);
            if (it != units_.end() && it->second.ad) calls.loaded.Raise(key.second, *it->second.ad);
        });
        return;
    }
    unit.loading = true;
    // The draw happens at the request, not at completion, so the random sequence follows the order
    // of calls and does not depend on the load delay.
    bool fills = Roll(settings_.fillRate);
    After(settings_.loadDelay, [this, key, fills] { CompleteLoad(key, fills); });
}

void AdvertisingLocalNetwork::CompleteLoad(const UnitKey& key, bool fills) {
    Unit& unit = units_[key];
    // Cleared before either callback, since Load ignores requests for a unit that is still loading
    // and a failure handler could otherwise not retry.
    unit.loading = false;
    AdCallbacks& calls = callbacks(key.first);
    if (!fills) {
        AdErrorCode code = settings_.loadFailure;
        calls.loadFailed.Raise(key.second, {code, std::string("load failed: ") + ToString(code)});
        return;
    }
    unit.ad = MakeAd(key.first, key.second);
    AdInfo info = *unit.ad;  // a handler may load or show and change the unit
    calls.loaded.Raise(key.second, info);
}

bool AdvertisingLocalNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    // Uses find rather than indexing, so asking about an unknown unit does not add an entry.
    auto it = units_.find({format, adUnitId});
    return it != units_.end() && it->second.ad.has_value();
}

AdInfo AdvertisingLocalNetwork::MakeAd(AdFormat format, const std::string& adUnitId) {
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.format = format;
    info.networkName = kNetworkName;
    // The counter is shared by both formats and grows with each filled load, shown or not: the
    // first two fills are local-1 and local-2.
    info.creativeIdentifier = "local-" + std::to_string(++adsServed_);
    info.revenue = format == AdFormat::Rewarded ? settings_.rewardedRevenue : settings_.interstitialRevenue;
    info.revenuePrecision = "exact";
    return info;
}

bool AdvertisingLocalNetwork::Roll(float chance) {
    // Always draw, so the sequence does not depend on the rates.
    float roll = random_.value();
    // A chance of 1 succeeds whatever was drawn. Below that the draw decides: with 0.75, a draw of
    // 0.6 succeeds and 0.8 fails.
    if (chance >= 1.0f) return true;
    return roll < chance;
}

// ---- Showing ------------------------------------------------------------------------

void AdvertisingLocalNetwork::Show(AdFormat format, const std::string& adUnitId,
                                   const std::string& placement) {
    // Describes the request for failures that happen before an advertisement is taken, so it
    // carries no network name, creative or revenue.
    AdInfo request;
    request.adUnitIdentifier = adUnitId;
    request.format = format;
    request.placement = placement;
    if (!initialized_) return FailDisplay(request, AdErrorCode::NotInitialized, "the SDK is not initialised");
    if (show_) return FailDisplay(request, AdErrorCode::AlreadyShowing, "another advertisement is on screen");
    auto it = units_.find({format, adUnitId});
    if (it == units_.end() || !it->second.ad) {
        Log::Warning(std::string("Advertising: show of a ") + ToString(format) +
                     " advertisement that is not loaded");
        return FailDisplay(request, AdErrorCode::NotReady, "no advertisement is loaded");
    }
    AdInfo info = *it->second.ad;
    it->second.ad.reset();  // shown or failed, a loaded advertisement is used once
    info.placement = placement;
    // The success chance is the complement of the failure rate, so a rate of 0.25 becomes
    // Roll(0.75). The earlier refusals return before this and use no draw.
    if (!Roll(1.0f - settings_.displayFailureRate))
        return FailDisplay(info, AdErrorCode::DisplayFailed, "the advertisement could not be displayed");
    // The slot is taken immediately, so a second Show before the next tick is refused as already
    // showing. The displayed callback waits for AdvanceShow, and the copied length keeps later
    // settings changes from altering this show.
    show_ = Showing{};
    show_->info = info;
    show_->length = settings_.showLength;
}

// The info is copied into the queued action, but the message stays a bare pointer until it runs,
// so callers must pass text that outlives the call, such as the string literals used here.
void AdvertisingLocalNetwork::FailDisplay(const AdInfo& info, AdErrorCode code, const char* message) {
    AdCallbacks& calls = callbacks(info.format);
    After(0, [&calls, info, code, message] {
        calls.displayFailed.Raise(info.adUnitIdentifier, AdError{code, message}, info);
    });
}

// ---- The frame ----------------------------------------------------------------------

void AdvertisingLocalNetwork::Tick(double realDelta) {
    // Input comes first so a press takes effect in this tick. Due actions run before the show
    // advances, so an advertisement shown from a loaded handler is displayed in the same tick.
    ReadOverlayInput();
    RunDue(realDelta);
    AdvanceShow(realDelta);
}

void AdvertisingLocalNetwork::ReadOverlayInput() {
    if (!show_ || !waitsForClose() || !Input::GetMouseButtonDown(0)) return;
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Vector3 mouse = Input::mousePosition();
    // The mouse position is flipped vertically to match the coordinates of the close button's
    // rectangle. A press anywhere outside that rectangle counts as a click on the advertisement.
    Vector2 point = Screen::FlipY({mouse.x, mouse.y}, screen.y);
    if (AdvertisingOverlay::CloseButtonRect(screen).Contains(point))
        CloseAd();
    else
        ClickAd();
}

void AdvertisingLocalNetwork::RunDue(double realDelta) {
    // Take the due ones out first: callbacks scheduled while they run wait for the next frame.
    size_t kept = 0;
    // Compacts the queue in place and keeps its order. With 0.5, 0.1 and 0.3 seconds left and a
    // delta of 0.2, the second entry becomes due, the first stays put and the third moves to index
    // 1. The index test avoids moving an entry onto itself.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        p.remaining -= realDelta;
        if (p.remaining <= kTimeTolerance)
            due_.push_back(std::move(p));
        else if (kept++ != i)
            pending_[kept - 1] = std::move(p);
    }
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(kept), pending_.end());
    // Actions due in one tick run in the order they were queued, not by due time: after a long
    // frame, one queued first for 0.3 seconds precedes one queued second for 0.1.
    for (auto& p : due_) p.action();
    due_.clear();
}

void AdvertisingLocalNetwork::AdvanceShow(double realDelta) {
    if (!show_) return;
    AdCallbacks& calls = callbacks(show_->info.format);
    // Runs once per show. Revenue is reported on display, so closing early does not take it back.
    if (!show_->displayed) {
        show_->displayed = true;
        AdInfo info = show_->info;
        calls.displayed.Raise(info.adUnitIdentifier, info);
        calls.revenuePaid.Raise(info.adUnitIdentifier, info);
        if (!show_) return;
    }
    // Clicks made before the first tick of a show are held until here, so clicked follows
    // displayed.
    for (; show_ && show_->clicksPending > 0; --show_->clicksPending) {
        AdInfo info = show_->info;
        calls.clicked.Raise(info.adUnitIdentifier, info);
    }
    if (!show_) return;
    show_->elapsed += realDelta;
    // The end is tested before the close request, so a close arriving in the tick that completes
    // the length still counts as finished and keeps its reward.
    if (!show_->finished && show_->elapsed + kTimeTolerance >= show_->length) Finish();
    if (show_ && (show_->closeRequested || (show_->finished && !waitsForClose()))) Hide();
}

void AdvertisingLocalNetwork::Finish() {
    show_->finished = true;
    // Stops the countdown at the full length: at 5 seconds, an elapsed time of 5.1 becomes 5. The
    // slot stays occupied until Hide.
    show_->elapsed = std::min<double>(show_->elapsed, show_->length);
    bool pays = show_->info.format == AdFormat::Rewarded && settings_.grantReward;
    if (pays && !settings_.rewardAfterHidden) {
        // Tells Hide that the reward has been paid, so it is not paid a second time.
        show_->rewardPaid = true;
        PayReward(show_->info);
    }
}

void AdvertisingLocalNetwork::Hide() {
    Showing ended = *show_;
    show_.reset();  // before the callbacks: a hidden handler may show the next advertisement
    callbacks(ended.info.format).hidden.Raise(ended.info.adUnitIdentifier, ended.info);
    // Covers finished rewarded shows that Finish left unpaid, as with rewardAfterHidden. A show
    // closed early has finished false and pays nothing.
    bool pays = ended.finished && ended.info.format == AdFormat::Rewarded && settings_.grantReward;
    if (pays && !ended.rewardPaid) PayReward(ended.info);
}

void AdvertisingLocalNetwork::PayReward(const AdInfo& info) {
    // Finish passes a reference into the slot, so handlers get a copy that does not depend on the
    // slot's contents.
    AdInfo copy = info;
    rewarded.rewardReceived.Raise(copy.adUnitIdentifier,
                                  AdReward{settings_.rewardLabel, settings_.rewardAmount}, copy);
}

void AdvertisingLocalNetwork::After(double seconds, std::function<void()> action) {
    // Negative delays count as zero, and a zero delay still waits for RunDue.
    pending_.push_back({std::max(0.0, seconds), std::move(action)});
}

}  // namespace engine
