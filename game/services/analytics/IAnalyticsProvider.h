#pragma once
// One destination of analytics events (the attribution SDK, the debug log).
#include <string>

#include "engine/runtime/Promise.h"
#include "game/services/analytics/IEvent.h"

namespace Brontavel::Analytics {

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void SendEvent(IEvent& event) = 0;
    // The privacy request to forget the user.
    virtual void ClearUserData() = 0;
    // The advertising id.
    virtual engine::Promise<std::string> GetUserId() = 0;
    virtual std::string GetProviderId() = 0;
    virtual void OnApplicationPause(bool pauseStatus) = 0;
};

}  // namespace Brontavel::Analytics
