/*
 * Shows through tint and sprite whether a rewarded ad is ready, and exposes the clicks of the
 * button it wraps. Enabling it fetches the ads manager if needed, draws the current state and then
 * listens for readiness while enabled.
 */
#include "game/progression/screens/price/AdsButton.h"

#include "engine/ui/Image.h"
#include "game/core/ColorScriptableObject.h"
#include "game/core/DIContainer.h"
#include "game/services/ads/AdsManager.h"
#include "game/ui/controls/BaseEventButton.h"

REFLECT_TYPE(AdsButton);

void AdsButton::Reflect(engine::TypeBuilder<AdsButton>& t) {
    t.Base<engine::Behaviour>()
        .Field("baseButton", &AdsButton::baseButton)
        .Field("buttonImage", &AdsButton::buttonImage)
        .Field("changeColorGraphics", &AdsButton::changeColorGraphics)
        .Field("defaultSprite", &AdsButton::defaultSprite)
        .Field("disabledSprite", &AdsButton::disabledSprite)
        .Field("disabledColor", &AdsButton::disabledColor)
        .Inject("adsManager", &AdsButton::adsManager);
}

// Without a base button the caller gets this object's own event, so subscribing needs no check.
PersistentEvent& AdsButton::Clicked() { return baseButton ? baseButton->Clicked : unboundClicked_; }

void AdsButton::Awake() { Initialize(); }

void AdsButton::Initialize() {
    // Awake and OnEnable both come through here; the flag keeps the injection to one attempt.
    if (isInitialized) return;
    isInitialized = true;
    // Filled before Awake; a button used while still inactive fills itself.
    if (!adsManager) DIContainer::InjectProperties(this);
}

void AdsButton::OnEnable() {
    Initialize();
    // Drawn on each enable, since an ad may have become ready while the button was disabled.
    UpdateView();
    if (adsManager) SubscribeWhileEnabled(adsManager->RewardedAdPrepeared, &AdsButton::HandleRewardedAdReady);
}

void AdsButton::UpdateView() {
    const bool ready = adsManager && adsManager->IsRewardedAdReady();
    // Without a disabled colour the tint stays white even when no ad is ready.
    const engine::Color tint =
        ready || !disabledColor ? engine::Color::white() : static_cast<engine::Color>(*disabledColor);
    for (const auto& graphic : changeColorGraphics)
        if (graphic) graphic->SetColor(tint);
    // Swapped just when both sprites are set, so the image is not given an empty one.
    if (buttonImage && defaultSprite && disabledSprite)
        buttonImage->SetSprite(ready ? defaultSprite.get() : disabledSprite.get());
}
