#pragma once
// An analytics provider that only traces every event to the log; for development.
#include <string>

#include "game/services/analytics/IAnalyticsProvider.h"

namespace Brontavel::Analytics {

class DebugAnalyticsProvider : public IAnalyticsProvider {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Dispose() override {}
    // Logs "[Analytics] " and the event's text form.
    void SendEvent(IEvent& event) override;
    void ClearUserData() override {}
    // Rejected: there is no advertising id here.
    engine::Promise<std::string> GetUserId() override;
    std::string GetProviderId() override { return {}; }
    void OnApplicationPause(bool) override {}
};

}  // namespace Brontavel::Analytics
