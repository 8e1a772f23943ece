/*
 * Plays a scale curve and an alpha curve over a root transform, a list of graphics and an optional
 * canvas group. Initialize records the scale and alphas that the curve values multiply, and Run
 * waits for it before writing anything. Play and PlayRevert share Run, which sets the first pose,
 * sits out the delay, steps through the curves and then writes the exact end pose. The canvas
 * group lets input through from the start of the run, delay included, until its end.
 */
#include "game/ui/tweens/UITweenAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"
#include "game/ui/tweens/TweenTime.h"

namespace {

// A curve that is not set counts as 0 seconds long, so it never lengthens the run.
float LastKeyTime(const engine::Ref<AnimationCurveScriptableObject>& curve) {
    return curve ? curve->Value.LastKeyTime() : 0.0f;
}

}  // namespace

void UITweenAnimation::Reset() {
    root = transform();
    graphics.clear();
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) graphics.emplace_back(g);
}

void UITweenAnimation::Awake() {
    if (!root) root = transform();
    Initialize();
}

void UITweenAnimation::Initialize() {
    initialScale = root->localScale();
    alphas.clear();
    // A missing graphic still gets an entry, because alphas is matched to graphics by index.
    for (const auto& g : graphics) alphas.push_back(g ? g->color().a : 1.0f);
    shadows.clear();
    shadowAlphas.clear();
    if (canvas && changeCanvasAlpha) {
        for (engine::Shadow* shadow : canvas->gameObject()->GetComponentsInChildren<engine::Shadow>()) {
            shadows.emplace_back(shadow);
            shadowAlphas.push_back(shadow->effectColor().a);
        }
    }
    // Set last: Run holds back until the recorded values are complete.
    initialized = true;
}

// Returns itself so that a play call can be chained; the delay is read by Run, so it has to be set
// before the run gets to it.
UITweenAnimation* UITweenAnimation::InitSelf(float newDelay) {
    delay = newDelay;
    return this;
}

void UITweenAnimation::PlayInternal() {
    StartRoutine(Run(true));
}

void UITweenAnimation::PlayRevert() {
    if (!CanPlay()) return;
    SetPlaying(true);
    StartRoutine(Run(false));
}

void UITweenAnimation::StopInternal() {
    StopAllRoutines();
}

// Goes to a factor of 1, not to the end of a curve: the scale returns to the recorded one, and the
// group takes input again.
void UITweenAnimation::ResetTween() {
    TweenAnimationBase::ResetTween();
    SetScale(1.0f);
    SetAlpha(1.0f);
    if (canvas) canvas->SetBlocksRaycasts(true);
}

float UITweenAnimation::Duration() const {
    return std::max(LastKeyTime(scaleAnimation), LastKeyTime(alphaAnimation));
}

engine::Routine UITweenAnimation::Run(bool forwards) {
    while (!initialized) co_await engine::NextFrame();
    if (resolvePromiseOnAnimationStart) TryResolvePlayPromise();
    if (canvas) canvas->SetBlocksRaycasts(false);
    const float duration = Duration();
    // The starting pose is set before the delay, so the targets do not show their old look while
    // waiting.
    ApplyAt(forwards ? 0.0f : duration);
    if (delay > 0.0f) {
        // The first step is taken in the frame the run starts.
        float left = delay;
        for (;;) {
            // Long frames count as MAX_LAG_VALUE only: a delay of 0.1 seconds takes at least two
            // steps of 0.05, however slow the frames are.
            left -= tween_time::ClampedRealStep(MAX_LAG_VALUE);
            if (left <= 0.0f) break;
            co_await engine::NextFrame();
        }
    }
    for (float p = 0.0f; p < duration;) {
        // Backwards the same curves are read from their end: with a duration of 0.5, p at 0.1
        // reads them at 0.4.
        ApplyAt(forwards ? p : duration - p);
        p += tween_time::ClampedRealStep(MAX_LAG_VALUE);
        co_await engine::NextFrame();
    }
    // The loop leaves once p reaches or passes the duration, without applying that time, so the
    // end values are written here. With a duration of 0 this is the only step after the starting
    // pose.
    const float end = forwards ? duration : 0.0f;
    if (alphaAnimation) SetAlpha(alphaAnimation->Evaluate(end));
    if (scaleAnimation) SetScale(scaleAnimation->Evaluate(end));
    TryResolvePlayPromise();
    // A faded-out group stays click-through.
    if (canvas) canvas->SetBlocksRaycasts(canvas->alpha() > CANVAS_CLICK_ALPHA);
    SetPlaying(false);
}

void UITweenAnimation::ApplyAt(float time) {
    if (scaleAnimation) SetScale(scaleAnimation->Evaluate(time));
    if (alphaAnimation) SetAlpha(alphaAnimation->Evaluate(time));
}

void UITweenAnimation::SetScale(float s) {
    if (!root) return;
    // An axis that is switched off keeps its recorded scale, and z is never animated: from (2, 2,
    // 1) a factor of 0.5 with only scaleX on gives (1, 2, 1).
    root->SetLocalScale({scaleX ? initialScale.x * s : initialScale.x, scaleY ? initialScale.y * s : initialScale.y,
                         initialScale.z});
}

void UITweenAnimation::SetAlpha(float a) {
    for (size_t i = 0; i < graphics.size(); ++i) {
        engine::Graphic* g = graphics[i].get();
        if (!g) continue;
        engine::Color c = g->color();
        // A graphic recorded at 0.8 gets 0.4 for a curve value of 0.5, or 0.5 itself with
        // overrideAlpha. A graphic added to the list after Initialize has no recorded alpha and
        // counts as 1.
        c.a = overrideAlpha ? a : (i < alphas.size() ? alphas[i] : 1.0f) * a;
        g->SetColor(c);
    }
    if (changeCanvasAlpha) {
        // Shadows fade much faster than the group: at an alpha of 0.5 this factor is about 0.03.
        const float a5 = std::pow(a, 5.0f);
        for (size_t i = 0; i < shadows.size(); ++i) {
            engine::Shadow* shadow = shadows[i].get();
            if (!shadow) continue;
            engine::Color c = shadow->effectColor();
            c.a = overrideAlpha ? a5 * a : shadowAlphas[i] * a5;
            shadow->SetEffectColor(c);
        }
        if (canvas) canvas->SetAlpha(a);
    }
}

void UITweenAnimation::Reflect(engine::TypeBuilder<UITweenAnimation>& t) {
    t.Base<TweenAnimationBase>()
        .Field("root", &UITweenAnimation::root)
        .Field("canvas", &UITweenAnimation::canvas)
        .Field("changeCanvasAlpha", &UITweenAnimation::changeCanvasAlpha)
        .Field("graphics", &UITweenAnimation::graphics)
        .Field("scaleAnimation", &UITweenAnimation::scaleAnimation)
        .Field("alphaAnimation", &UITweenAnimation::alphaAnimation)
        .Field("overrideAlpha", &UITweenAnimation::overrideAlpha)
        .Field("delay", &UITweenAnimation::delay)
        .Field("scaleX", &UITweenAnimation::scaleX)
        .Field("scaleY", &UITweenAnimation::scaleY)
        .Field("resolvePromiseOnAnimationStart", &UITweenAnimation::resolvePromiseOnAnimationStart)
        .Method("PlayRevert", &UITweenAnimation::PlayRevert);
}

REFLECT_TYPE(UITweenAnimation);
