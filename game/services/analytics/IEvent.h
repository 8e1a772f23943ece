#pragma once
// The analytics event protocol: what AnalyticsProvider::SendEvent accepts, what wants the
// common base data stamped at sending time, and what the attribution provider can send.
#include <string>

#include "game/services/analytics/BaseEventData.h"

namespace Brontavel::Analytics {

// Anything that can be passed to SendEvent.
class IEvent {
public:
    virtual ~IEvent() = default;
    // The text form the debug provider writes to the log.
    virtual std::string ToString() const = 0;
};

// An event that carries the seven base values; they are set just before it is sent.
class IRequireBaseEventData {
public:
    virtual ~IRequireBaseEventData() = default;
    virtual void SetBaseData(const BaseEventData& data) = 0;
};

// An event that builds its own attribution record and hands it to the SDK.
class IAdjustEvent {
public:
    virtual ~IAdjustEvent() = default;
    virtual void Send() = 0;
};

}  // namespace Brontavel::Analytics
