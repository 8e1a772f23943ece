#pragma once
// TweenedButton: a button that plays scale animations on press, release and click and may delay
// its click. It is the one kind of button that holds its click as pending (UIEventSystem): a
// click it accepts blocks every other click until its event fires, for at most 1 second.
#include "engine/core/Vector3.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AnimationCurveScriptableObject.h"
#include "game/ui/controls/BaseEventButton.h"

class TweenedButton : public BaseEventButton,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerClickHandler {
public:
    static constexpr float SLIDE_CLICK_TIME_THRESH = 0.05f;  // seconds a slid-off press still clicks

    engine::Ref<engine::RectTransform> overrideTweenRoot;  // scaled in place of the button
    // Scale over time for press, release and click; each may be missing.
    engine::Ref<AnimationCurveScriptableObject> downScaleAnimation;
    engine::Ref<AnimationCurveScriptableObject> upScaleAnimation;
    engine::Ref<AnimationCurveScriptableObject> clickScaleAnimation;
    float clickDelay = 0.0f;  // seconds between the click and its event
    engine::Vector3 axisMultiplier{1.0f, 1.0f, 1.0f};

    // A click from code or from the pointer: ignored while another click is pending.
    void Click();

    // Looked up once: the button's own rect, and the rect that is scaled.
    engine::RectTransform* RectTransform();
    engine::RectTransform* TweenRoot();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<TweenedButton>& t);

private:
    void PlayAnimation(AnimationCurveScriptableObject* curve);
    engine::Routine AnimationRoutine(engine::Ref<AnimationCurveScriptableObject> curve);
    engine::Routine ClickDelayRoutine();
    // Fires the pending click when it is this button's.
    void TryInvokeClick();
    void SetTweenScale(float scale);

    engine::RectTransform* m_rectTransform = nullptr;
    engine::Ref<engine::RectTransform> m_tweenRoot;
    bool needPlayUp = false;  // a release animation is owed
    engine::RoutineHandle animationRoutine;
    engine::RoutineHandle clickDelayRoutine;
    double pointedDownTime = 0.0;  // real time of the last press
    bool initSlideClick = false;   // the pointer left the button while pressed
};
