/*
 * Awake records the root's rest angles, and a run poses the root at those angles plus
 * distortionAngle scaled by the curve, sampled in seconds.
 */
#include "game/ui/tweens/OnceRotationTween.h"

#include "engine/runtime/Time.h"

void OnceRotationTween::Awake() {
    // The base goes first: it fills in an unset tweenRoot, which the next line dereferences.
    TransformTweenBase::Awake();
    initAngles = tweenRoot->localEulerAngles();
}

void OnceRotationTween::PlayInternal() {
    StartRoutine(Run());
}

engine::Routine OnceRotationTween::Run() {
    // Without a curve the length is 0, so the run applies the rest angles and completes without
    // waiting a frame.
    const float length = animationCurve ? animationCurve->Value.LastKeyTime() : 0.0f;
    auto at = [this](float time) { return animationCurve ? animationCurve->Evaluate(time) : 0.0f; };
    Apply(at(0.0f));
    for (float elapsed = 0.0f; elapsed < length;) {
        Apply(at(elapsed));
        elapsed += engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
    // The loop ends once elapsed reaches length, so the last key's value is applied here.
    Apply(at(length));
    Complete();
}

void OnceRotationTween::Apply(float c) {
    if (tweenRoot) tweenRoot->SetLocalEulerAngles(initAngles + distortionAngle * c);
}

void OnceRotationTween::Reflect(engine::TypeBuilder<OnceRotationTween>& t) {
    t.Base<TransformTweenBase>()
        .Field("distortionAngle", &OnceRotationTween::distortionAngle)
        .Field("animationCurve", &OnceRotationTween::animationCurve);
}

REFLECT_TYPE(OnceRotationTween);
