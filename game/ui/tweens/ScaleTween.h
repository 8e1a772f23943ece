#pragma once
// Scales a transform evenly along a curve, on game time. The curve is sampled between 0 and 1
// while the run lasts its last key's time. The run is kept by the global runner so that it
// goes on while the tween's object is inactive; it ends with the tween.
#include "engine/core/AnimationCurve.h"
#include "engine/runtime/Routine.h"
#include "game/ui/tweens/TransformTweenBase.h"

class ScaleTween : public TransformTweenBase {
public:
    engine::AnimationCurve scaleCurve;

    static void Reflect(engine::TypeBuilder<ScaleTween>& t);

protected:
    // Starts a further run; the first to complete stops the tween, which ends the others.
    void PlayInternal() override;

private:
    engine::Routine Run();
};
