#pragma once
// Swells, lifts and fades its graphics by how near they are to a world point (the middle of a
// strip: the portrait in the middle is the big one), late each frame.
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

class BlobEffect : public engine::UIBehaviour {
public:
    engine::Vector3 BlobWorldCenter = engine::Vector3::zero();  // callers set only this
    float distanceThreshold = 1.0f;  // world units; curves run over (distance / threshold) squared
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Constant(0, 1, 1);
    engine::AnimationCurve xOffsetCurve = engine::AnimationCurve::Constant(0, 1, 0);
    engine::AnimationCurve yOffsetCurve = engine::AnimationCurve::Constant(0, 1, 0);
    engine::AnimationCurve alphaCurve = engine::AnimationCurve::Constant(0, 1, 1);
    engine::Ref<engine::RectTransform> target;             // scaled and moved; its own rect when none
    std::vector<engine::Ref<engine::Graphic>> graphics;    // faded

    void Start() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<BlobEffect>& t);

private:
    engine::Vector3 restPosition_ = engine::Vector3::zero();  // target's local position at start
    std::vector<float> restAlpha_;
};
