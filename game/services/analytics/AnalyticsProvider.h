#pragma once
// AnalyticsProvider: the one way any part of the game reports an analytics event; a plain
// service built by the container. It stamps the seven base values on every event that asks
// for them, at sending time, and fans the event out to its providers (the attribution SDK).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/runtime/Promise.h"
#include "game/core/IDIContainerCallbackReceiver.h"
#include "game/services/analytics/BaseEventDataProvider.h"
#include "game/services/analytics/IAnalyticsProvider.h"

class AnalyticsProvider : public engine::Object,
                          public IDIContainerCallbackReceiver,
                          public Brontavel::Analytics::IAnalyticsProvider {
public:
    using IEvent = Brontavel::Analytics::IEvent;

    std::vector<std::unique_ptr<Brontavel::Analytics::IAnalyticsProvider>> providers;
    std::unique_ptr<Brontavel::Analytics::BaseEventDataProvider> baseEventDataProvider;

    // Initialises at once, which starts the attribution SDK.
    AnalyticsProvider();

    bool IsInitialized() const override { return isInitialized_; }
    // Once: the attribution provider, initialised.
    void Initialize() override;
    void Dispose() override;
    // Stamps the base values when the event wants them, then hands it to each provider in
    // turn; a provider that throws is logged and the rest are skipped.
    void SendEvent(IEvent& event) override;
    void ClearUserData() override;
    // The first advertising id a provider delivers, asking them in turn; rejected when
    // every one rejects, or at once when there is none.
    engine::Promise<std::string> GetUserId() override;
    // The first provider's; "" without one.
    std::string GetProviderId() override;
    void OnApplicationPause(bool pauseStatus) override;

    // The current base values as BaseEvent::ToJson writes them.
    std::string GetBaseEventDataJson() const;

    // A fresh base data provider with its sources from the container.
    void DIContainerSetupDone() override;

    static void Reflect(engine::TypeBuilder<AnalyticsProvider>&) {}

private:
    engine::Promise<std::string> GetUserIdFrom(size_t index);

    bool isInitialized_ = false;
};

// The analytics service under its group's name.
namespace Brontavel::Analytics {
using ::AnalyticsProvider;
}  // namespace Brontavel::Analytics
