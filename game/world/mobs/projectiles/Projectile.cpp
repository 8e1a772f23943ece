/*
 * Flies a pooled shot in a straight line until it hits something or its time runs out. OnEnable
 * clears the state of the last use, FlyTo sets course and lifetime, and FixedUpdate holds the
 * speed. Collisions either end the shot through Destroy or, for a free knife, may send it off
 * again through BatAway. The ended_ flag keeps a finished shot from acting on further contacts.
 */
#include "game/world/mobs/projectiles/Projectile.h"

#include "engine/physics/Collision.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"
#include "game/world/mobs/projectiles/ProjectileAutoAimPriroty.h"
#include "game/world/objects/IDamagable.h"

void Projectile::Awake() {
    // Remembers the power set on the object, so that Destroy can undo a change made for a single
    // shot before the object is used again.
    templatePower_ = attackPower;
}

void Projectile::OnEnable() {
    if (engine::RigidBody* body = rigidbody.get()) {
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
    repulsed = false;
    ended_ = false;
}

void Projectile::FlyTo(engine::Vector3 pos) {
    const engine::Vector3 direction = (pos - transform()->position()).normalized();
    targetVelocity = direction * speed;
    if (engine::RigidBody* body = rigidbody.get()) body->SetVelocity(targetVelocity);
    // Refilled on each call, so a batted shot gets a whole new lifetime.
    lifeTimer = lifetime;
    // A destination equal to the current position gives a zero direction, which cannot orient the
    // object.
    if (direction.sqrMagnitude() > 0.0f) transform()->SetRight(direction);
}

void Projectile::FixedUpdate() {
    if (speed <= 0.0f) return;
    // Written again each physics step so that collisions and forces do not bend or slow the
    // flight.
    if (engine::RigidBody* body = rigidbody.get()) body->SetVelocity(targetVelocity);
}

void Projectile::Update() {
    // Tested before the subtraction, so a timer that runs out in this frame ends the shot in the
    // next.
    if (lifeTimer <= 0.0f) Destroy();
    lifeTimer -= engine::Time::deltaTime;
}

void Projectile::Destroy() {
    // Two contacts of one step both end the shot: only the first counts.
    if (ended_) return;
    ended_ = true;
    attackPower = templatePower_;
    // Listeners of OnDestroy run after this, when the power is already restored and the shot has
    // been handed back.
    ReturnToPool();
    OnDestroy.Invoke();
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    if (ended_) return;
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (Knife* knife = other->GetComponent<Knife>()) {
        HitKnife(*knife, collision);
        return;
    }
    // The search starts at the collider actually touched and climbs, so a child part can pass
    // damage to an owner above it. The shot ends even when nothing there takes damage.
    engine::GameObject* touched = collision.collider ? collision.collider->gameObject() : other;
    if (IDamagable* damagable = touched->GetComponentInParent<IDamagable>())
        damagable->ApplyDamage(DamageData(attackPower, DamagePowerType::Normal, false, engine::Vector3::zero()));
    Destroy();
}

void Projectile::HitKnife(Knife& knife, const engine::Collision& collision) {
    // A stuck knife, or a shot that cannot be repulsed, means damage. Otherwise a free knife takes
    // none: it bats the shot away once, and a second touch, or a failed knife, just ends it.
    if (knife.IsStucked() || !repulsable) {
        knife.ApplyDamage(attackPower, true);
        Destroy();
    } else if (repulsed || knife.IsFailed()) {
        Destroy();
    } else {
        BatAway(knife, collision);
    }
}

void Projectile::BatAway(Knife& knife, const engine::Collision& collision) {
    engine::Vector3 point = transform()->position();
    engine::Vector3 normal = engine::Vector3::zero();
    if (collision.contactCount() > 0) {
        point = collision.GetContact(0).point;
        normal = collision.GetContact(0).normal;
    }
    engine::GameObject* target =
        ProjectileAutoAimPriroty::GetAimTargetObject(point, normal, autoAimMaxSearchDistance, autoAimThresh);
    // With no aim target, one unit along the contact normal is enough, because FlyTo uses only the
    // direction.
    const engine::Vector3 destination = target ? target->transform()->position() : point + normal;
    if (engine::RigidBody* knifeBody = knife.rigidbody.get()) {
        const engine::Vector3 v = knifeBody->velocity();
        // Only the sideways speed is scaled: (10, 4) with a multiplier of -0.5 becomes (-5, 4),
        // and z is held at zero.
        knifeBody->SetVelocity({v.x * collisionVelocityMultiplier, v.y, 0.0f});
    }
    FlyTo(destination);
    repulsed = true;
}

void Projectile::Reflect(engine::TypeBuilder<Projectile>& t) {
    t.Base<ProjectileBase>()
        .Field("attackPower", &Projectile::attackPower)
        .Field("repulsable", &Projectile::repulsable)
        .Field("collisionVelocityMultiplier", &Projectile::collisionVelocityMultiplier)
        .Field("speed", &Projectile::speed)
        .Field("autoAimMaxSearchDistance", &Projectile::autoAimMaxSearchDistance)
        .Field("autoAimThresh", &Projectile::autoAimThresh)
        .Field("lifetime", &Projectile::lifetime)
        .Field("rigidbody", &Projectile::rigidbody)
        .Field("OnDestroy", &Projectile::OnDestroy)
        .Method("Destroy", &Projectile::Destroy);
}

REFLECT_TYPE(Projectile);
