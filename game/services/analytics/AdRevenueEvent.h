#pragma once
// What a displayed advertisement earned, reported as an ad-revenue record (no token).
#include "engine/services/AdvertisingTypes.h"
#include "game/services/analytics/BaseEvent.h"

namespace Brontavel::Analytics {

class AdRevenueEvent : public BaseEvent, public IAdjustEvent {
public:
    static constexpr const char* CURRENCY = "USD";

    engine::AdInfo adInfo;
    int counter = 0;

    AdRevenueEvent(engine::AdInfo adInfo, int counter);

    void Send() override;
};

}  // namespace Brontavel::Analytics
