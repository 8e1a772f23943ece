/*
 * Narrows the clip rect that a canvas walk hands down to children, and tells when a mask keeps its
 * own object's graphic from showing.
 */
#include "engine/ui/CanvasWalk.h"

#include "engine/core/Mathf.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Rects that do not meet give an empty rect, not a negative one: x ranges 0..10 and 20..30 give x0
// 20 and x1 10, and x1 is raised to 20.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = Mathf::Max(a.xMin(), b.xMin()), y0 = Mathf::Max(a.yMin(), b.yMin());
    float x1 = Mathf::Min(a.xMax(), b.xMax()), y1 = Mathf::Min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, Mathf::Max(x0, x1), Mathf::Max(y0, y1));
}

bool Clips(const Component* c) {
    if (auto* m = ComponentCast<Mask>(c)) return m->enabled();
    if (auto* m = ComponentCast<RectMask2D>(c)) return m->enabled();
    return false;
}

}  // namespace

void ApplyMasksOf(const GameObject* go, CanvasWalkState& state) {
    auto* rt = ComponentCast<RectTransform>(go->transform());
    if (!rt) return;
    const auto& list = go->components();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!Clips(list[i].get())) continue;
        Rect r = rt->worldRect();
        state.clip = state.clipped ? Intersect(state.clip, r) : r;
        state.clipped = true;
        // One enabled mask is enough, since another on this object would clip to the same rect.
        return;
    }
}

bool HidesOwnGraphic(const GameObject* go) {
    auto* m = go->GetComponent<Mask>();
    return m && m->enabled() && !m->showMaskGraphic();
}

}  // namespace engine
