#include "game/ui/tweens/ScaleTween.h"

#include "engine/runtime/Time.h"
#include "game/core/CoroutinesManager.h"

void ScaleTween::PlayInternal() {
    // The component's own routines: the runs are not among them.
    StopAllRoutines();
    CoroutinesManager::Run(Run(), this);
}

engine::Routine ScaleTween::Run() {
    const float length = scaleCurve.LastKeyTime();
    // A curve that ends at 0 completes at once.
    const float speed = length > 0.0f ? 1.0f / length : 0.0f;
    float q = length > 0.0f ? 0.0f : 1.0f;
    while (IsPlaying() && q < 1.0f) {
        const float c = scaleCurve.Evaluate(q);
        if (tweenRoot) tweenRoot->SetLocalScale({c, c, c});
        q += engine::Time::deltaTime * speed;
        co_await engine::NextFrame();
    }
    if (q < 1.0f) co_return;  // stopped
    TryResolvePlayPromise();
    Stop();
}

void ScaleTween::Reflect(engine::TypeBuilder<ScaleTween>& t) {
    t.Base<TransformTweenBase>().Field("scaleCurve", &ScaleTween::scaleCurve);
}

REFLECT_TYPE(ScaleTween);
