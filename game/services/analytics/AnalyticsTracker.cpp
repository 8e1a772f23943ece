/*
 * Listens to focus, pause, consent and advertising signals and answers each with a call on the
 * analytics service. Awake hooks the handlers to whichever services were injected; from then on
 * the engine and those services drive the code. Ad handlers build a short-lived event on the
 * stack, number it through AdCounter and pass it to SendEvent. Without the analytics service the
 * handlers do nothing.
 */
#include "game/services/analytics/AnalyticsTracker.h"

#include "game/services/analytics/AdClickEvent.h"
#include "game/services/analytics/AdRevenueEvent.h"
#include "game/services/analytics/AdViewEvent.h"
#include "game/services/analytics/EndSessionEvent.h"
#include "game/services/analytics/UserStatusEvent.h"

REFLECT_TYPE_NAMED(Brontavel::Analytics::AnalyticsTracker, "AnalyticsTracker");

namespace Brontavel::Analytics {

void AnalyticsTracker::Reflect(engine::TypeBuilder<AnalyticsTracker>& t) {
    t.Base<engine::Behaviour>()
        .Inject("analytics", &AnalyticsTracker::analytics)
        .Inject("appController", &AnalyticsTracker::appController)
        .Inject("adsManager", &AnalyticsTracker::adsManager);
}

void AnalyticsTracker::Awake() {
    auto& subscriptions = serviceSubscriptions_;
    // Each service is tested on its own, so a missing one costs only its own signals. The test
    // happens once: a service assigned after Awake gets no subscription.
    if (appController)
        subscriptions.Subscribe(appController->ConsentAgreementChanged, this,
                                &AnalyticsTracker::HandleConsentChanged);
    if (adsManager) {
        subscriptions.Subscribe(adsManager->AdClicked, this, &AnalyticsTracker::HandleAdClicked);
        subscriptions.Subscribe(adsManager->AdDisplayed, this, &AnalyticsTracker::HandleAdDisplayed);
        subscriptions.Subscribe(adsManager->AdDismissed, this, &AnalyticsTracker::HandleAdDismissed);
        subscriptions.Subscribe(adsManager->AdRevenuePaid, this, &AnalyticsTracker::HandleAdRevenuePaid);
    }
}

// Gaining focus sends a user status event, losing it ends the session, so a brief switch away and
// back produces one of each.
void AnalyticsTracker::OnApplicationFocus(bool hasFocus) {
    if (!analytics) return;
    if (hasFocus) {
        UserStatusEvent event;
        analytics->SendEvent(event);
    } else {
        EndSessionEvent event;
        analytics->SendEvent(event);
    }
}

// Pause is forwarded as a state and builds no event here; the session events follow focus alone.
void AnalyticsTracker::OnApplicationPause(bool paused) {
    if (analytics) analytics->OnApplicationPause(paused);
}

// Only a refusal acts, by asking for the user's data to be cleared; an agreement passes through
// without effect.
void AnalyticsTracker::HandleConsentChanged(bool agreed) {
    if (!agreed && analytics) analytics->ClearUserData();
}

void AnalyticsTracker::HandleAdDisplayed(Ads::AdType type, const std::string& unitId) {
    SendAdView(type, unitId, AdViewEvent::RESULT_START);
}

void AnalyticsTracker::HandleAdDismissed(Ads::AdType type, const std::string& unitId) {
    SendAdView(type, unitId, AdViewEvent::RESULT_COMPLETE);
}

// Shared by display and dismissal, which differ only in the result text. The counter is read when
// the event is built, so start and completion carry the same number only if it has not moved in
// between.
void AnalyticsTracker::SendAdView(Ads::AdType type, const std::string& unitId, const char* result) {
    if (!analytics) return;
    AdViewEvent event(AdCounter(), EnumExtensions::ToStringValue(type), unitId, result);
    analytics->SendEvent(event);
}

void AnalyticsTracker::HandleAdClicked(Ads::AdType type) {
    if (!analytics) return;
    AdClickEvent event(AdCounter(), EnumExtensions::ToStringValue(type));
    analytics->SendEvent(event);
}

void AnalyticsTracker::HandleAdRevenuePaid(const engine::AdInfo& info) {
    if (!analytics) return;
    AdRevenueEvent event(info, AdCounter());
    analytics->SendEvent(event);
}

// Events still go out without an ads manager, numbered 0.
int AnalyticsTracker::AdCounter() const {
    return adsManager ? adsManager->AdDisplayCounter() : 0;
}

}  // namespace Brontavel::Analytics
