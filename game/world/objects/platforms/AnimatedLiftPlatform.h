#pragma once
// A lift raised by its animation while a knife is stuck in it; it goes down `cooldown`
// seconds after the knife leaves, unless a knife sticks again meanwhile.
#include "engine/render/Animator.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

class Knife;
class PlaceTransformNotificationReciever;

class AnimatedLiftPlatform : public engine::Behaviour {
public:
    static constexpr int LIFT_UP_ANIMATOR_BOOL = engine::Animator::StringToHash("Up");

    float cooldown = 0.0f;  // seconds before the lift goes down
    engine::Ref<engine::Animator> animator;
    engine::Ref<PlaceTransformNotificationReciever> placeTransformNotificationReciever;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<AnimatedLiftPlatform>& t);

private:
    void HandlePlace(Knife* knife);
    void HandleRemove(Knife* knife);
    engine::Routine LiftDownDelayRoutine();
    void SetUp(bool up);
};
