/*
 * Declares an event carrying a counter and an ad type, which sends itself when a provider finds
 * its IAdjustEvent side.
 */
#pragma once
// The player clicked an advertisement.
#include <string>

#include "game/services/analytics/BaseEvent.h"

namespace Brontavel::Analytics {

class AdClickEvent : public BaseEvent, public IAdjustEvent {
public:
    static constexpr const char* TOKEN = "r2wdg7";

    int counter = 0;
    std::string adType;

    AdClickEvent(int counter, std::string adType);

    void Send() override;
};

}  // namespace Brontavel::Analytics
