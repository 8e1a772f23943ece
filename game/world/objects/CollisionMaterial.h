#pragma once
// How a surface takes the knife: stick tolerance, which normal counts, hardness, inertia,
// whether it hurts the knife, and its effects and sound. One asset is shared by many surfaces.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/ScriptableObject.h"
#include "game/audio/AudioSwitch.h"
#include "game/core/AnimationCurveScriptableObject.h"
#include "game/core/PoolableParticles.h"

namespace engine {
class Transform;
}

class CollisionMaterial : public engine::ScriptableObject {
public:
    // Which direction the stick test treats as the surface normal.
    enum class NormalDirection : uint8_t {
        ObjectNormal = 0,  // the contact's own normal
        WorldUp = 1,       // (0, 1, 0)
        ObjectUp = 2,      // the receiver transform's up axis
    };

    float angleTolerance = 0.0f;  // degrees added to a blade's stick angle
    NormalDirection normalType = NormalDirection::ObjectNormal;
    float hardness = 0.0f;  // 0..1; depth and carried turn scale by (1 - hardness)
    bool knifeInertiaOnStuck = true;
    bool damageKnife = false;  // a contact that does not stick costs the knife 1 hit point
    engine::Ref<PoolableParticles> stuckParticlesPrefab;
    engine::Ref<PoolableParticles> hitParticlesPrefab;
    engine::Ref<AnimationCurveScriptableObject> resonation;  // offset over seconds; last key = duration
    AudioSwitch materialTypeSound;

    // The normal the stick test compares blades with: the contact's, world up, or the
    // receiver's up axis (also for any unknown rule value; world up without a receiver).
    engine::Vector3 SurfaceNormal(engine::Vector3 contactNormal, const engine::Transform* receiver) const;
    // A depth or carried turn scaled by (1 - hardness).
    float Soften(float value) const { return value * (1.0f - hardness); }
    // Whether a contact that does not stick costs the knife a hit point (never forgiven).
    static bool DamagesKnife(const CollisionMaterial* material) { return material && material->damageKnife; }

    static void Reflect(engine::TypeBuilder<CollisionMaterial>& t);
};
