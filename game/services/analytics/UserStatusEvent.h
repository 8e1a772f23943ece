#pragma once
// Sent when the application gains focus. Base parameters only.
#include "game/services/analytics/BaseEvent.h"

namespace Brontavel::Analytics {

class UserStatusEvent : public BaseEvent, public IAdjustEvent {
public:
    static constexpr const char* TOKEN = "m3vqk9";

    void Send() override;
};

}  // namespace Brontavel::Analytics
