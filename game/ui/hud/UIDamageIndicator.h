#pragma once
// The screen flash when the knife loses a life.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "game/ui/tweens/UITweenAnimation.h"

class UIDamageIndicator : public engine::Behaviour {
public:
    engine::Ref<UITweenAnimation> tween;

    // Refused while a flash that cannot be interrupted plays.
    void PlayEffect();

    static void Reflect(engine::TypeBuilder<UIDamageIndicator>& t);
};
