#pragma once
// A blob that swells and sinks as a moving rectangle passes over its rest place: its scale and
// depth follow curves of the distance, in half-widths of the moving rectangle, late each frame.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/ui/effects/RectTransformBehaviour.h"

class RectBlobEffect : public RectTransformBehaviour {
public:
    engine::AnimationCurve scaleCurve;    // over the normalised distance
    engine::AnimationCurve zOffsetCurve;  // depth taken off the rest z
    engine::Ref<engine::RectTransform> parent;  // its height scales the effect
    engine::Vector2 baseSize = engine::Vector2::zero();
    float baseSizeScaleCoeff = 1.0f;
    engine::Ref<engine::RectTransform> blobRectTransform;  // the moving rectangle

    void Init(engine::RectTransform* blob) { blobRectTransform = blob; }

    void Start() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<RectBlobEffect>& t);

private:
    engine::Vector3 localCenter = engine::Vector3::zero();  // rest local position, taken at start
};
