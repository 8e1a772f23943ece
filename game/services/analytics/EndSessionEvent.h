#pragma once
// Sent when the application loses focus. Base parameters only.
#include "game/services/analytics/BaseEvent.h"

namespace Brontavel::Analytics {

class EndSessionEvent : public BaseEvent, public IAdjustEvent {
public:
    static constexpr const char* TOKEN = "p9cme2";

    void Send() override;
};

}  // namespace Brontavel::Analytics
