#pragma once
// The tally of resources gathered in the level; paid into the wallet only on a win.
#include "engine/core/Event.h"
#include "game/flow/modes/BaseModeComponent.h"
#include "game/progression/data/ResourceMap.h"
#include "game/progression/data/ResourceValue.h"

class ResourcesModeComponent : public BaseModeComponent {
public:
    engine::Event<ResourceType, int, int> Changed;  // type, new total, amount added or set

    const ResourceMap& Resources() const { return resources; }

    // Empties the tally.
    ResourcesModeComponent* Init();
    // Nothing for a count of 0 or less or the None type.
    void Add(const ResourceValue& value);
    void Add(ResourceType type, int count);
    void Set(ResourceType type, int count);
    int Get(ResourceType type) const;

    static void Reflect(engine::TypeBuilder<ResourcesModeComponent>& t) { t.Base<BaseModeComponent>(); }

private:
    ResourceMap resources;
};
