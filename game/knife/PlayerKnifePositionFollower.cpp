/*
 * Copies the knife's centre of mass to this object's position and leaves its rotation alone. The
 * knife is asked for anew each time, so a replacement is followed without any subscription.
 */
#include "game/knife/PlayerKnifePositionFollower.h"

#include "engine/physics/RigidBody.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"

void PlayerKnifePositionFollower::Awake() {
    cachedTransform = transform();
}

void PlayerKnifePositionFollower::LateUpdate() {
    KnifeController* controller = knifeController.get();
    Knife* knife = controller ? controller->GetKnife() : nullptr;
    engine::RigidBody* body = knife ? knife->rigidbody.get() : nullptr;
    // Without a knife or a body the object stays where it last was.
    if (body && cachedTransform) cachedTransform->SetPosition(body->worldCenterOfMass());
}

void PlayerKnifePositionFollower::Reflect(engine::TypeBuilder<PlayerKnifePositionFollower>& t) {
    t.Base<engine::Behaviour>().Inject("knifeController", &PlayerKnifePositionFollower::knifeController);
}

REFLECT_TYPE(PlayerKnifePositionFollower);
