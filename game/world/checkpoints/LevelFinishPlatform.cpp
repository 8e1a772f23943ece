/*
 * Starts the finish celebration when a knife sticks in the right place. OnEnable subscribes to the
 * collision object, HandleCollision filters the contacts, and Activate sets off the animation,
 * effect and sounds. Reflection exposes Activate as well, so it can also be called by name without
 * a contact.
 */
#include "game/world/checkpoints/LevelFinishPlatform.h"

#include "engine/audio/AudioEngine.h"
#include "game/audio/SoundIds.h"

REFLECT_TYPE(LevelFinishPlatform);

void LevelFinishPlatform::Reflect(engine::TypeBuilder<LevelFinishPlatform>& t) {
    t.Base<engine::Behaviour>()
        .Field("collisionObject", &LevelFinishPlatform::collisionObject)
        .Field("stuckArea", &LevelFinishPlatform::stuckArea)
        .Field("animator", &LevelFinishPlatform::animator)
        .Field("activationEffect", &LevelFinishPlatform::activationEffect)
        .Method("Activate", &LevelFinishPlatform::Activate);
}

// Heard while enabled, so enabling again does not celebrate twice per contact.
void LevelFinishPlatform::OnEnable() {
    if (collisionObject)
        SubscribeWhileEnabled(collisionObject->Collided, &LevelFinishPlatform::HandleCollision);
}

void LevelFinishPlatform::HandleCollision(const CollisionInfo& info) {
    // Without a stuckArea no contact can activate the platform.
    if (!info.isStucked || !stuckArea) return;
    const engine::Vector3& point = info.contact.point;
    // Only x and y are tested, so the contact's depth along z does not matter.
    if (stuckArea->Contains(engine::Vector2(point.x, point.y))) Activate();
}

// Keeps no record of earlier runs, so every call repeats the whole celebration. The animator and
// effect are optional; the sounds are posted regardless.
void LevelFinishPlatform::Activate() {
    if (animator) animator->SetTrigger(ANIMATOR_ACTIVATE_TRIGGER);
    if (activationEffect) activationEffect->Play(true);
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::FINISHPLATFORM_ACTIVATE, gameObject());
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::CONFETTI_LOOP, gameObject());
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::CONFETTI_BOOM, gameObject());
}
