/*
 * Ties a button's look to whether the wallet covers its price. SetPrice stores the resource and
 * count, writes label and icon, and asks the storage once; after that CountChanged events, heard
 * while the button is enabled, redo the comparison against the stored price. Both paths end in
 * UpdateView, which alone touches the tint and the button sprite. Initialize is called from the
 * entry points, because SetPrice may come before Awake.
 */
#include "game/progression/screens/price/ResourceButton.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ColorScriptableObject.h"
#include "game/core/DIContainer.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/ui/controls/BaseEventButton.h"

REFLECT_TYPE(ResourceButton);

void ResourceButton::Reflect(engine::TypeBuilder<ResourceButton>& t) {
    t.Base<engine::Behaviour>()
        .Field("baseButton", &ResourceButton::baseButton)
        .Field("resourceType", &ResourceButton::resourceType)
        .Field("buttonImage", &ResourceButton::buttonImage)
        .Field("resIcon", &ResourceButton::resIcon)
        .Field("countLabel", &ResourceButton::countLabel)
        .Field("format", &ResourceButton::format)
        .Field("changeColorGraphics", &ResourceButton::changeColorGraphics)
        .Field("defaultSprite", &ResourceButton::defaultSprite)
        .Field("noResSprite", &ResourceButton::noResSprite)
        .Field("noResColor", &ResourceButton::noResColor)
        .Inject("resourcesStorage", &ResourceButton::resourcesStorage);
}

// Returns a reference, so a listener has to be removed from the same event it was added to;
// changing baseButton in between would switch the event.
PersistentEvent& ResourceButton::Clicked() { return baseButton ? baseButton->Clicked : unboundClicked_; }

void ResourceButton::Awake() { Initialize(); }

void ResourceButton::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    // Filled before Awake; a button used while still inactive fills itself.
    if (!resourcesStorage) DIContainer::InjectProperties(this);
}

void ResourceButton::OnEnable() {
    Initialize();
    if (resourcesStorage)
        SubscribeWhileEnabled(resourcesStorage->CountChanged, &ResourceButton::HandleResCountChanged);
}

void ResourceButton::SetPrice(ResourceType resource, int count) {
    Initialize();
    // HandleResCountChanged compares against these two fields, so they must match what the label
    // shows.
    price = count;
    resourceType = resource;
    if (countLabel) countLabel->SetText(engine::Format(format, count));
    // Without a storage the price counts as not affordable.
    UpdateView(resourcesStorage && resourcesStorage->HaveEnough(resource, count));
    if (!resIcon || !resourcesStorage) return;
    if (const ResourceData* data = resourcesStorage->GetResourceData(resource)) resIcon->SetSprite(data->icon.get());
}

void ResourceButton::HandleResCountChanged(ResourceType res, int count, int) {
    if (res != resourceType) return;
    // A count equal to the price is enough: at price 50, a count of 50 gives the normal look and
    // 49 the disabled one.
    UpdateView(count >= price);
}

void ResourceButton::UpdateView(bool haveEnoughRes) {
    // White leaves the graphics untinted; it also stands in when no noResColor is set, so a
    // shortage then shows by sprite alone.
    const engine::Color tint =
        haveEnoughRes || !noResColor ? engine::Color::white() : static_cast<engine::Color>(*noResColor);
    for (const auto& graphic : changeColorGraphics)
        if (graphic) graphic->SetColor(tint);
    // Swapped only when both sprites are set; with one missing, the image could not be switched
    // back and so keeps its own.
    if (buttonImage && defaultSprite && noResSprite)
        buttonImage->SetSprite(haveEnoughRes ? defaultSprite.get() : noResSprite.get());
}
