#pragma once
// Scroll-view helpers: a rect's box in another transform's space, a distance
// as a fraction of how far a scroll view can move, and centring a child.
#include "engine/core/Bounds.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

class UIExtensions {
public:
    // The box around source's four corners in target's local space; empty without a source.
    static engine::Bounds TransformBoundsTo(const engine::RectTransform* source, const engine::Transform* target);
    // distance (in the view's units, on axis 0 x or 1 y) as a fraction of the scrollable
    // range; 0 when the content does not overflow the view on that axis.
    static float NormalizeScrollDistance(const engine::ScrollRect& scrollRect, int axis, float distance);
    // Scrolls vertically so that target sits in the middle of the view, as far as the content allows.
    static void ScrollToCenter(engine::ScrollRect& scrollRect, const engine::RectTransform* target);
};
