/*
 * Runs a three-state healer. UpdateAI picks the state from the target's health and distance,
 * SetAiState carries out the change by giving a move order and starting or stopping the heal
 * routine, and the routine does the healing on its own clock. Trigger contacts only raise a flag,
 * which the next distance check uses up. Init has to find movingMob first, since the state changes
 * give it orders.
 */
#include "game/world/mobs/modules/MobHealingAIModule.h"

#include "engine/audio/AudioEngine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/audio/SoundIds.h"
#include "game/core/PoolManager.h"
#include "game/core/PoolableParticles.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/mobs/BaseMob.h"
#include "game/world/mobs/body/MovingMob.h"

bool MobHealingAIModule::IsHealing() const {
    return engine::RoutineScheduler::Main().IsRunning(healRoutine);
}

void MobHealingAIModule::Init(BaseMob* mob) {
    MobMoveAIModuleBase::Init(mob);
    if (!movingMob) return;
    initialPos = transform()->position();
    // Ordered directly because aiState already starts as Idle, and SetAiState ignores a change to
    // the current state.
    movingMob->MoveTo(initialPos);
    SetAiState(AiState::Idle);
    auto* sphere = gameObject()->GetComponent<engine::SphereCollider>();
    if (!sphere) sphere = gameObject()->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(healDistance);
    mob->Died.Subscribe(this, &MobHealingAIModule::HandleMobDestruct);
}

void MobHealingAIModule::UpdateAI() {
    const DamagableObject* target = objectToHeal.get();
    if (!target || !target->IsAlive() || target->Health() >= target->MaxHealth()) {
        SetAiState(AiState::Idle);
        return;
    }
    const float distance = (target->transform()->position() - transform()->position()).magnitude();
    // The extra reach stops flicker at the edge: with healDistance 5, healing starts at 5 units
    // and goes on until the distance passes 6.
    const float reach = healDistance + (aiState == AiState::Heal ? HEAL_DISTANCE_THRESH : 0.0f);
    if (healTriggerActive || distance <= reach) {
        SetAiState(AiState::Heal);
        // Cleared after one use; OnTriggerStay must raise it again for contact to keep counting.
        healTriggerActive = false;
    } else {
        SetAiState(AiState::MoveToTarget);
    }
}

void MobHealingAIModule::SetAiState(AiState newAiState) {
    // Acts on real changes only, otherwise every UpdateAI in Heal would restart the routine and
    // heal at once.
    if (newAiState == aiState) return;
    aiState = newAiState;
    switch (newAiState) {
        case AiState::Heal:
            movingMob->MoveTo(transform()->position());  // halts where it is
            StartHeal();
            break;
        case AiState::MoveToTarget: {
            StopHeal();
            engine::AudioEngine::PostEvent(SoundIds::EVENTS::DRONEHEALER_MOVE, gameObject());
            const engine::Vector3 target = objectToHeal->transform()->position();
            const engine::Vector3 side = (transform()->position() - target).normalized();
            // Aims for the near edge of the heal range, not the target itself: healer at x 0,
            // target at x 10 and healDistance 3 give a destination of x 7.
            movingMob->MoveTo(target + side * healDistance);
            break;
        }
        case AiState::Idle:
            StopHeal();
            movingMob->MoveTo(initialPos);
            break;
    }
}

void MobHealingAIModule::StartHeal() {
    // Ends any earlier routine first, so that two never heal side by side.
    StopHeal();
    healRoutine = StartRoutine(HealRoutine());
}

void MobHealingAIModule::StopHeal() {
    if (healRoutine) StopRoutine(healRoutine);
    healRoutine = {};
}

void MobHealingAIModule::HandleMobDestruct(DamagableObject*) {
    StopHeal();
}

void MobHealingAIModule::OnTriggerStay(engine::Collider* other) {
    if (objectToHeal && other && other->gameObject() == objectToHeal->gameObject()) healTriggerActive = true;
}

engine::Routine MobHealingAIModule::HealRoutine() {
    // The reference is read again after each cool-down, so the loop ends by itself once the target
    // is gone. Full health is not checked here; UpdateAI stops the routine by leaving Heal.
    while (DamagableObject* target = objectToHeal.get()) {
        target->Heal(healValue);
        lastHealTime = engine::Time::time;
        // The effect appears one unit from the healer towards the target and is then parented to
        // the healer, so it moves along with it.
        const engine::Vector3 position = transform()->position();
        const engine::Vector3 towards = (target->transform()->position() - position).normalized();
        if (const PoolableParticles* effect = healEffectPrefab.get())
            if (PoolableParticles* shown = PoolManager::Pool(effect, position + towards, engine::Quaternion::identity()))
                shown->transform()->SetParent(transform(), true);
        while (engine::Time::time - lastHealTime < healCooldown) co_await engine::NextFrame();
    }
}

void MobHealingAIModule::Reflect(engine::TypeBuilder<MobHealingAIModule>& t) {
    t.Base<MobMoveAIModuleBase>()
        .Field("objectToHeal", &MobHealingAIModule::objectToHeal)
        .Field("healDistance", &MobHealingAIModule::healDistance)
        .Field("healValue", &MobHealingAIModule::healValue)
        .Field("healCooldown", &MobHealingAIModule::healCooldown)
        .Field("healEffectPrefab", &MobHealingAIModule::healEffectPrefab);
}

REFLECT_TYPE(MobHealingAIModule);
