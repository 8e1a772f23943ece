#include "engine/ui/HoleMask.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void HoleMask::Reflect(TypeBuilder<HoleMask>& t) {
    t.Base<Graphic>()
        .Field("target", &HoleMask::target_)
        .Field("holeRect", &HoleMask::holeRect_)
        .Field("padding", &HoleMask::padding_);
}
REFLECT_TYPE(HoleMask);

void HoleMask::SetTarget(RectTransform* target) {
    target_ = target;
    SetVerticesDirty();
}

void HoleMask::SetHoleRect(Rect r) {
    holeRect_ = r;
    SetVerticesDirty();
}

void HoleMask::SetPadding(float p) {
    padding_ = p;
    SetVerticesDirty();
}

Rect HoleMask::HoleInLocalSpace() const {
    const RectTransform* self = rectTransform();
    if (!self) return {};
    Rect hole = holeRect_;
    if (const RectTransform* t = target_.get()) {
        Vector3 corners[4];
        t->GetWorldCorners(corners);
        Vector2 lo = self->WorldToLocal(corners[0]), hi = lo;
        for (int i = 1; i < 4; ++i) {
            Vector2 p = self->WorldToLocal(corners[i]);
            lo = Vector2::Min(lo, p);
            hi = Vector2::Max(hi, p);
        }
        hole = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
    if (hole.width <= 0.0f || hole.height <= 0.0f) return {};
    Rect r = self->rect();
    float x0 = std::max(hole.xMin() - padding_, r.xMin()), y0 = std::max(hole.yMin() - padding_, r.yMin());
    float x1 = std::min(hole.xMax() + padding_, r.xMax()), y1 = std::min(hole.yMax() + padding_, r.yMax());
    if (x1 <= x0 || y1 <= y0) return {};
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void HoleMask::PrepareForRebuild() {
    // The target moves on its own; follow it.
    if (HoleInLocalSpace() != builtHole_) SetVerticesDirty();
}

void HoleMask::OnPopulateMesh(VertexHelper& vh) {
    Rect r = rectTransform()->rect();
    Rect h = HoleInLocalSpace();
    builtHole_ = h;
    Color32 c(color_);
    auto quad = [&](float x0, float y0, float x1, float y1) {
        if (x1 > x0 && y1 > y0)
            vh.AddRectQuad({x0, y0}, {x1, y1}, c, Rect::PointToNormalized(r, {x0, y0}), Rect::PointToNormalized(r, {x1, y1}));
    };
    if (h.width <= 0.0f || h.height <= 0.0f) {
        quad(r.xMin(), r.yMin(), r.xMax(), r.yMax());
        return;
    }
    quad(r.xMin(), r.yMin(), r.xMax(), h.yMin());  // below the hole
    quad(r.xMin(), h.yMax(), r.xMax(), r.yMax());  // above
    quad(r.xMin(), h.yMin(), h.xMin(), h.yMax());  // left
    quad(h.xMax(), h.yMin(), r.xMax(), h.yMax());  // right
}

bool HoleMask::IsRaycastLocationValid(Vector2 worldPoint) const {
    Rect h = HoleInLocalSpace();
    return h.width <= 0.0f || !h.Contains(rectTransform()->WorldToLocal(worldPoint));
}

}  // namespace engine
