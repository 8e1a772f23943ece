#pragma once
// Flight of a transform from a start to a target along curves of its progress, with dispersion
// along and across the way; on real time. A sequence's control track can drive it instead.
//
// A restart runs a second run beside the first, both advancing the shared progress; Stop does
// not halt a run, which goes on to its end and completes.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/AnimationControlTrack.h"
#include "engine/runtime/Routine.h"
#include "game/ui/tweens/TransformTweenBase.h"

namespace engine {
class CanvasGroup;
}

class UIMoveTween : public TransformTweenBase, public engine::ITimeControl {
public:
    static constexpr float CANVAS_CLICK_ALPHA = 0.99f;

    float progress = 0.0f;  // 0..1
    float duration = 0.0f;  // real seconds; 0 or less completes without moving
    float delay = 0.0f;     // real seconds
    engine::Ref<engine::Transform> moveFrom;  // unset: the run starts where this object is
    engine::Ref<engine::Transform> moveTo;
    engine::Ref<engine::CanvasGroup> canvas;
    // Over progress 0..1.
    engine::AnimationCurve speedCurve;
    engine::AnimationCurve scaleCurve;  // applied only with more than one key
    engine::AnimationCurve collinearDispersion;
    engine::AnimationCurve orthogonalDispersion;
    engine::AnimationCurve rotationCurve;
    engine::Vector2 dispRandomAmp = engine::Vector2::zero();
    engine::Vector3 startAngles = engine::Vector3::zero();  // degrees
    engine::Vector3 endAngles = engine::Vector3::zero();
    engine::Vector2 randDispMultiplier{1.0f, 1.0f};

    UIMoveTween* InitSelf(engine::Transform* start);
    UIMoveTween* InitSelf(engine::Transform* start, engine::Transform* end);
    // New dispersion multipliers, uniform in +-dispRandomAmp.
    void InitRandom();

    // The sequencer's hooks.
    void SetTime(double time) override;
    void OnControlTimeStart() override;
    void OnControlTimeStop() override {}

    static void Reflect(engine::TypeBuilder<UIMoveTween>& t);

protected:
    void PlayInternal() override;

private:
    engine::Routine Run();
    void Pose(float p, engine::Vector3 start);
    void Finish();  // resolve, let the group block input again when visible, clear IsPlaying
};
