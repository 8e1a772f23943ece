/*
 * Turns its own copy of the ad info into an ad-revenue record and tracks it. The record has no
 * token, so Send calls InitBaseEvent itself.
 */
#include "game/services/analytics/AdRevenueEvent.h"

#include <utility>

#include "engine/services/Attribution.h"

namespace Brontavel::Analytics {

AdRevenueEvent::AdRevenueEvent(engine::AdInfo adInfo, int counter)
    : adInfo(std::move(adInfo)), counter(counter) {}

void AdRevenueEvent::Send() {
    engine::AttributionAdRevenue revenue(engine::AttributionAdRevenue::kSourceAdvertisingMediation);
    InitBaseEvent(revenue);
    revenue.SetRevenue(adInfo.revenue, CURRENCY);
    revenue.network = adInfo.networkName;
    revenue.adUnit = adInfo.adUnitIdentifier;
    // The placement proper, whereas AdViewEvent puts the ad unit id under that name.
    revenue.placement = adInfo.placement;
    revenue.AddCallbackParameter("counter", Text(counter));
    engine::Attribution::Get().TrackAdRevenue(revenue);
}

}  // namespace Brontavel::Analytics
