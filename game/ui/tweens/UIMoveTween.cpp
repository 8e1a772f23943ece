/*
 * Carries tweenRoot from a start to a target: Run advances progress on real time, and Pose turns
 * it into position, scale and angles. InitSelf sets the ends and draws new dispersion, so call it
 * before playing. A control track reaches the same Pose through SetTime, after OnControlTimeStart
 * has stopped the component's routines.
 */
#include "game/ui/tweens/UIMoveTween.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"

UIMoveTween* UIMoveTween::InitSelf(engine::Transform* start) {
    // moveTo keeps its earlier value in this overload.
    moveFrom = start;
    InitRandom();
    return this;
}

UIMoveTween* UIMoveTween::InitSelf(engine::Transform* start, engine::Transform* end) {
    moveFrom = start;
    moveTo = end;
    InitRandom();
    return this;
}

void UIMoveTween::InitRandom() {
    const float x = engine::Random::Range(-dispRandomAmp.x, dispRandomAmp.x);
    const float y = engine::Random::Range(-dispRandomAmp.y, dispRandomAmp.y);
    randDispMultiplier = {x, y};
}

void UIMoveTween::PlayInternal() {
    StartRoutine(Run());
}

engine::Routine UIMoveTween::Run() {
    // Blocks input before the delay, so the group takes no clicks while it waits either.
    if (canvas) canvas->SetBlocksRaycasts(false);
    progress = 0.0f;
    if (delay > 0.0f) co_await engine::WaitForSecondsRealtime(delay);
    // The start is read after the delay and then stays fixed, while Pose reads the target each
    // frame and so follows one that moves.
    const engine::Vector3 start = moveFrom ? moveFrom->position() : transform()->position();
    if (duration <= 0.0f) {
        Finish();
        co_return;
    }
    while (progress < 1.0f) {
        Pose(progress, start);
        // A duration of 0.5 s and a 0.1 s frame add 0.2, so the flight takes about five frames.
        progress = engine::Mathf::Clamp01(progress + engine::Time::unscaledDeltaTime / duration);
        co_await engine::NextFrame();
    }
    // The loop ends without posing progress 1, so the final pose is made here.
    Pose(1.0f, start);
    Finish();
}

void UIMoveTween::Finish() {
    TryResolvePlayPromise();
    // A group faded to 0.5 stays closed to clicks. The alpha is read after the resolve, so a
    // change made by a continuation during it counts.
    if (canvas) canvas->SetBlocksRaycasts(canvas->alpha() > CANVAS_CLICK_ALPHA);
    SetPlaying(false);
}

void UIMoveTween::Pose(float p, engine::Vector3 start) {
    if (!tweenRoot) return;
    const engine::Vector3 target = moveTo ? moveTo->position() : start;
    const engine::Vector3 way = target - start;
    // The clamp keeps a curve that overshoots 1 from carrying the root past the target.
    const float k = engine::Mathf::Clamp01(speedCurve.Evaluate(p));
    const engine::Vector3 along = way.normalized();
    // The way turned a quarter in the xy plane: (1, 0) becomes (0, 1).
    const engine::Vector3 across{-along.y, along.x, 0.0f};  // along x (0, 0, -1)
    // For a way of (100, 0, 0), k = 0.5 and an across term of 20, the root stands at start + (50,
    // 20, 0).
    tweenRoot->SetPosition(start + way * k + along * (randDispMultiplier.x * collinearDispersion.Evaluate(p)) +
                           across * (randDispMultiplier.y * orthogonalDispersion.Evaluate(p)));
    if (scaleCurve.length() > 1) tweenRoot->SetLocalScale(engine::Vector3::one() * scaleCurve.Evaluate(p));
    const float turn = engine::Mathf::Clamp01(rotationCurve.Evaluate(p));
    // Angles are blended per component, not by the shortest turn, so going from 0 to 720 makes two
    // full turns.
    tweenRoot->SetLocalEulerAngles(startAngles + (endAngles - startAngles) * turn);
}

void UIMoveTween::SetTime(double time) {
    if (time < delay || time > delay + duration) return;
    // With delay 1 and duration 2, time 2 gives 0.5. Times outside the flight have already
    // returned, leaving the pose as it was.
    progress = duration > 0.0f ? engine::Mathf::Clamp01(static_cast<float>((time - delay) / duration)) : 1.0f;
    // Without moveFrom only progress changes, since no fixed start is stored to pose from.
    if (moveFrom) Pose(progress, moveFrom->position());
}

void UIMoveTween::OnControlTimeStart() {
    StopAllRoutines();
}

void UIMoveTween::Reflect(engine::TypeBuilder<UIMoveTween>& t) {
    t.Base<TransformTweenBase>()
        .Field("progress", &UIMoveTween::progress)
        .Field("duration", &UIMoveTween::duration)
        .Field("delay", &UIMoveTween::delay)
        .Field("moveFrom", &UIMoveTween::moveFrom)
        .Field("moveTo", &UIMoveTween::moveTo)
        .Field("canvas", &UIMoveTween::canvas)
        .Field("speedCurve", &UIMoveTween::speedCurve)
        .Field("scaleCurve", &UIMoveTween::scaleCurve)
        .Field("collinearDispersion", &UIMoveTween::collinearDispersion)
        .Field("orthogonalDispersion", &UIMoveTween::orthogonalDispersion)
        .Field("rotationCurve", &UIMoveTween::rotationCurve)
        .Field("dispRandomAmp", &UIMoveTween::dispRandomAmp)
        .Field("startAngles", &UIMoveTween::startAngles)
        .Field("endAngles", &UIMoveTween::endAngles)
        .Field("randDispMultiplier", &UIMoveTween::randDispMultiplier);
}

REFLECT_TYPE(UIMoveTween);
