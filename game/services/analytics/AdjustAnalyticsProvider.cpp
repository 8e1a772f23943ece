/*
 * Connects the analytics interface to the attribution SDK. Initialize builds the configuration
 * from settings and starts the SDK once; after that, events send themselves through it and the
 * remaining calls are forwarded. The advertising id arrives by callback, so it is wrapped in a
 * promise with a time limit.
 */
#include "game/services/analytics/AdjustAnalyticsProvider.h"

#include "engine/core/Log.h"
#include "engine/runtime/Config.h"
#include "engine/services/Attribution.h"
#include "engine/services/Device.h"
#include "game/core/CoroutinesManager.h"

namespace Brontavel::Analytics {

std::string AdjustAnalyticsProvider::AppToken() {
    return engine::Config::GetString(APP_TOKEN_SETTING, "k7pmq3vxtr5h");
}

engine::AttributionSecret AdjustAnalyticsProvider::AppSecret() {
    std::optional<std::string> text = engine::Config::Find(APP_SECRET_SETTING);
    // A missing or empty setting quietly gives an empty secret. Only text that fails to parse,
    // such as "1,2,3", is logged as an error.
    if (!text || text->empty()) return {};
    std::optional<engine::AttributionSecret> secret = engine::AttributionSecret::Parse(*text);
    if (!secret) {
        // The value itself stays out of the log.
        engine::Log::Error(std::string("[AdjustAnalyticsProvider] the setting ") + APP_SECRET_SETTING +
                           " is not five integers; reports go unsigned");
        return {};
    }
    return *secret;
}

engine::AttributionConfig AdjustAnalyticsProvider::MakeConfig() {
    engine::AttributionConfig config;
    config.appToken = AppToken();
    // Development builds report to the sandbox, which keeps test traffic out of the production
    // figures.
    config.environment = engine::Device::isDevelopmentBuild() ? engine::AttributionEnvironment::Sandbox
                                                              : engine::AttributionEnvironment::Production;
    config.allowSuppressLogLevel = false;
    config.logLevel = engine::AttributionLogLevel::Info;
    config.eventBuffering = false;
    config.launchDeferredDeeplink = true;
    config.sendInBackground = true;
    config.secret = AppSecret();
    return config;
}

void AdjustAnalyticsProvider::Initialize() {
    if (isInitialized_) return;
    engine::Attribution::Get().Start(MakeConfig());
    isInitialized_ = true;
}

void AdjustAnalyticsProvider::SendEvent(IEvent& event) {
    // The event does the sending: the cast only finds out whether it has a Send for this SDK.
    if (auto* adjustEvent = dynamic_cast<IAdjustEvent*>(&event)) adjustEvent->Send();
}

void AdjustAnalyticsProvider::ClearUserData() {
    engine::Attribution::Get().ForgetMe();
}

engine::Promise<std::string> AdjustAnalyticsProvider::GetUserId() {
    engine::Promise<std::string> promise;
    // The callback holds its own handle to the promise, so it can answer after this method has
    // returned. If it answers during the call, the promise is no longer pending and no timer is
    // started.
    engine::Attribution::Get().GetAdvertisingId([promise](const std::string& id) { promise.Resolve(id); });
    // A device that limits ad tracking never answers; the save must not wait on it for ever.
    if (promise.IsPending()) CoroutinesManager::Run(AdvertisingIdTimeoutRoutine(promise));
    return promise;
}

engine::Routine AdjustAnalyticsProvider::AdvertisingIdTimeoutRoutine(engine::Promise<std::string> promise) {
    co_await engine::WaitForSecondsWallClock(ADVERTISING_ID_TIMEOUT);  // the device's time, not the game's
    // The id came during the wait, so there is nothing left to do.
    if (!promise.IsPending()) co_return;
    engine::Log::Warning("[AdjustAnalyticsProvider] no advertising id arrived; going on without one");
    // Resolved with "" and not rejected, so AnalyticsProvider::GetUserIdFrom takes it as an answer
    // and does not ask a further provider. An id arriving later calls Resolve again, which must
    // not change the settled promise.
    promise.Resolve(std::string());
}

std::string AdjustAnalyticsProvider::GetProviderId() {
    return engine::Attribution::Get().GetDeviceId();
}

void AdjustAnalyticsProvider::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus)
        engine::Attribution::Get().OnPause();
    else
        engine::Attribution::Get().OnResume();
}

}  // namespace Brontavel::Analytics
