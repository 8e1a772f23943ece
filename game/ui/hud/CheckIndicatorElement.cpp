/*
 * Switches a tick object on or off and then either plays the mark's tween or resets it. The tick
 * object's own active flag is the checked state that IsChecked reads.
 */
#include "game/ui/hud/CheckIndicatorElement.h"

void CheckIndicatorElement::SetChecked(bool checked, bool animate) {
    if (checkItem) checkItem->SetActive(checked);
    UITweenAnimation* animation = tween.get();
    if (!animation) return;
    if (animate)
        animation->Play();
    else
        animation->ResetTween();
}

void CheckIndicatorElement::Reflect(engine::TypeBuilder<CheckIndicatorElement>& t) {
    t.Base<PoolableBehaviour>()
        .Field("checkItem", &CheckIndicatorElement::checkItem)
        .Field("tween", &CheckIndicatorElement::tween);
}

REFLECT_TYPE(CheckIndicatorElement);
