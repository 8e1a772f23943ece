/*
 * Cycles a mob through hiding, showing and firing, with a detour while a knife is in place. One
 * stateTimer serves the timed states, and UpdateAI counts it down. The steps in and out of cover
 * wait for animation events instead: UpdateAI only sets the animator's flag, and
 * ShowAnimationEvent or HideAnimationEvent makes the change of state. Knife events set their
 * states directly.
 */
#include "game/world/mobs/modules/ShelderAiModule.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/world/mobs/BaseMob.h"
#include "game/world/triggers/PlaceTransformNotificationReciever.h"
#include "game/world/triggers/VisibilityNotifier.h"

void ShelderAiModule::Init(BaseMob* mob) {
    ownerMob = mob;
    // Checked before any subscription, because UpdateAI and the lines below use these references
    // without testing them again.
    if (const char* missing = MissingReference()) {
        engine::Log::Error(std::string("ShelderAiModule have no ") + missing +
                           "! This component will be disabled now.");
        SetEnabled(false);
        return;
    }
    brainKnifePlaceNotificationReciever->Placed.Subscribe(this, &ShelderAiModule::HanleKnifePlace);
    brainKnifePlaceNotificationReciever->Removed.Subscribe(this, &ShelderAiModule::HanleKnifeRemove);
    mob->Died.Subscribe(this, &ShelderAiModule::MobOnDied);
    // Makes sure the damage object starts switched off, whatever the scene had set. stateTimer is
    // still zero here, so the first show comes without an idle wait.
    StopAttack();
}

// Tests in a fixed order and names only the first gap, so several unset references come to light
// one at a time.
const char* ShelderAiModule::MissingReference() const {
    if (!damageObject) return "damageObject";
    if (!animator) return "animator";
    if (!brainKnifePlaceNotificationReciever) return "brainKnifePlaceNotificationReciever";
    if (!visibilityNotifier) return "visibilityNotifier";
    return nullptr;
}

void ShelderAiModule::UpdateAI() {
    const float dt = engine::Time::deltaTime;
    switch (aiState) {
        case AiState::Idle:
            stateTimer -= dt;
            // Asked again each frame until the show animation's end answers.
            if (stateTimer <= 0.0f) PlayShowAnimation();
            break;
        case AiState::Showed:
            if (!visibilityNotifier->IsVisible()) {
                // With showTime 2, a mob seen for 1.5 seconds and then lost from view starts again
                // from the full 2.
                stateTimer = showTime;  // the count needs showTime on screen without a break
                break;
            }
            stateTimer -= dt;
            if (stateTimer <= 0.0f) {
                StartAttack();
                aiState = AiState::Fire;
                stateTimer = fireTime;
            }
            break;
        case AiState::Fire:
            // Once the time is up the state stays Fire, and both calls below repeat each frame
            // until HideAnimationEvent moves it to Idle.
            stateTimer -= dt;
            if (stateTimer <= 0.0f) {
                StopAttack();
                PlayHideAnimation();
            }
            break;
        // HanleKnifePlace only changes the state, so this is where a running attack is switched
        // off. Repeating it each frame also undoes a StartAttack called from elsewhere.
        case AiState::DisabledByKnife: StopAttack(); break;
        case AiState::KnifeRemoveCooldown:
            stateTimer -= dt;
            if (stateTimer <= 0.0f) {
                // Skips the show animation, since the knife's removal leads back to the shown
                // state, but a full showTime must pass before firing.
                aiState = AiState::Showed;
                stateTimer = showTime;
            }
            break;
    }
}

// Entering a state refills its timer, even when it is already the current one. DisabledByKnife has
// no timer and lasts until another event changes it.
void ShelderAiModule::SetAiState(AiState newAiState) {
    aiState = newAiState;
    switch (newAiState) {
        case AiState::Idle: stateTimer = idleTime; break;
        case AiState::Showed: stateTimer = showTime; break;
        case AiState::Fire: stateTimer = fireTime; break;
        case AiState::KnifeRemoveCooldown: stateTimer = knifeUnstuckCooldownTime; break;
        case AiState::DisabledByKnife: break;
    }
}

void ShelderAiModule::StartAttack() {
    // The null test matters because this method is also registered by name and can be called
    // without Init having passed its checks.
    if (damageObject) damageObject->SetActive(true);
}

void ShelderAiModule::StopAttack() {
    if (damageObject) damageObject->SetActive(false);
}

void ShelderAiModule::PlayShowAnimation() {
    if (animator) animator->SetBool(SHOW_ANIMATOR_BOOL, true);
}

void ShelderAiModule::PlayHideAnimation() {
    // Lowers the flag only; the state does not change until the animation reports its end.
    if (animator) animator->SetBool(SHOW_ANIMATOR_BOOL, false);
}

void ShelderAiModule::ShowAnimationEvent() {
    SetAiState(AiState::Showed);
}

void ShelderAiModule::HideAnimationEvent() {
    SetAiState(AiState::Idle);
}

void ShelderAiModule::HanleKnifePlace(Knife*) {
    SetAiState(AiState::DisabledByKnife);
}

void ShelderAiModule::HanleKnifeRemove(Knife*) {
    SetAiState(AiState::KnifeRemoveCooldown);
}

void ShelderAiModule::MobOnDied(DamagableObject*) {
    // Switches the damage object off at once, so a mob killed while firing does not leave it
    // active.
    StopAttack();
}

void ShelderAiModule::Reflect(engine::TypeBuilder<ShelderAiModule>& t) {
    t.Base<MobAIModuleBase>()
        .Field("idleTime", &ShelderAiModule::idleTime)
        .Field("showTime", &ShelderAiModule::showTime)
        .Field("fireTime", &ShelderAiModule::fireTime)
        .Field("knifeUnstuckCooldownTime", &ShelderAiModule::knifeUnstuckCooldownTime)
        .Field("damageObject", &ShelderAiModule::damageObject)
        .Field("animator", &ShelderAiModule::animator)
        .Field("brainKnifePlaceNotificationReciever", &ShelderAiModule::brainKnifePlaceNotificationReciever)
        .Field("visibilityNotifier", &ShelderAiModule::visibilityNotifier)
        .Method("ShowAnimationEvent", &ShelderAiModule::ShowAnimationEvent)
        .Method("HideAnimationEvent", &ShelderAiModule::HideAnimationEvent)
        .Method("StartAttack", &ShelderAiModule::StartAttack)
        .Method("StopAttack", &ShelderAiModule::StopAttack);
}

REFLECT_TYPE(ShelderAiModule);
