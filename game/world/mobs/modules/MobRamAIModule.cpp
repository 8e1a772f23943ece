/*
 * Drives a charge at the knife through two states, Idle and Attack. UpdateAI starts, steers and
 * abandons the charge by distance, while events from the smash sensor, the knife damagers and the
 * mob's death arrive separately. A damager's hit ends the charge and starts the cool-down that
 * UpdateAI checks before the next one. Init must run first, as it fills the squared radius, the
 * home position and the lists the handlers walk.
 */
#include "game/world/mobs/modules/MobRamAIModule.h"

#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/flow/level/SpawnRecordEraser.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/knife/KnifeDamager.h"
#include "game/world/mobs/body/MovingMob.h"
#include "game/world/objects/ActiveHierarchy.h"
#include "game/world/triggers/PhysicsCastSensor.h"

void MobRamAIModule::Init(BaseMob* mob) {
    MobMoveAIModuleBase::Init(mob);
    if (!movingMob) return;
    lastAttackTime = -attackCoolDown;  // the first charge needs no wait
    // Squared once here, so a later change to triggerRadius has no effect until Init runs again.
    sqrTriggerRadius = triggerRadius * triggerRadius;
    initialPos = transform()->position();
    movingMob->MoveTo(initialPos);
    mob->Died.Subscribe(this, &MobRamAIModule::HandleMobDeath);
    if (physicsCastSensor) physicsCastSensor->CastHit.Subscribe(this, &MobRamAIModule::HandleSmashSensorCast);
    for (KnifeDamager* damager : ActiveHierarchy::GetComponents<KnifeDamager>(gameObject())) {
        knifeDamagers.emplace_back(damager);
        damager->Damaged.Subscribe(this, &MobRamAIModule::HandleKnifeDamage);
    }
    for (SpawnRecordEraser* eraser : ActiveHierarchy::GetComponents<SpawnRecordEraser>(gameObject()))
        spawnErasers.emplace_back(eraser);
}

void MobRamAIModule::UpdateAI() {
    Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    if (!knife || !knife->rigidbody) {
        // Without a knife to chase, a running charge is called off; an idle mob keeps its last
        // move order.
        if (aiState == AiState::Attack) GoHome();
        return;
    }
    const engine::Vector3 aim = knife->rigidbody->worldCenterOfMass();
    const float d2 = (aim - transform()->position()).sqrMagnitude();
    if (aiState == AiState::Idle) {
        // Compares squares to spare a root: with radius 4 the limit is 16, so a knife 3 across and
        // 2 up, at 13, sets off a charge.
        if (d2 <= sqrTriggerRadius && engine::Time::time - lastAttackTime >= attackCoolDown) {
            followPos = aim;
            aiState = AiState::Attack;
        }
        return;
    }
    if (d2 > sqrTriggerRadius) {
        GoHome();
        return;
    }
    // A moving knife is not tracked; the mob keeps rushing to the point noted at the start. Only a
    // stuck knife refreshes it.
    if (knife->IsStucked()) followPos = aim;
    movingMob->MoveTo(followPos);
}

// Does not touch lastAttackTime, so a charge given up this way brings no new cool-down.
void MobRamAIModule::GoHome() {
    movingMob->MoveTo(initialPos);
    aiState = AiState::Idle;
}

void MobRamAIModule::HandleSmashSensorCast(const engine::RaycastHit& hit) {
    if (!hit.rigidbody) return;
    Knife* knife = hit.rigidbody->gameObject()->GetComponent<Knife>();
    if (!knife) return;
    EraseSpawns();
    // Freed before the damage is applied, so ApplyDamage meets a knife that has already been told
    // to let go.
    knife->Unstuck();
    knife->ApplyDamage(attackPower, false);
}

void MobRamAIModule::HandleKnifeDamage() {
    EraseSpawns();
    if (aiState != AiState::Attack || !movingMob) return;
    // Idle must be set here: UpdateAI gives no move orders in that state, so the back-off below is
    // not overwritten.
    aiState = AiState::Idle;
    const engine::Vector3 position = transform()->position();
    // Backs away from the point it was moving to: at x 5 with MovePosition at x 8 and
    // rollBackDistance 2, it goes to x 3.
    const engine::Vector3 away = (position - movingMob->MovePosition()).normalized();
    movingMob->MoveTo(position + away * rollBackDistance);
    lastAttackTime = engine::Time::time;
}

void MobRamAIModule::HandleMobDeath(DamagableObject*) {
    // Switches the damagers off so that the dead mob's parts stop hurting the knife.
    for (const auto& damager : knifeDamagers)
        if (KnifeDamager* d = damager.get()) d->SetEnabled(false);
}

void MobRamAIModule::EraseSpawns() {
    for (const auto& eraser : spawnErasers)
        if (SpawnRecordEraser* e = eraser.get()) e->Erase();
}

void MobRamAIModule::Reflect(engine::TypeBuilder<MobRamAIModule>& t) {
    t.Base<MobMoveAIModuleBase>()
        .Interface<IAttackData>()
        .Field("triggerRadius", &MobRamAIModule::triggerRadius)
        .Field("attackPower", &MobRamAIModule::attackPower)
        .Field("attackCoolDown", &MobRamAIModule::attackCoolDown)
        .Field("rollBackDistance", &MobRamAIModule::rollBackDistance)
        .Field("physicsCastSensor", &MobRamAIModule::physicsCastSensor)
        .Inject("knifeController", &MobRamAIModule::knifeController);
}

REFLECT_TYPE(MobRamAIModule);
