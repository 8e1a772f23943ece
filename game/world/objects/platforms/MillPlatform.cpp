/*
 * Turns a wheel by knife impacts, by the weight of a stuck knife and, if enabled, by a motor.
 * Awake derives the motor's target velocity and subscribes to the events; the collision handler
 * pushes the wheel once per sticking hit, while the place and remove handlers keep childKnife,
 * which FixedUpdate reads each physics step. The motor shares activationTimer with the remove
 * handler, so it pauses after a knife leaves.
 */
#include "game/world/objects/platforms/MillPlatform.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/audio/SoundIds.h"
#include "game/knife/Knife.h"
#include "game/world/objects/CollisionObject.h"
#include "game/world/triggers/PlaceTransformNotificationReciever.h"

using engine::Vector3;

namespace {

// A force at a point as a force and a torque about the centre of mass: the physics engine
// drops the torque of a force at a point on a body whose position is frozen, and a wheel on
// a fixed axle is exactly that.
void AddForceAt(engine::RigidBody& wheel, Vector3 force, Vector3 point) {
    wheel.AddForce(force, engine::ForceMode::Force);
    // The arm runs from the centre of mass to the point: a force (0, -10, 0) applied 2 units to
    // the right gives a torque of (0, 0, -20), which turns the wheel clockwise.
    wheel.AddTorque(Vector3::Cross(point - wheel.worldCenterOfMass(), force), engine::ForceMode::Force);
}

}  // namespace

void MillPlatform::Awake() {
    // Converts degrees per second to radians per second: 90 becomes about 1.571. It is worked out
    // only here, so a later change of speed does not reach the motor.
    normalAngularVelocity = {0.0f, 0.0f, speed * 0.017453292f};
    // All three are checked before the first subscription, so the handlers are connected together
    // or not at all.
    if (!collisionObject || !placeTransformNotificationReciever || !rigidbody) {
        engine::Log::Error("MillPlatform needs its body, collision object and place receiver: " +
                           gameObject()->name());
        return;
    }
    collisionObject->Collided.Subscribe(this, &MillPlatform::HandleCollision);
    placeTransformNotificationReciever->Placed.Subscribe(this, &MillPlatform::HandleKnifePlace);
    placeTransformNotificationReciever->Removed.Subscribe(this, &MillPlatform::HandleKnifeRemove);
    rigidbody->SetAngularDrag(friction);
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::MILLPLATFORM_IDLE, gameObject());
}

void MillPlatform::HandleCollision(CollisionInfo info) {
    Knife* knife = info.knife.get();
    engine::RigidBody* knifeBody = knife ? knife->rigidbody.get() : nullptr;
    engine::RigidBody* wheel = rigidbody.get();
    if (!info.isStucked || !knifeBody || !wheel) return;
    // The push is the knife's mass times its collision velocity, kept in the plane: mass 2 at (3,
    // 0) gives a force of (6, 0, 0) at the contact point, so an off-centre hit turns the wheel.
    const float m = knifeBody->mass();
    AddForceAt(*wheel, {m * info.collisionVelocity.x, m * info.collisionVelocity.y, 0.0f},
               info.contact.point);
}

void MillPlatform::HandleKnifePlace(Knife* knife) {
    childKnife = knife;
}

void MillPlatform::HandleKnifeRemove(Knife*) {
    childKnife = nullptr;
    // Restarts the delay, so the motor waits again after each removal.
    activationTimer = 0.0f;
}

void MillPlatform::FixedUpdate() {
    engine::RigidBody* wheel = rigidbody.get();
    if (!wheel) return;
    const float step = engine::Time::fixedDeltaTime;
    Knife* knife = childKnife.get();
    if (knife && knife->rigidbody) {
        engine::RigidBody* knifeBody = knife->rigidbody.get();
        // Acts at the knife's own centre of mass: a knife to one side of the axle turns the wheel,
        // one straight above or below it adds no torque.
        AddForceAt(*wheel, engine::Physics::gravity * (step * knifeBody->mass()),
                   knifeBody->worldCenterOfMass());
    }
    // With deactivateWithKnife the delay does not run down while a knife is stuck either; without
    // it the motor works on against the knife's weight.
    if (!useRotationMotor || (knife && deactivateWithKnife)) return;
    // Counts physics steps: a delay of 0.5 at a step of 0.02 holds the motor back for about 25 of
    // them.
    if (activationTimer < activationDelayAfterKnfe) {
        activationTimer += step;
        return;
    }
    // Closes a share of the gap each step: acceleration 2 at a step of 0.02 covers 4 percent, so
    // from rest towards 1.5 the first step gives 0.06. The clamp makes a very large acceleration
    // reach the target in one step instead of overshooting.
    wheel->SetAngularVelocity(Vector3::LerpUnclamped(wheel->angularVelocity(), normalAngularVelocity,
                                                     std::clamp(step * acceleration, 0.0f, 1.0f)));
}

// The derived velocity, the timer and the held knife are run-time state and stay unregistered.
void MillPlatform::Reflect(engine::TypeBuilder<MillPlatform>& t) {
    t.Base<engine::Behaviour>()
        .Field("rigidbody", &MillPlatform::rigidbody)
        .Field("collisionObject", &MillPlatform::collisionObject)
        .Field("placeTransformNotificationReciever", &MillPlatform::placeTransformNotificationReciever)
        .Field("friction", &MillPlatform::friction)
        .Field("useRotationMotor", &MillPlatform::useRotationMotor)
        .Field("speed", &MillPlatform::speed)
        .Field("acceleration", &MillPlatform::acceleration)
        .Field("deactivateWithKnife", &MillPlatform::deactivateWithKnife)
        .Field("activationDelayAfterKnfe", &MillPlatform::activationDelayAfterKnfe)
        .Field("localPoint", &MillPlatform::localPoint);
}

REFLECT_TYPE(MillPlatform);
