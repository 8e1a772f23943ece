#pragma once
// The analytics provider that reports through the attribution SDK. The app token and the
// app secret are settings ("attribution.appToken", "attribution.appSecret": five integers
// separated by commas); they are never logged.
#include <string>

#include "engine/runtime/Promise.h"
#include "engine/runtime/Routine.h"
#include "engine/services/AttributionConfig.h"
#include "game/services/analytics/IAnalyticsProvider.h"

namespace Brontavel::Analytics {

class AdjustAnalyticsProvider : public IAnalyticsProvider {
public:
    static constexpr const char* APP_TOKEN_SETTING = "attribution.appToken";
    static constexpr const char* APP_SECRET_SETTING = "attribution.appSecret";
    // Real seconds to wait for the advertising id before answering with an empty one.
    static constexpr float ADVERTISING_ID_TIMEOUT = 5.0f;

    static std::string AppToken();
    // Empty when the setting is missing or is not five integers.
    static engine::AttributionSecret AppSecret();
    // What Initialize starts the SDK with.
    static engine::AttributionConfig MakeConfig();

    bool IsInitialized() const override { return isInitialized_; }
    // Once: starts the SDK.
    void Initialize() override;
    void Dispose() override {}
    // Sends events that build their own attribution record; ignores the rest.
    void SendEvent(IEvent& event) override;
    void ClearUserData() override;
    // The advertising id, or "" when it has not arrived within ADVERTISING_ID_TIMEOUT.
    engine::Promise<std::string> GetUserId() override;
    std::string GetProviderId() override;
    void OnApplicationPause(bool pauseStatus) override;

private:
    static engine::Routine AdvertisingIdTimeoutRoutine(engine::Promise<std::string> promise);

    bool isInitialized_ = false;
};

}  // namespace Brontavel::Analytics
