#pragma once
// Turns a transform away from its rest angles and back along a curve, once, on game time.
// Stop only clears IsPlaying: the run goes on to its end and completes.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Routine.h"
#include "game/core/AnimationCurveScriptableObject.h"
#include "game/ui/tweens/TransformTweenBase.h"

class OnceRotationTween : public TransformTweenBase {
public:
    engine::Vector3 distortionAngle = engine::Vector3::zero();  // degrees at curve value 1
    engine::Ref<AnimationCurveScriptableObject> animationCurve;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<OnceRotationTween>& t);

protected:
    // A further run beside any in progress.
    void PlayInternal() override;

private:
    engine::Routine Run();
    void Apply(float c);

    engine::Vector3 initAngles = engine::Vector3::zero();  // tweenRoot's, when created
};
