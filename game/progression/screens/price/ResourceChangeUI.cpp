/*
 * Sells the missing part of a required resource for another one. Redraw stores the request and
 * shows the lack and its cost; a click works both out again from the wallet, pays, credits the
 * lack, raises ResourcesExchanged and then reports to analytics. The stored request, not the
 * displayed numbers, is what links the two steps, so Redraw has to run before a click can buy
 * anything meaningful.
 */
#include "game/progression/screens/price/ResourceChangeUI.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DIContainer.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/progression/screens/price/ResourceButton.h"
#include "game/services/analytics/AnalyticsProvider.h"
#include "game/services/analytics/ResourceReceiveEvent.h"

REFLECT_TYPE(ResourceChangeUI);

void ResourceChangeUI::Reflect(engine::TypeBuilder<ResourceChangeUI>& t) {
    t.Base<engine::Behaviour>()
        .Field("getResIcon", &ResourceChangeUI::getResIcon)
        .Field("getResCount", &ResourceChangeUI::getResCount)
        .Field("exchangeButton", &ResourceChangeUI::exchangeButton)
        .Inject("resourcesStorage", &ResourceChangeUI::resourcesStorage)
        .Inject("analytics", &ResourceChangeUI::analytics);
}

// Called from Redraw and the click handler rather than from Awake, so the first use of the widget
// fills the injected fields.
void ResourceChangeUI::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    // Filled before Awake; a button used while still inactive fills itself.
    if (!resourcesStorage) DIContainer::InjectProperties(this);
}

void ResourceChangeUI::OnEnable() {
    if (!exchangeButton) return;
    // Remembered so that OnDisable removes the listener from this very button, even if
    // exchangeButton points elsewhere by then.
    boundButton_ = exchangeButton;
    clickId_ = exchangeButton->Clicked().AddListener(this, [this] { HandleExchangeButtonClick(); });
}

void ResourceChangeUI::OnDisable() {
    if (boundButton_) boundButton_->Clicked().RemoveListener(clickId_);
    boundButton_ = {};
    clickId_ = 0;
}

void ResourceChangeUI::Redraw(const ResourceValue& reqResValue, ResourceType changeResType) {
    Initialize();
    requiredResourceValue = reqResValue;
    changeResourceType = changeResType;
    if (!resourcesStorage) return;
    const ResourceValue lack = resourcesStorage->GetLackValue(reqResValue);
    // The cost is for the lack, not for the whole requirement: with 100 required and 70 held, it
    // covers 30.
    const ResourceValue cost = resourcesStorage->GetChangeValue(lack, changeResType);
    if (getResIcon)
        if (const ResourceData* data = resourcesStorage->GetResourceData(reqResValue.resource))
            getResIcon->SetSprite(data->icon.get());
    if (getResCount) getResCount->SetText(std::to_string(lack.count));
    if (exchangeButton) exchangeButton->SetPrice(cost);
}

void ResourceChangeUI::HandleExchangeButtonClick() {
    Initialize();
    if (!resourcesStorage) return;
    const ResourceValue lack = resourcesStorage->GetLackValue(requiredResourceValue);
    // The wallet may have caught up since the redraw: then there is nothing to buy.
    if (lack.count <= 0) return;
    // Priced from the fresh lack, so the amount paid may differ from the one last drawn on the
    // button.
    const ResourceValue cost = resourcesStorage->GetChangeValue(lack, changeResourceType);
    // Paying comes first: a failed spend leaves before the lack is credited, the event raised or
    // analytics sent.
    if (!resourcesStorage->TryToSpend(cost)) return;
    // The count is read after the spend, so the credit builds on the current wallet: 70 held plus
    // a lack of 30 sets 100.
    resourcesStorage->Set(lack.resource, resourcesStorage->GetCount(lack.resource) + lack.count);
    ResourcesExchanged.Raise();
    if (!analytics) return;
    // The names cross over: the spend event takes what was bought, the receive event what it was
    // paid with.
    const std::string paidWith(ResourceTypeName(cost.resource));
    const std::string bought(ResourceTypeName(lack.resource));
    Brontavel::Analytics::ResourceSpendEvent spend(cost, bought, std::string(ANALYTICS_PLACE));
    analytics->SendEvent(spend);
    Brontavel::Analytics::ResourceReceiveEvent receive(lack, paidWith, std::string(ANALYTICS_PLACE));
    analytics->SendEvent(receive);
}
