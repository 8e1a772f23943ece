#pragma once
// A button with a price in one resource: it shows the price and looks disabled while the wallet
// cannot pay it. It stays clickable then: the caller's spend fails and the counters show why.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/runtime/Component.h"
#include "game/progression/data/ResourceValue.h"
#include "game/ui/controls/PersistentEvent.h"

class BaseEventButton;
class ColorScriptableObject;
class ResourcesStorage;
namespace engine {
class Graphic;
class Image;
class Text;
class Texture;
}  // namespace engine

class ResourceButton : public engine::Behaviour {
public:
    // Set in the editor.
    engine::Ref<BaseEventButton> baseButton;
    ResourceType resourceType = ResourceType::None;  // replaced by SetPrice
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Image> resIcon;
    engine::Ref<engine::Text> countLabel;
    std::string format = "{0}";
    std::vector<engine::Ref<engine::Graphic>> changeColorGraphics;
    engine::Ref<engine::Texture> defaultSprite;
    engine::Ref<engine::Texture> noResSprite;
    engine::Ref<ColorScriptableObject> noResColor;

    engine::Ref<ResourcesStorage> resourcesStorage;  // injected

    // The inner button's click; a button without one has an event nobody raises.
    PersistentEvent& Clicked();

    void Initialize();
    void SetPrice(const ResourceValue& value) { SetPrice(value.resource, value.count); }
    void SetPrice(ResourceType resource, int count);
    int Price() const { return price; }
    ResourceValue PriceValue() const { return {resourceType, price}; }

    void HandleResCountChanged(ResourceType res, int count, int delta);
    void UpdateView(bool haveEnoughRes);

    void Awake() override;
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<ResourceButton>& t);

private:
    int price = 0;
    bool isInitialized = false;
    PersistentEvent unboundClicked_;
};
