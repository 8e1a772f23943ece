/*
 * Chooses the direction that counts as a surface's normal and exposes the material's settings to
 * reflection. SurfaceNormal changes nothing in the asset, so surfaces that share it do not affect
 * each other.
 */
#include "game/world/objects/CollisionMaterial.h"

#include "engine/runtime/Transform.h"

engine::Vector3 CollisionMaterial::SurfaceNormal(engine::Vector3 contactNormal,
                                                 const engine::Transform* receiver) const {
    switch (normalType) {
        case NormalDirection::ObjectNormal:
            // This one depends on the side that was touched: the top and the side of a box give
            // different normals.
            return contactNormal;
        case NormalDirection::WorldUp:
            return engine::Vector3::up();
        // ObjectUp has no case of its own and lands here. A receiver turned 90 degrees about z
        // gives (-1, 0, 0), whichever side was touched.
        default:
            return receiver ? receiver->up() : engine::Vector3::up();
    }
}

void CollisionMaterial::Reflect(engine::TypeBuilder<CollisionMaterial>& t) {
    t.Base<engine::ScriptableObject>()
        .Field("angleTolerance", &CollisionMaterial::angleTolerance)
        .Field("normalType", &CollisionMaterial::normalType)
        .Field("hardness", &CollisionMaterial::hardness)
        .Field("knifeInertiaOnStuck", &CollisionMaterial::knifeInertiaOnStuck)
        .Field("damageKnife", &CollisionMaterial::damageKnife)
        .Field("stuckParticlesPrefab", &CollisionMaterial::stuckParticlesPrefab)
        .Field("hitParticlesPrefab", &CollisionMaterial::hitParticlesPrefab)
        .Field("resonation", &CollisionMaterial::resonation)
        .Field("materialTypeSound", &CollisionMaterial::materialTypeSound);
}

REFLECT_TYPE(CollisionMaterial);
