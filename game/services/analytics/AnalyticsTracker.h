#pragma once
// A scene component that turns application focus and pause and the advertising callbacks
// into analytics events, and a withdrawn consent into a request to forget the user. Its
// subscriptions end with it.
#include <string>

#include "engine/core/SubscriptionList.h"
#include "engine/runtime/Component.h"
#include "engine/services/AdvertisingTypes.h"
#include "game/app/ApplicationController.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsProvider.h"

namespace Brontavel::Analytics {

class AnalyticsTracker : public engine::Behaviour {
public:
    engine::Ref<AnalyticsProvider> analytics;          // injected
    engine::Ref<ApplicationController> appController;  // injected
    engine::Ref<AdsManager> adsManager;                // injected

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    static void Reflect(engine::TypeBuilder<AnalyticsTracker>& t);

private:
    void HandleConsentChanged(bool agreed);
    void HandleAdDisplayed(Ads::AdType type, const std::string& unitId);
    void HandleAdDismissed(Ads::AdType type, const std::string& unitId);
    void HandleAdClicked(Ads::AdType type);
    void HandleAdRevenuePaid(const engine::AdInfo& info);
    void SendAdView(Ads::AdType type, const std::string& unitId, const char* result);
    int AdCounter() const;

    // On the services, which outlive level and scene changes: nothing of this tracker stays on them.
    engine::SubscriptionList serviceSubscriptions_;
};

}  // namespace Brontavel::Analytics
