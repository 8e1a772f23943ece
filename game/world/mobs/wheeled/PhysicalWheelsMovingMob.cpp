/*
 * Drives a mob through the motor torque of its wheels. MoveCycle turns the side on which the move
 * position lies into a direction, and ProcessWheels applies it to each wheel. OnDie stops the
 * motors, while DieRoutine throws the fragments, waits and retires the object.
 */
#include "game/world/mobs/wheeled/PhysicalWheelsMovingMob.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/audio/SoundIds.h"
#include "game/core/PoolManager.h"
#include "game/world/objects/destructibles/DestructableObjectPart.h"

void PhysicalWheelsMovingMob::Start() {
    StartMove();
}

void PhysicalWheelsMovingMob::OnEnable() {
    MovingMob::OnEnable();
    SetConstraints(WHEELS_CONSTRAINTS);
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::DRILLSMOVINGLMOB_IDLE, gameObject());
}

void PhysicalWheelsMovingMob::MoveCycle(float) {
    if (IsMoveCompleted()) return;  // each wheel keeps its last torque
    // Only x decides: a target at 10 with the body at 4 gives 1, and a target at or left of the
    // body gives -1.
    ProcessWheels(movePosition.x > BodyPosition().x ? 1 : -1);
}

void PhysicalWheelsMovingMob::ProcessWheels(int rotationDir) {
    for (const auto& ref : wheels) {
        engine::WheelCollider* wheel = ref.get();
        if (!wheel) continue;
        // A wheel off the ground loses a fraction fixedDeltaTime of its torque per call: at a step
        // of 0.02, 100 becomes 98. The fade rate therefore depends on how often this is called.
        if (wheel->isGrounded())
            wheel->motorTorque = speed * static_cast<float>(rotationDir);
        else
            wheel->motorTorque = engine::Mathf::Lerp(wheel->motorTorque, 0.0f, engine::Time::fixedDeltaTime);
    }
}

void PhysicalWheelsMovingMob::OnDie() {
    MovingMob::OnDie();
    ProcessWheels(0);
    // Direction 0 clears only the grounded wheels above and merely fades the others, so this pass
    // sets the rest to zero outright.
    for (const auto& ref : wheels)
        if (engine::WheelCollider* wheel = ref.get()) wheel->motorTorque = 0.0f;
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::DRILLSMOVINGLMOB_DEATH, gameObject());
}

engine::Routine PhysicalWheelsMovingMob::DieRoutine() {
    const engine::Vector3 center = transform()->position();
    for (const auto& ref : destructableParts) {
        DestructableObjectPart* part = ref.get();
        if (!part) continue;
        // A fragment is switched on before it gets its push, since it has to be active for the
        // force to move it.
        part->SetActive(true, false);
        part->ApplyExplosionForce(explosionForce, center, explosionRadius);
    }
    // The object stays active for the whole wait, and knives stay stuck in it until the wait is
    // over.
    co_await engine::WaitForSeconds(deathTime);
    // Knives are released before the object they are stuck in is switched off.
    UnstuckKnives();
    gameObject()->SetActive(false);
    // Raised after the object has gone inactive, so listeners cannot count on it being active.
    Destructed.Invoke();
    PoolManager::PushAllChilds(this, true);
}

void PhysicalWheelsMovingMob::Reflect(engine::TypeBuilder<PhysicalWheelsMovingMob>& t) {
    t.Base<MovingMob>()
        .Field("wheels", &PhysicalWheelsMovingMob::wheels)
        .Field("destructableParts", &PhysicalWheelsMovingMob::destructableParts)
        .Field("explosionForce", &PhysicalWheelsMovingMob::explosionForce)
        .Field("explosionRadius", &PhysicalWheelsMovingMob::explosionRadius);
}

REFLECT_TYPE(PhysicalWheelsMovingMob);
