/*
 * Moves a saw up and down on a rope until it is killed. Awake starts MoveRoutine, which changes
 * the rope's length between minLength and maxLength for as long as the saw lives, while Update
 * spins the blade on its own. The killing hit tears the rope in OnDamage, and OnDie swaps the
 * movement for DeathRoutine, which switches the object off after a delay.
 */
#include "game/world/objects/traps/SuspendedSaw.h"

#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/audio/SoundIds.h"
#include "game/core/CurveUtils.h"
#include "game/world/damage/DamagableCollisionObject.h"
#include "game/world/objects/ropes/DynamicRope.h"
#include "game/world/objects/ropes/RopeSwingObject.h"

void SuspendedSaw::Awake() {
    // Read before MoveRoutine starts, because that routine overwrites the rope's limit and later
    // restores this value.
    if (DynamicRope* r = rope.get()) defaultAngleLimit = r->AngleLimit();
    StartRoutine(MoveRoutine());
    // A random phase, so that saws side by side do not spin in step.
    if (engine::Transform* blade = rotationRoot.get()) blade->Rotate(rotatinonSpeed * engine::Random::value());
    // Points the damageable child parts, inactive ones included, at this saw as the object that
    // takes their damage.
    for (DamagableCollisionObject* part : gameObject()->GetComponentsInChildren<DamagableCollisionObject>(true))
        part->damagableObject = this;
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::SUSPENDEDSAW_IDLE, gameObject());
}

void SuspendedSaw::Update() {
    if (!IsAlive()) return;
    if (engine::Transform* blade = rotationRoot.get()) blade->Rotate(rotatinonSpeed * engine::Time::deltaTime);
}

engine::Routine SuspendedSaw::MoveRoutine() {
    co_await engine::WaitForSeconds(startDelay);
    DynamicRope* r = rope.get();
    if (!r) co_return;
    const float now = r->Length();
    // Heads for the farther end first. With limits 2 and 6 and a length of 3, the distances are 1
    // and 3, so it goes to 6; on a tie it goes to minLength.
    float target = std::fabs(minLength - now) < std::fabs(maxLength - now) ? maxLength : minLength;
    while (true) {
        // Every leg starts from where the rope is, with no progress carried over.
        const float start = r->Length();
        float progress = 0.0f;
        // The angle limit is 0 during a leg and returns to the rope's own value for the pause at
        // its end.
        SetAngleLimit(0.0f);
        while (progress <= 1.0f) {
            // moveSpeed is a share of a leg per second, not a distance: 0.5 takes about two
            // seconds however far the ends are apart.
            progress += engine::Time::deltaTime * moveSpeed;
            r->SetLength(engine::Mathf::LerpUnclamped(start, target, CurveUtils::EaseInOutZeroOne(progress)));
            co_await engine::NextFrame();
        }
        SetAngleLimit(defaultAngleLimit);
        // The exact comparison of floats works because target is always a plain copy of one of the
        // two limits.
        target = target == minLength ? maxLength : minLength;
        co_await engine::WaitForSeconds(changeDirectionDelay);
    }
}

void SuspendedSaw::SetAngleLimit(float limit) {
    if (DynamicRope* r = rope.get()) r->SetAngleLimit(limit);
}

void SuspendedSaw::OnDamage(DamageData damage) {
    // Only a hit that leaves the saw dead tears the rope; other hits go straight to the base
    // class.
    if (!IsAlive()) {
        // A hit that says nowhere (a blast, a kill) tears the rope at the saw.
        const engine::Vector3 at = damage.position == engine::Vector3::zero() ? transform()->position() : damage.position;
        if (DynamicRope* r = rope.get()) r->Tear(at);
    }
    DamagableObject::OnDamage(damage);
}

void SuspendedSaw::OnDie() {
    // Ends the endless MoveRoutine, which would otherwise keep changing the length of the torn
    // rope. It must come before DeathRoutine is started, or that routine would be stopped as well.
    StopAllRoutines();
    if (RopeSwingObject* swing = swingObject.get()) swing->Disconnect();
    DamagableObject::OnDie();
    StartRoutine(DeathRoutine());
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::SUSPENDEDSAW_DEATH, gameObject());
}

engine::Routine SuspendedSaw::DeathRoutine() {
    co_await engine::WaitForSeconds(destructionDelay);
    // Raised while the object is still active, so listeners can use it before it is switched off.
    Destructed.Invoke();
    gameObject()->SetActive(false);
}

void SuspendedSaw::Reflect(engine::TypeBuilder<SuspendedSaw>& t) {
    t.Base<DamagableObject>()
        .Interface<IAttackData>()
        .Field("attackPower", &SuspendedSaw::attackPower)
        .Field("minLength", &SuspendedSaw::minLength)
        .Field("maxLength", &SuspendedSaw::maxLength)
        .Field("moveSpeed", &SuspendedSaw::moveSpeed)
        .Field("rotatinonSpeed", &SuspendedSaw::rotatinonSpeed)
        .Field("startDelay", &SuspendedSaw::startDelay)
        .Field("changeDirectionDelay", &SuspendedSaw::changeDirectionDelay)
        .Field("rotationRoot", &SuspendedSaw::rotationRoot)
        .Field("rope", &SuspendedSaw::rope)
        .Field("swingObject", &SuspendedSaw::swingObject)
        .Field("destructionDelay", &SuspendedSaw::destructionDelay)
        .Field("Destructed", &SuspendedSaw::Destructed);
}

REFLECT_TYPE(SuspendedSaw);
