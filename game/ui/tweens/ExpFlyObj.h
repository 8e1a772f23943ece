#pragma once
// A pooled token that flies to a target with its move tween (experience to the bar) and, once
// back to the pool, lets its particles die out first.
#include "engine/core/Object.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Routine.h"
#include "game/core/PoolableBehaviour.h"
#include "game/ui/tweens/UIMoveTween.h"

namespace engine {
class ParticleSystem;
}

class ExpFlyObj : public PoolableBehaviour {
public:
    engine::Ref<UIMoveTween> moveTween;
    engine::Ref<engine::ParticleSystem> particle;

    // Flies from where it is to target with new dispersion; settles when it arrives.
    engine::Promise<> Fly(engine::Transform* target);
    // Stops the particles' emission and returns to the pool once none is alive (at once when
    // the object is inactive).
    void PushToPool() override;

    static void Reflect(engine::TypeBuilder<ExpFlyObj>& t);

private:
    engine::Routine PushWhenParticlesDie();
};
