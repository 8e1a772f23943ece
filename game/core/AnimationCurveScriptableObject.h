/*
 * Wraps one animation curve in an asset, so that several users can refer to the same curve and
 * evaluate it directly.
 */
#pragma once
// A shared curve asset.
#include "engine/core/AnimationCurve.h"
#include "game/core/GenericScriptableObject.h"

class AnimationCurveScriptableObject : public GenericScriptableObject<engine::AnimationCurve> {
public:
    float Evaluate(float time) const { return Value.Evaluate(time); }

    // Adds no field of its own; what is reflected comes from the generic base.
    static void Reflect(engine::TypeBuilder<AnimationCurveScriptableObject>& t) {
        t.Base<GenericScriptableObject<engine::AnimationCurve>>();
    }
};
