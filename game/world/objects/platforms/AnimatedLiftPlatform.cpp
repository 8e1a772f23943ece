/*
 * Drives the lift's Up animator flag from knife events. Awake subscribes to the receiver; a placed
 * knife raises the flag at once, while a removed one starts a countdown routine that clears it.
 * Without a receiver nothing is subscribed and the lift never reacts.
 */
#include "game/world/objects/platforms/AnimatedLiftPlatform.h"

#include "engine/runtime/Time.h"
#include "game/world/triggers/PlaceTransformNotificationReciever.h"

void AnimatedLiftPlatform::Awake() {
    if (PlaceTransformNotificationReciever* receiver = placeTransformNotificationReciever.get()) {
        receiver->Placed.Subscribe(this, &AnimatedLiftPlatform::HandlePlace);
        receiver->Removed.Subscribe(this, &AnimatedLiftPlatform::HandleRemove);
    }
}

void AnimatedLiftPlatform::HandlePlace(Knife*) {
    SetUp(true);
    // Cancels a countdown left by an earlier removal, which would otherwise lower the lift under
    // the new knife.
    StopAllRoutines();
}

void AnimatedLiftPlatform::HandleRemove(Knife*) {
    StartRoutine(LiftDownDelayRoutine());
}

engine::Routine AnimatedLiftPlatform::LiftDownDelayRoutine() {
    float timer = cooldown;
    // A cooldown of zero or less skips the loop, so the flag is cleared without waiting a frame.
    while (timer > 0.0f) {
        co_await engine::NextFrame();
        timer -= engine::Time::deltaTime;
    }
    SetUp(false);
}

void AnimatedLiftPlatform::SetUp(bool up) {
    if (engine::Animator* a = animator.get()) a->SetBool(LIFT_UP_ANIMATOR_BOOL, up);
}

void AnimatedLiftPlatform::Reflect(engine::TypeBuilder<AnimatedLiftPlatform>& t) {
    t.Base<engine::Behaviour>()
        .Field("cooldown", &AnimatedLiftPlatform::cooldown)
        .Field("animator", &AnimatedLiftPlatform::animator)
        .Field("placeTransformNotificationReciever",
               &AnimatedLiftPlatform::placeTransformNotificationReciever);
}

REFLECT_TYPE(AnimatedLiftPlatform);
