/*
 * Init runs from Awake or from the first Localize, whichever comes first, and fills the injected
 * manager a single time. The base Localize does nothing else, so an override must call it before
 * it uses localizationManager.
 */
#include "game/localization/LocalizationComponent.h"

#include "game/core/DIContainer.h"

void LocalizationComponent::Reflect(engine::TypeBuilder<LocalizationComponent>& t) {
    t.Base<engine::Behaviour>()
        .Field("key", &LocalizationComponent::key)
        .Inject("localizationManager", &LocalizationComponent::localizationManager)
        .Field("disableAutolocalization", &LocalizationComponent::disableAutolocalization);
}

void LocalizationComponent::SetKey(std::string newKey) {
    key = std::move(newKey);
    if (!disableAutolocalization) Localize();
}

void LocalizationComponent::Localize() {
    Init();
}

void LocalizationComponent::Init() {
    if (isInitialized) return;
    DIContainer::InjectProperties(this);
    isInitialized = true;
}

void LocalizationComponent::Awake() {
    Init();
}

void LocalizationComponent::OnEnable() {
    // Subscribes even when disableAutolocalization is set: the flag holds back only the calls made
    // on enabling and in SetKey.
    if (localizationManager)
        SubscribeWhileEnabled(localizationManager->LocalisationChanged, &LocalizationComponent::Localize);
    if (!disableAutolocalization) Localize();
}
