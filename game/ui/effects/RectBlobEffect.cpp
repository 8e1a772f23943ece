/*
 * Sets this object's scale and depth from two curves. Start records the rest position and each
 * LateUpdate works from it, so the depth offset does not build up from frame to frame.
 */
#include "game/ui/effects/RectBlobEffect.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

void RectBlobEffect::Start() {
    localCenter = transform()->localPosition();
}

void RectBlobEffect::LateUpdate() {
    engine::RectTransform* blob = blobRectTransform.get();
    if (!blob) return;
    // Taken through the rectangle's transform, so the width is in world units like the distance it
    // divides.
    const float w = blob->TransformVector({blob->rect().width, 0.0f, 0.0f}).x;
    if (w <= 0.0f) return;
    engine::Transform* space = transform()->parent();
    const engine::Vector3 rest = space ? space->TransformPoint(localCenter) : localCenter;
    const engine::Vector2 d{blob->position().x - rest.x, transform()->position().y - rest.y};
    // With a world width of 200, a distance of 50 gives 0.5, and 1 is reached at 100.
    const float t = d.magnitude() / std::abs(w / 2.0f);
    float k = 1.0f;
    // With a coefficient of 1, a base height of 100 and a parent height of 150, k is 1.5. A zero
    // base height keeps k at 1 and avoids the division.
    if (parent && baseSize.y != 0.0f)
        k = engine::Mathf::Clamp(baseSizeScaleCoeff * parent->rect().height / baseSize.y, 1.0f, 2.0f);
    transform()->SetLocalScale(engine::Vector3::one() * (scaleCurve.Evaluate(t) * k));
    transform()->SetLocalPosition({localCenter.x, localCenter.y, localCenter.z - zOffsetCurve.Evaluate(t)});
}

void RectBlobEffect::Reflect(engine::TypeBuilder<RectBlobEffect>& t) {
    t.Base<RectTransformBehaviour>()
        .Field("scaleCurve", &RectBlobEffect::scaleCurve)
        .Field("zOffsetCurve", &RectBlobEffect::zOffsetCurve)
        .Field("parent", &RectBlobEffect::parent)
        .Field("baseSize", &RectBlobEffect::baseSize)
        .Field("baseSizeScaleCoeff", &RectBlobEffect::baseSizeScaleCoeff)
        .Field("blobRectTransform", &RectBlobEffect::blobRectTransform);
}

REFLECT_TYPE(RectBlobEffect);
