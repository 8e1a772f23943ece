#pragma once
// Asks the interface root to show received resources on the reward collection screen.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/progression/data/ResourceValue.h"
#include "game/ui/windows/AbstractNavigationDataUI.h"

class ScriptableResource;

class CollectResourcesNavigationDataUI : public AbstractNavigationDataUI {
public:
    CollectResourcesNavigationDataUI(std::vector<ResourceValue> resources, ScriptableResource* chestModel,
                                     std::function<void()> collectCallback, bool showAdsButton,
                                     bool closeOnCollect)
        : Resources(std::move(resources)),
          CollectCallback(std::move(collectCallback)),
          ChestModel(chestModel),
          ShowAdsButton(showAdsButton),
          CloseOnCollect(closeOnCollect) {}

    std::vector<ResourceValue> Resources;   // shown in order
    std::function<void()> CollectCallback;  // run once the collection has ended; may be empty
    ScriptableResource* ChestModel;         // none: the screen's default chest
    bool ShowAdsButton;                     // offer the advertisement double after the last card
    bool CloseOnCollect;                    // close the screen when the collection ends
};
