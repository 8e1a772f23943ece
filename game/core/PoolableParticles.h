#pragma once
// A pooled particle effect that returns itself once all its particles are gone.
#include "engine/render/ParticleSystem.h"
#include "game/core/PoolableBehaviour.h"

class PoolableParticles : public PoolableBehaviour {
public:
    engine::Ref<engine::ParticleSystem> particleSystem;

    void Update() override;

    static void Reflect(engine::TypeBuilder<PoolableParticles>& t);
};
