/*
 * Falls back to the component's own transform when tweenRoot is unset; an heir overriding Awake
 * must call this one to keep that.
 */
#include "game/ui/tweens/TransformTweenBase.h"

void TransformTweenBase::Reset() {
    if (!tweenRoot) tweenRoot = transform();
}

void TransformTweenBase::Awake() {
    Reset();
}

void TransformTweenBase::Reflect(engine::TypeBuilder<TransformTweenBase>& t) {
    t.Base<TweenAnimationBase>().Field("tweenRoot", &TransformTweenBase::tweenRoot);
}

REFLECT_TYPE(TransformTweenBase);
