/*
 * Casts a sphere at intervals and passes a hit first to the virtual HandleCastHit, then to
 * OnCastHit's listeners. Subclasses supply the reaction, while timing and geometry stay here.
 * StopUpdate halts only the casts made from UpdateAI; a direct call to CheckGatherableObjects
 * still works, within the cool-down.
 */
#include "game/world/mobs/modules/MobSphereCastModule.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

void MobSphereCastModule::UpdateAI() {
    if (isUpdating) CheckGatherableObjects();
}

engine::Transform* MobSphereCastModule::Root() const {
    // Falls back to the mob's own transform when root is unset.
    return root ? root.get() : transform();
}

void MobSphereCastModule::CheckGatherableObjects() {
    if (engine::Time::time - lastCastTime < castCoolDown) return;
    // Stamped before the cast, so a miss uses up the cool-down just as a hit does.
    lastCastTime = engine::Time::time;
    const float distance = direction.magnitude();
    if (distance <= 0.0f) return;
    const engine::Transform* space = Root();
    const engine::Vector3 start = space->TransformPoint(position);
    // Splits direction into a unit vector and a length: (0, 3, 0) casts 3 units along the space's
    // up axis.
    const engine::Vector3 along = space->TransformDirection(direction / distance);
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(start, radius, along, hit, distance, mask,
                                     engine::QueryTriggerInteraction::Collide))
        return;
    // Overrides must accept null, which is passed when the hit carries no collider.
    HandleCastHit(hit.collider ? hit.collider->gameObject() : nullptr);
    OnCastHit.Invoke();
}

void MobSphereCastModule::Reflect(engine::TypeBuilder<MobSphereCastModule>& t) {
    t.Base<MobAIModuleBase>()
        .Field("root", &MobSphereCastModule::root)
        .Field("radius", &MobSphereCastModule::radius)
        .Field("position", &MobSphereCastModule::position)
        .Field("direction", &MobSphereCastModule::direction)
        .Field("castCoolDown", &MobSphereCastModule::castCoolDown)
        .Field("mask", &MobSphereCastModule::mask)
        .Field("OnCastHit", &MobSphereCastModule::OnCastHit)
        .Method("StartUpdate", &MobSphereCastModule::StartUpdate)
        .Method("StopUpdate", &MobSphereCastModule::StopUpdate);
}

REFLECT_TYPE(MobSphereCastModule);
