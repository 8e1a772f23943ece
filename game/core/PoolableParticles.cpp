/*
 * Polls its particle system in Update and returns to the pool once that is dead; without a system
 * it never does.
 */
#include "game/core/PoolableParticles.h"

void PoolableParticles::Reflect(engine::TypeBuilder<PoolableParticles>& t) {
    t.Base<PoolableBehaviour>().Field("particleSystem", &PoolableParticles::particleSystem);
}

REFLECT_TYPE(PoolableParticles);

void PoolableParticles::Update() {
    if (particleSystem && !particleSystem->IsAlive(true)) PushToPool();
}
