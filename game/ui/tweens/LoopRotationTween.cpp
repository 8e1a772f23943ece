/*
 * Adds rotationSpeed times the frame's step to the root's local Euler angles while playing.
 */
#include "game/ui/tweens/LoopRotationTween.h"

#include "engine/runtime/Time.h"

void LoopRotationTween::SetTimeOffset(float t) {
    // Replaces the current angles instead of adding to them: 90 degrees per second with t = 0.5
    // gives 45, whatever the angle was.
    if (tweenRoot) tweenRoot->SetLocalEulerAngles(rotationSpeed * t);
}

void LoopRotationTween::Update() {
    if (!IsPlaying() || !tweenRoot) return;
    const float step = useUnscaledTime ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime;
    tweenRoot->SetLocalEulerAngles(tweenRoot->localEulerAngles() + rotationSpeed * step);
}

void LoopRotationTween::Reflect(engine::TypeBuilder<LoopRotationTween>& t) {
    t.Base<TransformTweenBase>()
        .Field("rotationSpeed", &LoopRotationTween::rotationSpeed)
        .Field("useUnscaledTime", &LoopRotationTween::useUnscaledTime);
}

REFLECT_TYPE(LoopRotationTween);
