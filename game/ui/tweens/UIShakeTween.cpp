/*
 * PlayInternal records the resting pose and starts Run, which each frame writes that pose plus an
 * offset and a z turn computed afresh, so errors do not add up. When the curve's time is over or
 * IsPlaying turns false, Run resolves the promise, puts the pose back and clears the playing flag.
 */
#include "game/ui/tweens/UIShakeTween.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"

engine::RectTransform* UIShakeTween::Rect() {
    // Null when the transform is not a RectTransform: the position is then left alone and only the
    // turn is played.
    if (!rect) rect = dynamic_cast<engine::RectTransform*>(transform());
    return rect.get();
}

void UIShakeTween::PlayInternal() {
    // Taken once, because a replay during a shake would otherwise record a displaced pose as the
    // resting one.
    if (!isInitialized) {
        if (engine::RectTransform* r = Rect()) initPos = {r->anchoredPosition().x, r->anchoredPosition().y, 0.0f};
        initAngles = transform()->localEulerAngles();
        isInitialized = true;
    }
    StopAllRoutines();
    StartRoutine(Run());
}

engine::Routine UIShakeTween::Run() {
    const float length = shakeCurve.LastKeyTime();
    const float phase = randomize ? static_cast<float>(engine::Random::Range(0, 10)) : 0.0f;
    for (float p = 0.0f; IsPlaying() && p < length;) {
        // The waves follow the absolute clock, while p only places the envelope: an offsetSpeed of
        // 10 is 10 radians a second, about 1.6 swings.
        const float u = static_cast<float>(engine::Time::realtimeSinceStartup);
        const float e = shakeCurve.Evaluate(p);
        if (engine::RectTransform* r = Rect())
            r->SetAnchoredPosition({initPos.x + e * offsetAmplitude.x * std::cos(phase + u * offsetSpeed),
                                    initPos.y + e * offsetAmplitude.y * std::sin(phase + u * offsetSpeed)});
        transform()->SetLocalEulerAngles(
            {initAngles.x, initAngles.y, initAngles.z + e * rotationAmplitude * std::sin(phase + u * rotationSpeed)});
        p += engine::Time::unscaledDeltaTime;
        co_await engine::NextFrame();
    }
    TryResolvePlayPromise();
    ResetTween();
    SetPlaying(false);
}

void UIShakeTween::ResetTween() {
    TweenAnimationBase::ResetTween();
    // Without a recorded pose the zero defaults would be written over the real position and
    // angles.
    if (!isInitialized) return;
    if (engine::RectTransform* r = Rect()) r->SetAnchoredPosition({initPos.x, initPos.y});
    transform()->SetLocalEulerAngles(initAngles);
}

void UIShakeTween::OnDisable() {
    if (!isInitialized) return;
    ResetTween();
    // The next play records the pose again, wherever the object has been put by then.
    isInitialized = false;
}

void UIShakeTween::Reflect(engine::TypeBuilder<UIShakeTween>& t) {
    t.Base<TweenAnimationBase>()
        .Field("shakeCurve", &UIShakeTween::shakeCurve)
        .Field("rotationSpeed", &UIShakeTween::rotationSpeed)
        .Field("rotationAmplitude", &UIShakeTween::rotationAmplitude)
        .Field("offsetSpeed", &UIShakeTween::offsetSpeed)
        .Field("offsetAmplitude", &UIShakeTween::offsetAmplitude)
        .Field("randomize", &UIShakeTween::randomize);
}

REFLECT_TYPE(UIShakeTween);
