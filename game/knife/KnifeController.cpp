/*
 * Stands between the swipe source, the current knife and the listeners. A finished swipe goes
 * through HandleInputEnd to TrowKnife, which turns it into an impulse for the knife. SetKnife
 * moves one set of subscriptions from the old knife to the new, and the handlers pass the knife's
 * events on, adding pooled particles for dodges and critical hits.
 */
#include "game/knife/KnifeController.h"

#include "engine/core/Quaternion.h"
#include "engine/runtime/GameObject.h"
#include "game/core/DIContainer.h"
#include "game/core/PoolManager.h"
#include "game/knife/Knife.h"

using engine::Vector2;
using engine::Vector3;

void KnifeController::Awake() {
    if (BaseInputSystem* source = input.get())
        inputSubscription.Subscribe(source->InputEnded, this, &KnifeController::HandleInputEnd);
}

void KnifeController::SetInput(BaseInputSystem* source) {
    // Dropping the old subscription first keeps the previous source from throwing the knife as
    // well.
    inputSubscription.Clear();
    input = source;
    if (source) inputSubscription.Subscribe(source->InputEnded, this, &KnifeController::HandleInputEnd);
}

void KnifeController::HandleInputEnd(Vector2 startInput, Vector2 endInput) {
    // The throw comes first, so InputReceived listeners run after the knife was asked to launch.
    // They are told even when there is no knife or it refuses the throw.
    TrowKnife(endInput - startInput);
    InputReceived.Raise(endInput - startInput);
}

void KnifeController::TrowKnife(Vector2 d) {
    Knife* current = knife.get();
    if (!current || !current->rigidbody) return;
    // Multiplying by mass keeps the speed a swipe asks for independent of the knife's weight. With
    // mass 2, a swipe of (3, 4) has length 5; if the curve gives 5 there, the direction (0.6, 0.8)
    // becomes a force of (6, 8, 0). Without a curve the force is zero.
    const float f = forceCurve ? forceCurve->Evaluate(d.magnitude()) : 0.0f;
    const float m = current->rigidbody->mass();
    // The correction acts before normalizing, so unequal factors would turn the throw but leave
    // its strength alone.
    const Vector2 dir = Vector2(d.x * THROW_CORRECTION.x, d.y * THROW_CORRECTION.y).normalized();
    current->Throw(Vector3(f * m * dir.x, f * m * dir.y, 0.0f), Vector3::forward());
}

void KnifeController::SetKnife(Knife* newKnife) {
    // Clearing first also keeps a knife set twice from being heard twice. The field is assigned
    // before KnifeChanged, so a listener calling GetKnife gets the new knife.
    knifeSubscriptions.Clear();
    SubscribeKnife(newKnife);
    knife = newKnife;
    KnifeChanged.Raise(newKnife);
}

void KnifeController::PlaceKnife(TransformPointDataPtr transformPointData) {
    if (Knife* current = knife.get()) current->PlaceTo(std::move(transformPointData));
}

void KnifeController::SubscribeKnife(Knife* k) {
    if (!k) return;
    auto& subscriptions = knifeSubscriptions;
    subscriptions.Subscribe(k->ReactedToCollision, this, &KnifeController::HandleKnifeCollisionReaction);
    subscriptions.Subscribe(k->Throwed, this, &KnifeController::HandleKnifeThrow);
    subscriptions.Subscribe(k->TriggerEntered, this, &KnifeController::HandleTriggerEnter);
    subscriptions.Subscribe(k->TriggerExited, this, &KnifeController::HandleTriggerExit);
    subscriptions.Subscribe(k->Placed, this, &KnifeController::HandleKnifePlace);
    subscriptions.Subscribe(k->Damaged, this, &KnifeController::HandleKnifeDamage);
    subscriptions.Subscribe(k->Dodged, this, &KnifeController::HandleKnifeDodge);
    subscriptions.Subscribe(k->Collided, this, &KnifeController::HandleKnifeCollision);
    subscriptions.Subscribe(k->OtherObjectDamaged, this, &KnifeController::HandleKnifeDamageOtherObject);
}

void KnifeController::HandleKnifeCollisionReaction(const CollisionInfo& info) {
    KnifeReactedToCollision.Raise(info);
}

void KnifeController::HandleKnifeThrow(Knife* k, Vector2 force, float signedSpin, CollisionMaterial*) {
    KnifeThrowed.Raise(k, force, signedSpin);
}

void KnifeController::HandleTriggerEnter(KnifeTrigger* trigger) {
    TriggerEntered.Raise(trigger);
}

void KnifeController::HandleTriggerExit(KnifeTrigger* trigger) {
    TriggerExited.Raise(trigger);
}

void KnifeController::HandleKnifePlace(TransformPointDataPtr point) {
    KnifePlaced.Raise(std::move(point));
}

void KnifeController::HandleKnifeDamage(int damage, bool dodgable) {
    Damaged.Raise(damage, dodgable);
}

void KnifeController::HandleKnifeDodge() {
    if (const PoolableParticles* effect = dodgeEffect.get()) PoolManager::Pool(effect);
    Dodged.Raise();
}

void KnifeController::HandleKnifeCollision(const CollisionInfo& info) {
    KnifeCollided.Raise(info);
}

void KnifeController::HandleKnifeDamageOtherObject(const CollisionInfo& info, DamageData damageData) {
    // Particles need a critical hit and a set effect, but OtherObjectDamaged is raised either way.
    if (damageData.powerType == DamagePowerType::Critical)
        if (const PoolableParticles* effect = critEffect.get())
            if (PoolableParticles* shown =
                    PoolManager::Pool(effect, info.contact.point, engine::Quaternion::identity()))
                shown->transform()->SetForward(info.contact.normal);
    OtherObjectDamaged.Raise(info, damageData);
}

void KnifeController::Reflect(engine::TypeBuilder<KnifeController>& t) {
    t.Base<engine::Behaviour>()
        .Inject("input", &KnifeController::input)
        .Field("forceCurve", &KnifeController::forceCurve)
        .Field("critEffect", &KnifeController::critEffect)
        .Field("dodgeEffect", &KnifeController::dodgeEffect);
}

REFLECT_TYPE(KnifeController);
DI_SERVICE(KnifeController);
