#pragma once
// A resource pickup that falls and rolls under physics. Its trigger wakes half a second after
// each enabling, so a pickup cannot be collected the moment it is placed; its ground collider
// changes layer once it has touched something.
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Routine.h"
#include "game/world/pickups/GatherableResource.h"

class GatherablePhysicalResource : public GatherableResource {
public:
    static constexpr float triggerActivationDelay = 0.5f;  // seconds of game time

    engine::Ref<engine::Collider> groundCollider;
    engine::Ref<engine::Collider> trigger;
    engine::Ref<engine::RigidBody> rigidbody;
    int defaultLayer = 0;      // of the ground collider's object until the first contact
    int onCollisionLayer = 0;  // from the first contact on

    // Not gathered, trigger off, ground layer reset, at rest; the trigger wakes later.
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<GatherablePhysicalResource>& t);

private:
    engine::Routine ActivateTriggerRoutine();
    void SetGroundLayer(int layer);

    engine::RoutineHandle triggerRoutine;
};
