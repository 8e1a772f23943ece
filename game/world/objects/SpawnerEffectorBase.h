#pragma once
// A component beside a spawner that changes each copy right after it is placed (a push,
// a time offset), by the copy's index in its batch.
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"

class SpawnerEffectorBase : public engine::Behaviour {
public:
    // spawnDelta: the spawner's wait between copies (0 for copies placed all at once).
    virtual void ApplyEffector(engine::GameObject* go, int spawnIndex, float spawnDelta) = 0;

    static void Reflect(engine::TypeBuilder<SpawnerEffectorBase>& t) { t.Base<engine::Behaviour>(); }
};
