/*
 * Runs the base death, then a routine waits a random time and switches the object off.
 */
#include "game/world/damage/SimpleDestructableObject.h"

#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"

void SimpleDestructableObject::OnDie() {
    DamagableObject::OnDie();
    // Tested after the base death: if the object is inactive by then, no routine starts and its
    // own active flag stays as it is.
    if (gameObject()->activeInHierarchy()) StartRoutine(SwitchOffRoutine());
}

engine::Routine SimpleDestructableObject::SwitchOffRoutine() {
    co_await engine::WaitForSeconds(engine::Random::Range(minLifeTime, maxLifetime));
    gameObject()->SetActive(false);
}

void SimpleDestructableObject::Reflect(engine::TypeBuilder<SimpleDestructableObject>& t) {
    t.Base<DamagableObject>()
        .Field("minLifeTime", &SimpleDestructableObject::minLifeTime)
        .Field("maxLifetime", &SimpleDestructableObject::maxLifetime);
}

REFLECT_TYPE(SimpleDestructableObject);
