/*
 * Steers a rolling mob around its start point. Init has to come first: it stores the mob and its
 * position, starts the movement and subscribes to the mob, the sensor and the shields. From then
 * on UpdateAI chooses between heading home and reversing, while the event handlers deal with knife
 * hits, broken shields and the mob's end.
 */
#include "game/world/mobs/wheeled/WheelSmasherAIModule.h"

#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/flow/level/SpawnRecordEraser.h"
#include "game/knife/Knife.h"
#include "game/world/damage/DestructableObject.h"
#include "game/world/mobs/wheeled/WheelMovingMob.h"
#include "game/world/triggers/PhysicsCastSensor.h"

void WheelSmasherAIModule::Init(BaseMob* mob) {
    movingMob = dynamic_cast<WheelMovingMob*>(mob);
    // Any other kind of mob switches the module off before anything is subscribed.
    if (!movingMob) {
        SetEnabled(false);
        return;
    }
    initPosition = mob->transform()->position();
    movingMob->StartMove();
    // Destructed and Died both lead to HandleMobDestruction; its alive checks let a second run
    // pass over what is already dead.
    movingMob->Destructed.AddListener([this] { HandleMobDestruction(); });
    movingMob->Died.Subscribe(this, &WheelSmasherAIModule::HandleMobDied);
    if (PhysicsCastSensor* sensor = physicsCastSensor.get())
        sensor->CastHit.Subscribe(this, &WheelSmasherAIModule::HandleSmashSensorCast);
    // Only the death of a shield can clear this, so a smasher with an empty shield list keeps
    // moving.
    canMove = true;
    for (const auto& ref : destructableShields)
        if (DestructableObject* shield = ref.get()) shield->Died.Subscribe(this, &WheelSmasherAIModule::HandleShiedDestruction);
}

void WheelSmasherAIModule::UpdateAI() {
    WheelMovingMob* body = movingMob.get();
    if (!body || !body->IsAlive() || !canMove) return;
    const float d2 = (initPosition - body->transform()->position()).sqrMagnitude();
    // With a limit of 9, a mob 4 units away gives 16 and is sent home, so the real reach is 3
    // units. The direction timer stands still meanwhile.
    if (d2 > maxDeviationFromStartPoint) {
        body->MoveTo(initPosition);
    } else if (chnageDirTimer < 0.0f) {
        body->ChangeDirection();
        // The timer starts at 0, which is not below 0, so the first call in range only counts down
        // and the next one reverses and draws a new interval.
        chnageDirTimer = engine::Random::Range(chnageMinDirectionTime, chnageMaxDirectionTime);
    } else {
        chnageDirTimer -= engine::Time::deltaTime;
    }
}

void WheelSmasherAIModule::HandleSmashSensorCast(const engine::RaycastHit& hit) {
    if (!hit.rigidbody) return;
    Knife* knife = hit.rigidbody->gameObject()->GetComponent<Knife>();
    if (!knife) return;
    // The knife is pulled free first, so the damage meets a knife that is no longer stuck.
    knife->Unstuck();
    knife->ApplyDamage(attackPower, false);
    if (SpawnRecordEraser* eraser = spawnEraser.get()) eraser->Erase();
}

void WheelSmasherAIModule::HandleShiedDestruction(DamagableObject*) {
    // Recounted from scratch at each shield's death: with two shields, the first loss leaves this
    // true and the second stops the mob. It relies on the dying shield no longer reporting itself
    // alive when Died is raised.
    canMove = false;
    for (const auto& ref : destructableShields)
        if (DestructableObject* shield = ref.get(); shield && shield->IsAlive()) canMove = true;
    if (!canMove)
        if (WheelMovingMob* body = movingMob.get()) body->StopMove();
}

void WheelSmasherAIModule::HandleMobDied(DamagableObject*) {
    HandleMobDestruction();
}

void WheelSmasherAIModule::HandleMobDestruction() {
    for (const auto& ref : destructableShields)
        if (DestructableObject* shield = ref.get(); shield && shield->IsAlive()) shield->Kill();
    // Catches destructible children that are not in the shield list; the argument true includes
    // inactive ones.
    for (DestructableObject* part : gameObject()->GetComponentsInChildren<DestructableObject>(true))
        if (part->IsAlive()) part->Kill();
}

void WheelSmasherAIModule::Reflect(engine::TypeBuilder<WheelSmasherAIModule>& t) {
    t.Base<MobAIModuleBase>()
        .Field("attackPower", &WheelSmasherAIModule::attackPower)
        .Field("chnageMinDirectionTime", &WheelSmasherAIModule::chnageMinDirectionTime)
        .Field("chnageMaxDirectionTime", &WheelSmasherAIModule::chnageMaxDirectionTime)
        .Field("maxDeviationFromStartPoint", &WheelSmasherAIModule::maxDeviationFromStartPoint)
        .Field("spawnEraser", &WheelSmasherAIModule::spawnEraser)
        .Field("physicsCastSensor", &WheelSmasherAIModule::physicsCastSensor)
        .Field("destructableShields", &WheelSmasherAIModule::destructableShields)
        .Method("HandleMobDestruction", &WheelSmasherAIModule::HandleMobDestruction);
}

REFLECT_TYPE(WheelSmasherAIModule);
