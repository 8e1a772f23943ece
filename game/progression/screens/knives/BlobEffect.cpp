/*
 * Drives the target's scale and offset and the graphics' alpha from the distance between its rest
 * place and BlobWorldCenter. Start records the rest position and alphas, and each LateUpdate works
 * from those records, not from the last frame's result, so nothing accumulates. A position given
 * to the target by other code after Start is overwritten.
 */
#include "game/progression/screens/knives/BlobEffect.h"

#include "engine/ui/RectTransform.h"

REFLECT_TYPE(BlobEffect);

void BlobEffect::Reflect(engine::TypeBuilder<BlobEffect>& t) {
    t.Base<engine::UIBehaviour>()
        .Field("distanceThreshold", &BlobEffect::distanceThreshold)
        .Field("scaleCurve", &BlobEffect::scaleCurve)
        .Field("xOffsetCurve", &BlobEffect::xOffsetCurve)
        .Field("yOffsetCurve", &BlobEffect::yOffsetCurve)
        .Field("alphaCurve", &BlobEffect::alphaCurve)
        .Field("target", &BlobEffect::target)
        .Field("graphics", &BlobEffect::graphics);
}

void BlobEffect::Start() {
    if (!target) target = rectTransform();
    if (target) restPosition_ = target->localPosition();
    restAlpha_.clear();
    for (const auto& g : graphics) restAlpha_.push_back(g ? g->color().a : 1.0f);
}

void BlobEffect::LateUpdate() {
    if (!target || distanceThreshold <= 0.0f) return;
    // Measured from where the graphic would rest, so its own offset does not feed back.
    engine::Transform* space = target->parent();
    const engine::Vector3 rest = space ? space->TransformPoint(restPosition_) : restPosition_;
    const float dx = rest.x - BlobWorldCenter.x, dy = rest.y - BlobWorldCenter.y;
    // Squared, so no root is needed: with a threshold of 2, a distance of 1 gives 0.25 and a
    // distance of 2 gives 1. Depth is ignored.
    const float t = (dx * dx + dy * dy) / (distanceThreshold * distanceThreshold);
    target->SetLocalScale(engine::Vector3::one() * scaleCurve.Evaluate(t));
    target->SetLocalPosition(
        {restPosition_.x + xOffsetCurve.Evaluate(t), restPosition_.y + yOffsetCurve.Evaluate(t), restPosition_.z});
    const float alpha = alphaCurve.Evaluate(t);
    // Graphics added after Start have no recorded alpha and are left alone.
    for (size_t i = 0; i < graphics.size() && i < restAlpha_.size(); ++i) {
        engine::Graphic* g = graphics[i].get();
        if (!g) continue;
        engine::Color c = g->color();
        c.a = restAlpha_[i] * alpha;
        if (c != g->color()) g->SetColor(c);
    }
}
