/*
 * Looks for the knife along a ray from the face and turns the answers into start and end events.
 * Each hit stamps lastAttackTime, which blocks further looks, and isAttacking remembers that an
 * end is still owed.
 */
#include "game/world/mobs/modules/MobMeleeAttackAIModule.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"

engine::Transform* MobMeleeAttackAIModule::FaceTransform() {
    if (!faceTransform) faceTransform = transform();
    return faceTransform.get();
}

void MobMeleeAttackAIModule::UpdateAI() {
    // The cool-down delays the end as well: after a hit at 10 s with a cool-down of 5, the next
    // look comes after 15 s. A hit then raises OnAttackStart again with no end in between.
    if (engine::Time::time - lastAttackTime <= attackCooldown) return;
    engine::Transform* face = FaceTransform();
    const engine::Vector3 a = face->TransformPoint(checkRayOffset);
    // Both ends are transformed as points, so the face's scale stretches the ray.
    const engine::Vector3 b = face->TransformPoint(checkRayOffset + checkRayDir);
    const engine::Vector3 ray = b - a;
    const float length = ray.magnitude();
    const uint32_t knifeLayers = (1u << Knife::ACTIVE_LAYER) | (1u << Knife::DISABLED_LAYER);
    engine::RaycastHit hit;
    // A zero-length ray counts as a miss, which also avoids dividing by zero.
    if (length > 0.0f && engine::Physics::Raycast(a, ray / length, hit, length, knifeLayers)) {
        isAttacking = true;
        lastAttackTime = engine::Time::time;
        OnAttackStart.Invoke();
    } else if (isAttacking) {
        isAttacking = false;
        OnAttackEnd.Invoke();
    }
}

void MobMeleeAttackAIModule::Reflect(engine::TypeBuilder<MobMeleeAttackAIModule>& t) {
    t.Base<MobAIModuleBase>()
        .Field("checkRayOffset", &MobMeleeAttackAIModule::checkRayOffset)
        .Field("checkRayDir", &MobMeleeAttackAIModule::checkRayDir)
        .Field("attackCooldown", &MobMeleeAttackAIModule::attackCooldown)
        .Field("faceTransform", &MobMeleeAttackAIModule::faceTransform)
        .Field("OnAttackStart", &MobMeleeAttackAIModule::OnAttackStart)
        .Field("OnAttackEnd", &MobMeleeAttackAIModule::OnAttackEnd);
}

REFLECT_TYPE(MobMeleeAttackAIModule);
