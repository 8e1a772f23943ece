#pragma once
// A tween that moves a transform: its own unless another is set.
#include "engine/core/Object.h"
#include "engine/runtime/Transform.h"
#include "game/ui/tweens/TweenAnimationBase.h"

class TransformTweenBase : public TweenAnimationBase {
public:
    engine::Ref<engine::Transform> tweenRoot;

    // What the editor fills in when the component is added: its own transform when unset.
    void Reset();
    void Awake() override;

    static void Reflect(engine::TypeBuilder<TransformTweenBase>& t);
};
