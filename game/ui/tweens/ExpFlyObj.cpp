/*
 * Flies by handing the target to moveTween, and puts off its return to the pool until its
 * particles have died. PushToPool stops the emission, then a routine polls the particles each
 * frame before making the base call.
 */
#include "game/ui/tweens/ExpFlyObj.h"

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"

engine::Promise<> ExpFlyObj::Fly(engine::Transform* target) {
    if (!moveTween) return engine::Promise<>::Resolved();
    // With a null start the tween begins at its own object's position, read when the run starts.
    moveTween->InitSelf(nullptr, target);
    return moveTween->PlayPromise();
}

void ExpFlyObj::PushToPool() {
    if (!gameObject()->activeInHierarchy() || !particle) {
        PoolableBehaviour::PushToPool();
        return;
    }
    particle->Stop(true, engine::ParticleStopBehavior::StopEmitting);
    StartRoutine(PushWhenParticlesDie());
}

engine::Routine ExpFlyObj::PushWhenParticlesDie() {
    while (particle && particle->IsAlive(true)) co_await engine::NextFrame();
    PoolableBehaviour::PushToPool();
}

void ExpFlyObj::Reflect(engine::TypeBuilder<ExpFlyObj>& t) {
    t.Base<PoolableBehaviour>().Field("moveTween", &ExpFlyObj::moveTween).Field("particle", &ExpFlyObj::particle);
}

REFLECT_TYPE(ExpFlyObj);
