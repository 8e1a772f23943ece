/*
 * Runs a one-way sequence from touch to destruction. A collision leads to Close, CloseRoutine
 * waits and starts the animation, and that animation's event must call CloseAnimationEvent to arm
 * the trigger and start DestructionRoutine. If the event never comes, the trap stays unarmed and
 * does not burst. closing guards the time before the jaws meet, isCharged the time after.
 */
#include "game/world/objects/traps/JawTrap.h"

#include "engine/audio/AudioEngine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/audio/SoundIds.h"
#include "game/core/PoolManager.h"
#include "game/world/objects/destructibles/DestructableObjectPart.h"
#include "game/world/pickups/ResourcesSpawner.h"

int JawTrap::ANIMATOR_CLOSE_TRIGGER() {
    // The name is hashed on the first call and kept for all traps.
    static const int id = engine::Animator::StringToHash("Close");
    return id;
}

void JawTrap::Awake() {
    isCharged = true;
    if (engine::GameObject* trigger = damageTrigger.get()) trigger->SetActive(false);
}

void JawTrap::OnCollisionEnter(const engine::Collision&) {
    Close();
}

void JawTrap::Close() {
    // Only the first touch while charged counts.
    if (!isCharged || closing) return;
    closing = true;
    StartRoutine(CloseRoutine());
}

engine::Routine JawTrap::CloseRoutine() {
    float left = reactionDelay;
    while (left > 0.0f) {
        co_await engine::NextFrame();
        left -= engine::Time::deltaTime;
    }
    if (engine::RigidBody* body = rigidbody.get()) {
        // A kinematic body ignores forces, so this has to come before the push. With
        // VelocityChange jumpForce acts as a speed: 1 adds one unit per second upwards whatever
        // the mass.
        body->SetIsKinematic(false);
        body->AddForce(engine::Vector3::up() * jumpForce, engine::ForceMode::VelocityChange);
    }
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::JAWTRAP_JUMP, gameObject());
    if (engine::Animator* a = animator.get()) a->SetTrigger(ANIMATOR_CLOSE_TRIGGER());
}

void JawTrap::CloseAnimationEvent() {
    // Until this moment IsCharged still answers true, even though a touch has already set the trap
    // off.
    isCharged = false;
    // A disabled animator stops driving the pose, so the jaws stay as they are.
    if (engine::Animator* a = animator.get()) a->SetEnabled(false);
    if (engine::GameObject* trigger = damageTrigger.get()) trigger->SetActive(true);
    StartRoutine(DestructionRoutine());
}

engine::Routine JawTrap::DestructionRoutine() {
    float timer = destructionDelay + CLOSE_ANIM_DURATION;
    // The wait starts on the next frame, so the time of the frame that closed the jaws is not
    // counted. With destructionDelay 0.5 the timer is 0.6; frames of 0.25 s leave 0.35, 0.1 and
    // -0.15, and the trap bursts on the third.
    co_await engine::NextFrame();
    while (timer > 0.0f) {
        timer -= engine::Time::deltaTime;
        if (timer <= 0.0f) break;
        co_await engine::NextFrame();
    }
    const engine::Vector3 center = transform()->position();
    for (const auto& ref : parts) {
        DestructableObjectPart* part = ref.get();
        if (!part) continue;
        // Each part is activated before it is pushed, and the push spreads from the trap's own
        // position.
        part->SetActive(true, false);
        part->ApplyExplosionForce(destructionForce, center, destructionForceRaduis);
    }
    // The body may have moved away in the jump, so the effect plays where it is now; without a
    // body the trap's position serves.
    const engine::Vector3 at = rigidbody ? rigidbody->transform()->position() : center;
    if (PoolableParticles* effect = destructionEffect.get()) PoolManager::Pool(effect, at, engine::Quaternion::identity());
    if (ResourcesSpawner* spawner = resourcesSpawner.get()) spawner->Spawn(true);
    gameObject()->SetActive(false);
}

void JawTrap::Reflect(engine::TypeBuilder<JawTrap>& t) {
    t.Base<engine::Behaviour>()
        .Field("jumpForce", &JawTrap::jumpForce)
        .Field("damageTrigger", &JawTrap::damageTrigger)
        .Field("animator", &JawTrap::animator)
        .Field("rigidbody", &JawTrap::rigidbody)
        .Field("parts", &JawTrap::parts)
        .Field("destructionForce", &JawTrap::destructionForce)
        .Field("destructionForceRaduis", &JawTrap::destructionForceRaduis)
        .Field("reactionDelay", &JawTrap::reactionDelay)
        .Field("destructionDelay", &JawTrap::destructionDelay)
        .Field("destructionEffect", &JawTrap::destructionEffect)
        .Field("resourcesSpawner", &JawTrap::resourcesSpawner);
}

REFLECT_TYPE(JawTrap);
