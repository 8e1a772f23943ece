/*
 * Resets a physical pickup on each enabling and holds back its collection. OnEnable starts a
 * routine that turns the trigger on after the delay, while a collision moves the ground collider's
 * object to its second layer until the next enabling.
 */
#include "game/world/pickups/GatherablePhysicalResource.h"

#include "engine/core/Vector3.h"
#include "engine/runtime/GameObject.h"

void GatherablePhysicalResource::OnEnable() {
    // Clears the gathered flag; without this a reused pickup would ignore the knife.
    GatherableResource::OnEnable();
    if (engine::Collider* t = trigger.get()) t->SetEnabled(false);
    SetGroundLayer(defaultLayer);
    if (engine::RigidBody* body = rigidbody.get()) {
        // A reused body would otherwise keep the speed and spin of its last use.
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
    // A wait still pending from an earlier enabling would wake the trigger too soon: enabled at 0
    // s and again at 0.3 s, it would fire at 0.5 s instead of 0.8 s.
    StopRoutine(triggerRoutine);
    triggerRoutine = StartRoutine(ActivateTriggerRoutine());
}

engine::Routine GatherablePhysicalResource::ActivateTriggerRoutine() {
    co_await engine::WaitForSeconds(triggerActivationDelay);
    if (engine::Collider* t = trigger.get()) t->SetEnabled(true);
}

void GatherablePhysicalResource::OnCollisionEnter(const engine::Collision&) {
    SetGroundLayer(onCollisionLayer);
}

void GatherablePhysicalResource::SetGroundLayer(int layer) {
    if (engine::Collider* ground = groundCollider.get()) ground->gameObject()->SetLayer(layer);
}

void GatherablePhysicalResource::Reflect(engine::TypeBuilder<GatherablePhysicalResource>& t) {
    t.Base<GatherableResource>()
        .Field("groundCollider", &GatherablePhysicalResource::groundCollider)
        .Field("trigger", &GatherablePhysicalResource::trigger)
        .Field("rigidbody", &GatherablePhysicalResource::rigidbody)
        .Field("defaultLayer", &GatherablePhysicalResource::defaultLayer)
        .Field("onCollisionLayer", &GatherablePhysicalResource::onCollisionLayer);
}

REFLECT_TYPE(GatherablePhysicalResource);
