#include "game/services/analytics/AnalyticsTracker.h"

#include "game/core/DIContainer.h"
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
    subscribedApp_ = appController;
    subscribedAds_ = adsManager;
    if (appController)
        appController->ConsentAgreementChanged.Subscribe(this, &AnalyticsTracker::HandleConsentChanged);
    if (adsManager) {
        adsManager->AdClicked.Subscribe(this, &AnalyticsTracker::HandleAdClicked);
        adsManager->AdDisplayed.Subscribe(this, &AnalyticsTracker::HandleAdDisplayed);
        adsManager->AdDismissed.Subscribe(this, &AnalyticsTracker::HandleAdDismissed);
        adsManager->AdRevenuePaid.Subscribe(this, &AnalyticsTracker::HandleAdRevenuePaid);
    }
}

void AnalyticsTracker::OnDestroy() {
    // The services outlive level and scene changes; nothing of this tracker may stay on them.
    if (subscribedApp_) subscribedApp_->ConsentAgreementChanged.UnsubscribeOwner(this);
    if (subscribedAds_) {
        subscribedAds_->AdClicked.UnsubscribeOwner(this);
        subscribedAds_->AdDisplayed.UnsubscribeOwner(this);
        subscribedAds_->AdDismissed.UnsubscribeOwner(this);
        subscribedAds_->AdRevenuePaid.UnsubscribeOwner(this);
    }
    subscribedApp_ = nullptr;
    subscribedAds_ = nullptr;
}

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

void AnalyticsTracker::OnApplicationPause(bool paused) {
    if (analytics) analytics->OnApplicationPause(paused);
}

void AnalyticsTracker::HandleConsentChanged(bool agreed) {
    if (!agreed && analytics) analytics->ClearUserData();
}

void AnalyticsTracker::HandleAdDisplayed(Ads::AdType type, const std::string& unitId) {
    SendAdView(type, unitId, AdViewEvent::RESULT_START);
}

void AnalyticsTracker::HandleAdDismissed(Ads::AdType type, const std::string& unitId) {
    SendAdView(type, unitId, AdViewEvent::RESULT_COMPLETE);
}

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

int AnalyticsTracker::AdCounter() const {
    return adsManager ? adsManager->AdDisplayCounter() : 0;
}

}  // namespace Brontavel::Analytics
