#pragma once
// The exchange widget: offers the amount of one resource the wallet lacks, paid in another at
// the wallet's change rates.
#include "engine/core/Event.h"
#include "engine/runtime/Component.h"
#include "game/progression/data/ResourceValue.h"

class AnalyticsProvider;
class ResourceButton;
class ResourcesStorage;
namespace engine {
class Image;
class Text;
}  // namespace engine

class ResourceChangeUI : public engine::Behaviour {
public:
    static constexpr const char* ANALYTICS_PLACE = "resource_change_ui";

    engine::Event<> ResourcesExchanged;

    // Set in the editor.
    engine::Ref<engine::Image> getResIcon;
    engine::Ref<engine::Text> getResCount;
    engine::Ref<ResourceButton> exchangeButton;

    // Injected.
    engine::Ref<ResourcesStorage> resourcesStorage;
    engine::Ref<AnalyticsProvider> analytics;

    void Redraw(const ResourceValue& reqResValue, ResourceType changeResType);
    // Pays for what is lacking now; nothing lacking spends and reports nothing.
    void HandleExchangeButtonClick();

    const ResourceValue& RequiredResourceValue() const { return requiredResourceValue; }
    ResourceType ChangeResourceType() const { return changeResourceType; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<ResourceChangeUI>& t);

private:
    void Initialize();

    bool isInitialized = false;
    ResourceValue requiredResourceValue;
    ResourceType changeResourceType = ResourceType::None;
    engine::Ref<ResourceButton> boundButton_;
    engine::SubscriptionId clickId_ = 0;
};
