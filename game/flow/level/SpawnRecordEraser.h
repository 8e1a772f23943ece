#pragma once
// Near a hazard: Erase invalidates the newest resting places within eraseRadius of it, so the
// knife is not respawned where the hazard sweeps. Mobs and editor-set reactions call Erase.
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"

class SpawnsRecorder;

class SpawnRecordEraser : public engine::Behaviour {
public:
    float eraseRadius = 0.0f;
    engine::Vector3 offset;  // added to the object's world position

    void Erase();

    static void Reflect(engine::TypeBuilder<SpawnRecordEraser>& t);

private:
    engine::Ref<SpawnsRecorder> spawnsRecorder;  // injected
};
