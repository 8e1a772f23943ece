/*
 * Plays the feedback of a collected resource, then hands the pickup back to its pool. A missing
 * effect template or pooled component drops only its own step.
 */
#include "game/world/pickups/GatherableResource.h"

#include "engine/core/Quaternion.h"
#include "engine/runtime/GameObject.h"
#include "game/core/PoolManager.h"

void GatherableResource::OnGathered() {
    if (const PoolableParticles* effect = pickEffect.get())
        PoolManager::Pool(effect, transform()->position(), engine::Quaternion::identity());
    pickSound.Post(gameObject());
    // Comes last because the steps above still use this pickup's position and object, and once
    // pushed it may be handed out again.
    if (PoolableBehaviour* pooled = poolableBehaviour.get()) pooled->PushToPool();
}

void GatherableResource::Reflect(engine::TypeBuilder<GatherableResource>& t) {
    t.Base<GatherableObject>()
        .Field("resourceType", &GatherableResource::resourceType)
        .Field("poolableBehaviour", &GatherableResource::poolableBehaviour)
        .Field("pickEffect", &GatherableResource::pickEffect)
        .Field("pickSound", &GatherableResource::pickSound);
}

REFLECT_TYPE(GatherableResource);
