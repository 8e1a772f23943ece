/*
 * Plays the wobble of a stuck knife as a routine that turns the model root a little each frame.
 * Awake records the rest pose, and while the component is enabled the knife's events start a
 * wobble on a stick and stop it on a throw or placement. isPlaying links the handlers: it tells
 * the throw handler whether the root may still be out of its rest pose.
 */
#include "game/knife/KnifeVibrator.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"
#include "game/world/objects/CollisionInfo.h"
#include "game/world/objects/IDamagable.h"

void KnifeVibrator::Awake() {
    if (engine::Transform* root = vibrationRoot.get()) {
        initPos = root->localPosition();
        initRot = root->localRotation();
    }
}

void KnifeVibrator::OnEnable() {
    Knife* k = knife.get();
    if (!k) return;
    SubscribeWhileEnabled(k->ReactedToCollision, &KnifeVibrator::Vibrate);
    SubscribeWhileEnabled(k->Throwed, &KnifeVibrator::HandleThrowed);
    SubscribeWhileEnabled(k->Placed, &KnifeVibrator::HandlePlaced);
}

float KnifeVibrator::Amplitude(float speed) const {
    const float above = speed - minCollisionSpeed;
    // Without a range any speed above the minimum is a full wobble.
    if (maxCollisionSpeed <= 0.0f) return above > 0.0f ? 1.0f : 0.0f;
    // With a minimum of 1 and a maximum of 4, a speed of 3 gives (3 - 1) / 4 = 0.5, and full
    // strength is reached at 5, not at 4.
    return std::clamp(above / maxCollisionSpeed, 0.0f, 1.0f);
}

void KnifeVibrator::Vibrate(const CollisionInfo& info) {
    if (!info.isStucked || !vibrationRoot) return;
    if (engine::GameObject* stuck = info.stuckObject.get()) {
        const IDamagable* damagable = stuck->GetComponent<IDamagable>();
        if (damagable && !damagable->IsAlive()) return;
    }
    Knife* k = info.knife.get();
    const engine::Vector3 axis = k ? k->transform()->right() : transform()->right();
    StartRoutine(Wobble(info.contact.point, axis, info.collisionVelocity.magnitude()));
}

engine::Routine KnifeVibrator::Wobble(engine::Vector3 point, engine::Vector3 axis, float speed) {
    isPlaying = true;
    const float duration = curve.LastKeyTime();
    const float m = Amplitude(speed);
    float previous = 0.0f;
    for (float t = 0.0f; t <= duration; t += engine::Time::deltaTime) {
        const float a = curve.Evaluate(t) * m;
        // RotateAround adds to the current pose, so only the change since the last frame is
        // applied: curve values of 10 and then 4 at half strength turn the root by 5 and then by
        // -3.
        if (engine::Transform* root = vibrationRoot.get()) root->RotateAround(point, axis, a - previous);
        previous = a;
        co_await engine::NextFrame();
    }
    isPlaying = false;
    ResetRoot();
}

void KnifeVibrator::HandlePlaced(TransformPointDataPtr) {
    // The routine is cut before its own ending, so isPlaying stays true, and that is what makes
    // the next throw reset the root.
    StopAllRoutines();
}

void KnifeVibrator::HandleThrowed(Knife*, engine::Vector2, float, CollisionMaterial*) {
    if (!isPlaying) return;
    StopAllRoutines();
    ResetRoot();
    isPlaying = false;
}

void KnifeVibrator::ResetRoot() {
    if (engine::Transform* root = vibrationRoot.get()) {
        root->SetLocalRotation(initRot);
        root->SetLocalPosition(initPos);
    }
}

void KnifeVibrator::Reflect(engine::TypeBuilder<KnifeVibrator>& t) {
    t.Base<engine::Behaviour>()
        .Field("knife", &KnifeVibrator::knife)
        .Field("vibrationRoot", &KnifeVibrator::vibrationRoot)
        .Field("curve", &KnifeVibrator::curve)
        .Field("minCollisionSpeed", &KnifeVibrator::minCollisionSpeed)
        .Field("maxCollisionSpeed", &KnifeVibrator::maxCollisionSpeed);
}

REFLECT_TYPE(KnifeVibrator);
