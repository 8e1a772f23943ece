/*
 * Declares the look and click surface of an ad-backed button. The handler for a ready rewarded ad
 * carries no state of its own and simply calls UpdateView, so the look is worked out in one place.
 * Sprites, colour and inner button come from the editor, while the ads manager is injected.
 */
#pragma once
// A button that looks disabled while no rewarded advertisement is ready.
#include <vector>

#include "engine/runtime/Component.h"
#include "game/ui/controls/PersistentEvent.h"

class AdsManager;
class BaseEventButton;
class ColorScriptableObject;
namespace engine {
class Graphic;
class Image;
class Texture;
}  // namespace engine

class AdsButton : public engine::Behaviour {
public:
    // Set in the editor.
    engine::Ref<BaseEventButton> baseButton;
    engine::Ref<engine::Image> buttonImage;
    std::vector<engine::Ref<engine::Graphic>> changeColorGraphics;
    engine::Ref<engine::Texture> defaultSprite;
    engine::Ref<engine::Texture> disabledSprite;
    engine::Ref<ColorScriptableObject> disabledColor;

    engine::Ref<AdsManager> adsManager;  // injected

    PersistentEvent& Clicked();

    void Initialize();
    void UpdateView();

    void Awake() override;
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<AdsButton>& t);

private:
    void HandleRewardedAdReady() { UpdateView(); }

    bool isInitialized = false;
    PersistentEvent unboundClicked_;
};
