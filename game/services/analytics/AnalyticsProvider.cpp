/*
 * Passes each event to a list of providers, first filling in the base values for events that ask
 * for them. The constructor creates the providers and starts them; the container later calls
 * DIContainerSetupDone, which gives the base data its sources. A static initialiser also registers
 * this service as the source of the advertising id, looking it up at each request because the
 * service does not exist yet at registration.
 */
#include "game/services/analytics/AnalyticsProvider.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/core/DIContainer.h"
#include "game/save/PersistanceManager.h"
#include "game/services/analytics/AdjustAnalyticsProvider.h"
#include "game/services/analytics/BaseEvent.h"

using namespace Brontavel::Analytics;

namespace {

// The persistence manager sends the advertising id with its cloud requests: it asks the
// container's analytics service at the time, and gets nothing without one.
[[maybe_unused]] const bool advertisingIdSourceSet =
    (PersistanceManager::SetAdvertisingIdSource([]() -> std::optional<engine::Promise<std::string>> {
         auto* analytics = DIContainer::Get<AnalyticsProvider>();
         if (!analytics) return std::nullopt;
         return analytics->GetUserId();
     }),
     true);

}  // namespace

AnalyticsProvider::AnalyticsProvider() : engine::Object("AnalyticsProvider") {
    Initialize();
}

void AnalyticsProvider::Initialize() {
    if (isInitialized_) return;
    // This first base data provider has had nothing injected; DIContainerSetupDone replaces it
    // once the container is ready.
    baseEventDataProvider = std::make_unique<BaseEventDataProvider>();
    providers.clear();
    providers.push_back(std::make_unique<AdjustAnalyticsProvider>());
    for (auto& provider : providers) provider->Initialize();
    isInitialized_ = true;
}

void AnalyticsProvider::DIContainerSetupDone() {
    baseEventDataProvider = std::make_unique<BaseEventDataProvider>();
    DIContainer::InjectProperties(baseEventDataProvider.get());
}

void AnalyticsProvider::SendEvent(IEvent& event) {
    if (!isInitialized_) return;
    // Stamped once before the loop, so each provider sees the same base values. Without a data
    // provider the event gets default ones.
    if (auto* wantsBase = dynamic_cast<IRequireBaseEventData*>(&event))
        wantsBase->SetBaseData(baseEventDataProvider ? baseEventDataProvider->GetData() : BaseEventData{});
    try {
        for (auto& provider : providers) provider->SendEvent(event);
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
    } catch (...) {
        engine::Log::Error("[AnalyticsProvider] a provider failed with an unknown exception");
    }
}

void AnalyticsProvider::ClearUserData() {
    if (!isInitialized_) return;
    for (auto& provider : providers) provider->ClearUserData();
}

engine::Promise<std::string> AnalyticsProvider::GetUserId() {
    return GetUserIdFrom(0);
}

// Asks the provider at index and moves to the next when it rejects. With one provider, a rejection
// at index 0 leads to index 1, which is past the end and gives a plain rejection without the
// provider's error. An empty list ends the same way at index 0.
engine::Promise<std::string> AnalyticsProvider::GetUserIdFrom(size_t index) {
    if (index >= providers.size()) return engine::Promise<std::string>::Rejected();
    // The continuation may run after the service is gone, so it holds a reference it can test; in
    // that case the provider's own error is passed on.
    engine::Ref<AnalyticsProvider> self(this);
    return providers[index]->GetUserId().Then(
        [](const std::string& id) { return engine::Promise<std::string>::Resolved(id); },
        [self, index](const engine::Error& error) {
            return self ? self->GetUserIdFrom(index + 1) : engine::Promise<std::string>::Rejected(error);
        });
}

std::string AnalyticsProvider::GetProviderId() {
    return providers.empty() ? std::string() : providers.front()->GetProviderId();
}

void AnalyticsProvider::OnApplicationPause(bool pauseStatus) {
    for (auto& provider : providers) provider->OnApplicationPause(pauseStatus);
}

void AnalyticsProvider::Dispose() {
    for (auto& provider : providers) provider->Dispose();
    // With the list empty, later events reach nobody, GetUserId rejects and GetProviderId returns
    // "".
    providers.clear();
}

std::string AnalyticsProvider::GetBaseEventDataJson() const {
    // A temporary event used only to format the values; it is never sent. Without a data provider
    // it is written with its defaults.
    BaseEvent current;
    if (baseEventDataProvider) current.SetBaseData(baseEventDataProvider->GetData());
    return current.ToJson();
}

DI_SERVICE(AnalyticsProvider);
