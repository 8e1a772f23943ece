#pragma once
// One pooled check mark of a row: a tick that is shown when checked, with a tween.
#include "engine/core/Object.h"
#include "engine/runtime/GameObject.h"
#include "game/core/PoolableBehaviour.h"
#include "game/ui/tweens/UITweenAnimation.h"

class CheckIndicatorElement : public PoolableBehaviour {
public:
    engine::Ref<engine::GameObject> checkItem;
    engine::Ref<UITweenAnimation> tween;

    bool IsChecked() const { return checkItem && checkItem->activeSelf(); }
    // With animate the tween plays, else it rests.
    void SetChecked(bool checked, bool animate);

    static void Reflect(engine::TypeBuilder<CheckIndicatorElement>& t);
};
