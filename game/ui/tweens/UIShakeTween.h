#pragma once
// Shakes a rectangle around the pose it had at its first play since it was last disabled: an
// offset and a turn, each a sine of real time under an envelope curve. After the shake, and
// when disabled, it is back at that pose.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Routine.h"
#include "game/ui/tweens/TweenAnimationBase.h"

namespace engine {
class RectTransform;
}

class UIShakeTween : public TweenAnimationBase {
public:
    engine::AnimationCurve shakeCurve;  // the envelope over real seconds; its last key ends the shake
    float rotationSpeed = 1.0f;
    float rotationAmplitude = 0.0f;  // degrees
    float offsetSpeed = 1.0f;
    engine::Vector2 offsetAmplitude = engine::Vector2::zero();
    bool randomize = true;  // a random phase per shake

    void ResetTween() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UIShakeTween>& t);

protected:
    void PlayInternal() override;
    void StopInternal() override { StopAllRoutines(); }

private:
    engine::Routine Run();
    engine::RectTransform* Rect();

    bool isInitialized = false;
    engine::Vector3 initPos = engine::Vector3::zero();  // anchored position, z 0
    engine::Vector3 initAngles = engine::Vector3::zero();
    engine::Ref<engine::RectTransform> rect;
};
