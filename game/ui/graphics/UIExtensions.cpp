/*
 * Measures rects in a scroll view's viewport space and turns those distances into scroll
 * positions. ScrollToCenter takes the gap between the view's centre and the target's, has
 * NormalizeScrollDistance divide it by the overflow, and moves the normalized position by the
 * result.
 */
#include "game/ui/graphics/UIExtensions.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

engine::Vector3 corners[4];  // shared: the UI runs on the main thread only

}  // namespace

engine::Bounds UIExtensions::TransformBoundsTo(const engine::RectTransform* source, const engine::Transform* target) {
    if (!source) return {};
    source->GetWorldCorners(corners);
    const engine::Matrix4x4 toLocal = target->worldToLocalMatrix();
    // Both extremes start from the first corner, not from zero, so the box does not stretch to
    // take in the target's origin.
    engine::Vector3 lo = toLocal.MultiplyPoint3x4(corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        engine::Vector3 p = toLocal.MultiplyPoint3x4(corners[i]);
        lo = engine::Vector3::Min(lo, p);
        hi = engine::Vector3::Max(hi, p);
    }
    engine::Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

float UIExtensions::NormalizeScrollDistance(const engine::ScrollRect& scrollRect, int axis, float distance) {
    const engine::RectTransform* view = scrollRect.viewport();
    const engine::Vector2 viewSize = view->rect().size();
    const engine::Vector3 contentSize = TransformBoundsTo(scrollRect.content(), view).size();
    // The range is the overflow alone: content 1500 high in a view 500 high leaves 1000 to scroll,
    // so a distance of 300 is 0.3.
    const float range = axis == 0 ? contentSize.x - viewSize.x : contentSize.y - viewSize.y;
    // Content that fits the view cannot scroll: no distance moves it.
    if (range <= 0.0f) return 0.0f;
    return distance / range;
}

void UIExtensions::ScrollToCenter(engine::ScrollRect& scrollRect, const engine::RectTransform* target) {
    const engine::RectTransform* view = scrollRect.viewport();
    // Positive when the target lies below the view's centre. With a range of 1000, a target 300
    // too low lowers the position from 1.0 to 0.7.
    const float offset = view->rect().center().y - TransformBoundsTo(target, view).center.y;
    const float position = scrollRect.verticalNormalizedPosition() - NormalizeScrollDistance(scrollRect, 1, offset);
    // A target near either end of the content stops at the limit instead of reaching the middle.
    scrollRect.SetVerticalNormalizedPosition(engine::Mathf::Clamp(position, 0.0f, 1.0f));
}
