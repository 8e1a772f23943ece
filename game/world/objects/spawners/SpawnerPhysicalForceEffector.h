#pragma once
// Pushes each copy that has a body: twice the force (turned by the effector's object unless
// in world space) plus a per-axis random spread scaled by the force's length.
#include "engine/core/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "game/world/objects/SpawnerEffectorBase.h"

class SpawnerPhysicalForceEffector : public SpawnerEffectorBase {
public:
    engine::ForceMode forceMode = engine::ForceMode::Force;
    engine::Vector3 force;
    engine::Vector3 forceRandom;  // per-axis share of random spread
    bool useWorldSpace = false;

    void ApplyEffector(engine::GameObject* go, int spawnIndex, float spawnDelta) override;
    engine::Vector3 GetForceVector() const;
    // Each component 2 * uniform(0, 1) - 1, drawn x, y, z.
    static engine::Vector3 GetRandomVector();

    static void Reflect(engine::TypeBuilder<SpawnerPhysicalForceEffector>& t);
};
