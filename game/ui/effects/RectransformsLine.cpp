/*
 * Lays markers out between two rectangles, after trimming an offset from each end. Redraw runs
 * when called, or on every late update while the update flag is set. It mixes the anchored
 * positions of ends and markers directly, so these must be measured from the same reference for
 * the line to meet its ends.
 */
#include "game/ui/effects/RectransformsLine.h"

#include <algorithm>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/RectTransform.h"

void RectransformsLine::LateUpdate() {
    if (update) Redraw();
}

void RectransformsLine::Redraw() {
    if (!startPoint || !endPoint) return;
    const engine::Vector2 start = startPoint->anchoredPosition();
    const engine::Vector2 end = endPoint->anchoredPosition();
    const engine::Vector2 u = (end - start).normalized();
    const engine::Vector2 s = start + u * startOffset;
    const engine::Vector2 v = end - u * endOffset - s;
    const float length = v.magnitude();
    // One marker or none spans no gap: the step is then minStep alone.
    const float gaps = static_cast<float>(std::max<size_t>(points.size(), 2) - 1);
    // With a length of 100 and 5 markers the even step is 25. A minStep of 40 wins over it, so
    // count is 2.5, the stride is 40, markers 0 to 2 show and 3 and 4 are hidden.
    const float step = std::max(minStep, length / gaps);
    const float count = step > 0.0f ? length / step : 0.0f;
    // A zero length gives a count of 0; the zero stride avoids dividing by it, and only the first
    // marker shows.
    const engine::Vector2 stride = count > 0.0f ? v / count : engine::Vector2::zero();
    for (size_t i = 0; i < points.size(); ++i) {
        engine::RectTransform* point = points[i].get();
        if (!point) continue;
        const float index = static_cast<float>(i);
        point->SetLocalScale(index <= count ? engine::Vector3::one() : engine::Vector3::zero());
        point->SetUp({u.x, u.y, 0.0f});
        point->SetAnchoredPosition(s + stride * index);
    }
}

void RectransformsLine::Reflect(engine::TypeBuilder<RectransformsLine>& t) {
    t.Base<engine::Behaviour>()
        .Field("startPoint", &RectransformsLine::startPoint)
        .Field("endPoint", &RectransformsLine::endPoint)
        .Field("points", &RectransformsLine::points)
        .Field("startOffset", &RectransformsLine::startOffset)
        .Field("endOffset", &RectransformsLine::endOffset)
        .Field("minStep", &RectransformsLine::minStep)
        .Field("update", &RectransformsLine::update)
        .Method("Redraw", &RectransformsLine::Redraw);
}

REFLECT_TYPE(RectransformsLine);
