#pragma once
// A resource pickup of the level: when the knife collects it, its effect and sound play and
// it goes back to its pool. The level counts one of its resource type into the tally.
#include "engine/audio/AudioEventReference.h"
#include "engine/core/Object.h"
#include "game/core/PoolableBehaviour.h"
#include "game/core/PoolableParticles.h"
#include "game/progression/data/ResourceType.h"
#include "game/world/pickups/GatherableObject.h"

class GatherableResource : public GatherableObject {
public:
    ResourceType resourceType = ResourceType::None;
    engine::Ref<PoolableBehaviour> poolableBehaviour;  // its own pooled component
    engine::Ref<PoolableParticles> pickEffect;         // effect template, played where it was picked
    engine::AudioEventReference pickSound;

    ResourceType GetResourceType() const { return resourceType; }

    static void Reflect(engine::TypeBuilder<GatherableResource>& t);

protected:
    void OnGathered() override;
};
