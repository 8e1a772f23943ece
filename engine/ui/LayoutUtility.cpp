/*
 * Picks one size out of those reported by the layout elements on an object. Each query passes a
 * small reader for its axis to GetLayoutProperty, which scans the components. Nothing is
 * recalculated here, so the answers are as fresh as the elements' last calculation.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue) {
    if (!rect) return 0.0f;
    float value = defaultValue;
    int priority = INT_MIN;
    const auto& list = rect->gameObject()->components();
    for (size_t i = 0; i < list.size(); ++i) {
        auto* element = ComponentCast<ILayoutElement>(list[i].get());
        if (!element) continue;
        auto* b = ComponentCast<Behaviour>(list[i].get());
        if (b && !b->isActiveAndEnabled()) continue;
        float v = property(*element);
        // Unset sizes drop out before priorities are compared, so a high-priority element without
        // an opinion does not hide a lower one.
        if (v < 0.0f) continue;
        int p = element->layoutPriority();
        // Reports of 50 at priority 0, then 30 and 40 at priority 1, give 40: the higher priority
        // replaces 50 even with a smaller size, and the tie goes to the larger.
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float preferred = axis == 0
                          ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                          : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // A min of 100 with a preferred size of 60 gives 100.
    return Mathf::Max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

}  // namespace engine
