#pragma once
// A mob that hides behind cover and shows itself to attack: rests hidden, plays its show
// animation, waits showTime on screen without a break, switches its damage object on for
// fireTime, then hides. A knife in its brain keeps the attack off; once the knife has gone it
// waits a cool-down and goes straight back to the shown state.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "game/world/mobs/ai/MobAIModuleBase.h"

class DamagableObject;
class Knife;
class PlaceTransformNotificationReciever;
class VisibilityNotifier;
namespace engine {
class GameObject;
}

class ShelderAiModule : public MobAIModuleBase {
public:
    enum class AiState : uint8_t { Idle = 0, Showed = 1, Fire = 2, DisabledByKnife = 3, KnifeRemoveCooldown = 4 };

    static inline const int SHOW_ANIMATOR_BOOL = engine::Animator::StringToHash("Show");

    float idleTime = 0.0f;
    float showTime = 0.0f;
    float fireTime = 0.0f;
    float knifeUnstuckCooldownTime = 0.0f;
    engine::Ref<engine::GameObject> damageObject;
    engine::Ref<engine::Animator> animator;
    engine::Ref<PlaceTransformNotificationReciever> brainKnifePlaceNotificationReciever;
    engine::Ref<VisibilityNotifier> visibilityNotifier;

    AiState State() const { return aiState; }
    float StateTimer() const { return stateTimer; }

    // Without any of its four references, logs which and switches itself off.
    void Init(BaseMob* mob) override;
    void UpdateAI() override;
    void SetAiState(AiState newAiState);

    void StartAttack();
    void StopAttack();
    void PlayShowAnimation();
    void PlayHideAnimation();
    // Called by the ends of the show and hide animations.
    void ShowAnimationEvent();
    void HideAnimationEvent();

    void HanleKnifePlace(Knife* knife);
    void HanleKnifeRemove(Knife* knife);
    void MobOnDied(DamagableObject* obj);

    static void Reflect(engine::TypeBuilder<ShelderAiModule>& t);

private:
    // The name of the first reference left unset, or none.
    const char* MissingReference() const;

    float stateTimer = 0.0f;
    AiState aiState = AiState::Idle;
    engine::Ref<BaseMob> ownerMob;
};
