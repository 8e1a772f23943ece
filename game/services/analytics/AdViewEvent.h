#pragma once
// An advertisement went on screen ("start") or was closed ("complete").
#include <string>

#include "game/services/analytics/BaseEvent.h"

namespace Brontavel::Analytics {

class AdViewEvent : public BaseEvent, public IAdjustEvent {
public:
    static constexpr const char* TOKEN = "s6bxo4";
    static constexpr const char* RESULT_START = "start";
    static constexpr const char* RESULT_COMPLETE = "complete";

    int counter = 0;        // advertisements displayed so far in this run
    std::string adType;     // "RewardedVideo" or "Interstitial"
    std::string placement;  // the ad unit id
    std::string result;

    AdViewEvent(int counter, std::string adType, std::string placement, std::string result);

    void Send() override;
};

}  // namespace Brontavel::Analytics
