/*
 * Runs a click in two steps: Click claims the single pending slot in UIEventSystem, and
 * TryInvokeClick fires the event if the slot is still this button's. The click delay and the scale
 * animation both lead to the second step; whichever fires empties the slot, so the other finds
 * nothing to do. The pointer handlers choose the animation and track whether a release animation
 * is owed and whether the pointer slid off.
 */
#include "game/ui/controls/TweenedButton.h"

#include "engine/runtime/GameObject.h"
#include "game/ui/controls/UIEventSystem.h"
#include "game/ui/controls/UITime.h"

// The interactable flag is checked by the pointer handlers; here the arbitration alone decides.
void TweenedButton::Click() {
    if (UIEventSystem::CurrentEventIsActual()) return;
    // Claimed before anything can fire, since TryInvokeClick does nothing unless the slot names
    // this button.
    UIEventSystem::SetCurrentEventProvider(this);
    if (clickDelay > 0.0f && gameObject()->activeInHierarchy())
        clickDelayRoutine = StartRoutine(ClickDelayRoutine());
    else
        TryInvokeClick();
}

engine::RectTransform* TweenedButton::RectTransform() {
    if (!m_rectTransform) m_rectTransform = rectTransform();
    return m_rectTransform;
}

engine::RectTransform* TweenedButton::TweenRoot() {
    // The choice is kept, so a later change of overrideTweenRoot has no effect while the chosen
    // rect lives.
    if (!m_tweenRoot) m_tweenRoot = overrideTweenRoot ? overrideTweenRoot.get() : RectTransform();
    return m_tweenRoot.get();
}

void TweenedButton::OnPointerDown(engine::PointerEventData&) {
    if (!IsInteractable) return;
    PlayAnimation(downScaleAnimation.get());
    needPlayUp = true;
    pointedDownTime = UITime::Now();
    initSlideClick = false;
}

void TweenedButton::OnPointerExit(engine::PointerEventData&) {
    if (needPlayUp) {
        PlayAnimation(upScaleAnimation.get());
        needPlayUp = false;
    }
    if (IsInteractable) initSlideClick = true;
}

// A press at 10.00 s that slid off clicks when lifted at 10.04 s, but not at 10.10 s.
void TweenedButton::OnPointerUp(engine::PointerEventData&) {
    if (needPlayUp) {
        PlayAnimation(upScaleAnimation.get());
        needPlayUp = false;
    }
    // A quick press whose pointer slid off the button still counts as a click.
    if (IsInteractable && initSlideClick && UITime::Now() - pointedDownTime <= SLIDE_CLICK_TIME_THRESH) {
        initSlideClick = false;
        Click();
    }
}

void TweenedButton::OnPointerClick(engine::PointerEventData&) {
    if (!IsInteractable) return;
    PlayAnimation(clickScaleAnimation.get());
    // A release animation started after this would replace the click's, so none stays owed.
    needPlayUp = false;
    Click();
}

void TweenedButton::OnDisable() {
    // The button's own transform, also when another element is the one scaled.
    transform()->SetLocalScale(engine::Vector3::one());
}

void TweenedButton::PlayAnimation(AnimationCurveScriptableObject* curve) {
    if (!curve) return;
    // One scale animation runs at a time; the old one's attempt to fire a click at its end is
    // dropped with it.
    StopRoutine(animationRoutine);
    animationRoutine = StartRoutine(AnimationRoutine(engine::Ref<AnimationCurveScriptableObject>(curve)));
}

// A delayed click fires at the end of its delay or of a scale animation, whichever comes first.
engine::Routine TweenedButton::AnimationRoutine(engine::Ref<AnimationCurveScriptableObject> curve) {
    const float duration = curve->Value.LastKeyTime();
    float progress = 0.0f;
    while (progress < duration) {
        // The curve may be destroyed between frames; a pending click is then left to the delay
        // routine.
        if (!curve) co_return;
        SetTweenScale(curve->Evaluate(progress));
        progress += UITime::DeltaTime();
        co_await engine::NextFrame();
    }
    // The loop steps past the end, so the last value is set here: a 0.12 s curve at 0.05 s steps
    // samples 0, 0.05 and 0.10, then 0.12.
    if (curve) SetTweenScale(curve->Evaluate(duration));
    TryInvokeClick();
}

engine::Routine TweenedButton::ClickDelayRoutine() {
    // A frame counts for at most UITime::MAX_DELTA, so slow frames stretch the delay.
    float remaining = clickDelay;
    while (remaining > 0.0f) {
        remaining -= UITime::DeltaTime();
        co_await engine::NextFrame();
    }
    TryInvokeClick();
}

void TweenedButton::TryInvokeClick() {
    // After a click has expired another button may have claimed the slot; this one then never
    // fires.
    if (UIEventSystem::CurrentEventProvider() != this) return;
    // A listener may destroy the button (its window closing for good): nothing of it is touched then.
    auto life = lifetime();
    // The slot stays taken during the event and OnClick, so clicks made by listeners are refused
    // while this one still counts.
    Clicked.Invoke();
    if (!life->alive) return;
    OnClick();
    if (!life->alive) return;
    // Only this button's own click ends here: a listener may have started another one.
    if (UIEventSystem::CurrentEventProvider() == this) UIEventSystem::SetCurrentEventProvider(nullptr);
    // An animation may have got here first; a delay left running could fire this button's next
    // click too early.
    if (clickDelayRoutine) {
        StopRoutine(clickDelayRoutine);
        clickDelayRoutine = {};
    }
}

void TweenedButton::SetTweenScale(float scale) {
    if (engine::RectTransform* root = TweenRoot())
        root->SetLocalScale({scale * axisMultiplier.x, scale * axisMultiplier.y, scale * axisMultiplier.z});
}

void TweenedButton::Reflect(engine::TypeBuilder<TweenedButton>& t) {
    t.Base<BaseEventButton>()
        .Field("overrideTweenRoot", &TweenedButton::overrideTweenRoot)
        .Field("downScaleAnimation", &TweenedButton::downScaleAnimation)
        .Field("upScaleAnimation", &TweenedButton::upScaleAnimation)
        .Field("clickScaleAnimation", &TweenedButton::clickScaleAnimation)
        .Field("clickDelay", &TweenedButton::clickDelay)
        .Field("axisMultiplier", &TweenedButton::axisMultiplier)
        .Method("Click", &TweenedButton::Click);
}

REFLECT_TYPE(TweenedButton);
