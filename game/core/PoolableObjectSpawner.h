#pragma once
// Takes its template from the pool at its own position (from editor-wired events).
#include "engine/runtime/Component.h"
#include "game/core/PoolableBehaviour.h"

class PoolableObjectSpawner : public engine::Behaviour {
public:
    engine::Ref<PoolableBehaviour> prefab;
    bool affectScale = false;  // the copy takes the spawner's world scale instead of one

    void Spawn();

    static void Reflect(engine::TypeBuilder<PoolableObjectSpawner>& t);
};
