/*
 * Plays the assigned tween on request and does nothing when none is assigned.
 */
#include "game/ui/hud/UIDamageIndicator.h"

void UIDamageIndicator::PlayEffect() {
    if (UITweenAnimation* flash = tween.get()) flash->Play();
}

void UIDamageIndicator::Reflect(engine::TypeBuilder<UIDamageIndicator>& t) {
    t.Base<engine::Behaviour>().Field("tween", &UIDamageIndicator::tween);
}

REFLECT_TYPE(UIDamageIndicator);
