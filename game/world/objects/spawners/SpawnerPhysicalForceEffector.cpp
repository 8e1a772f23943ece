/*
 * Adds one force to the rigid body of each copy it is given. ApplyEffector asks GetForceVector for
 * a fresh vector every time, so copies scatter differently as long as both the force and
 * forceRandom are non-zero; the copy's index and delay play no part.
 */
#include "game/world/objects/spawners/SpawnerPhysicalForceEffector.h"

#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"

void SpawnerPhysicalForceEffector::ApplyEffector(engine::GameObject* go, int /*spawnIndex*/, float /*spawnDelta*/) {
    if (!go) return;
    if (auto* body = go->GetComponent<engine::RigidBody>()) body->AddForce(GetForceVector(), forceMode);
}

engine::Vector3 SpawnerPhysicalForceEffector::GetForceVector() const {
    const engine::Vector3 f = useWorldSpace ? force : transform()->rotation() * force;
    const engine::Vector3 r = GetRandomVector();
    // Only f is turned with the object; the spread stays on the world axes. In world space, force
    // (0, 10, 0), forceRandom (0.5, 0, 0) and r.x = -1 give (-5, 20, 0).
    return f * 2.0f + engine::Vector3(r.x * forceRandom.x, r.y * forceRandom.y, r.z * forceRandom.z) * force.magnitude();
}

engine::Vector3 SpawnerPhysicalForceEffector::GetRandomVector() {
    const float x = 2.0f * engine::Random::value() - 1.0f;
    const float y = 2.0f * engine::Random::value() - 1.0f;
    const float z = 2.0f * engine::Random::value() - 1.0f;
    return {x, y, z};
}

void SpawnerPhysicalForceEffector::Reflect(engine::TypeBuilder<SpawnerPhysicalForceEffector>& t) {
    t.Base<SpawnerEffectorBase>()
        .Field("forceMode", &SpawnerPhysicalForceEffector::forceMode)
        .Field("force", &SpawnerPhysicalForceEffector::force)
        .Field("forceRandom", &SpawnerPhysicalForceEffector::forceRandom)
        .Field("useWorldSpace", &SpawnerPhysicalForceEffector::useWorldSpace);
}

REFLECT_TYPE(SpawnerPhysicalForceEffector);
