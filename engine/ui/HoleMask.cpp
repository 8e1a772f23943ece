/*
 * Draws the cover as up to four quads around a hole, plus one over the hole itself when a sprite
 * shapes it. PrepareForRebuild compares the current hole and sprite with those the last mesh was
 * built from, and marks the vertices dirty when they differ. OnPopulateMesh then records both,
 * refreshes the cutout texture and lays the quads, in that order because the UVs depend on the
 * cutout's size. Drawing and pointer tests both start from HoleInLocalSpace, so they agree on
 * where the hole is.
 */
#include "engine/ui/HoleMask.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void HoleMask::Reflect(TypeBuilder<HoleMask>& t) {
    t.Base<Graphic>()
        .Field("target", &HoleMask::target_)
        .Field("holeRect", &HoleMask::holeRect_)
        .Field("padding", &HoleMask::padding_)
        .Field("holeSprite", &HoleMask::holeSprite_);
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

void HoleMask::SetHoleSprite(Texture* sprite) {
    holeSprite_ = sprite;
    SetVerticesDirty();
}

void HoleMask::BuildCutout() {
    const Texture* sprite = holeSprite_.get();
    // Recorded before the null check, so that removing the sprite also counts as built and
    // PrepareForRebuild does not keep asking for a new mesh.
    builtSprite_ = sprite;
    builtRevision_ = sprite ? sprite->revision() : 0;
    if (!sprite) {
        cutout_.reset();
        return;
    }
    const int w = sprite->width(), h = sprite->height();
    // The texture is reused while its size still fits; a new revision of the same size only
    // rewrites the pixels.
    if (!cutout_ || cutout_->width() != w + 2 || cutout_->height() != h + 2) cutout_ = std::make_unique<Texture>(w + 2, h + 2);
    cutout_->Fill({255, 255, 255, 255});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t a = sprite->GetPixel(x, y).a;
            // An alpha of 200 becomes 55. The offset of one leaves the opaque frame from Fill
            // untouched.
            cutout_->SetPixel(x + 1, y + 1, {255, 255, 255, static_cast<uint8_t>(255 - a)});
        }
    cutout_->MarkChanged();
}

bool HoleMask::IsOpenAt(Rect hole, Vector2 local) const {
    const Texture* sprite = holeSprite_.get();
    if (!sprite) return true;
    Vector2 uv = Rect::PointToNormalized(hole, local);
    // A point on the far edge has uv 1, which would index one past the last texel without the
    // clamp.
    int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(sprite->width())), 0, sprite->width() - 1);
    // Rows run from the top; uv from the bottom.
    int y = std::clamp(static_cast<int>((1.0f - uv.y) * static_cast<float>(sprite->height())), 0, sprite->height() - 1);
    return sprite->GetPixel(x, y).a >= 128;
}

Rect HoleMask::HoleInLocalSpace() const {
    const RectTransform* self = rectTransform();
    if (!self) return {};
    Rect hole = holeRect_;
    if (const RectTransform* t = target_.get()) {
        Vector3 corners[4];
        // The target may be turned relative to this rect, so all four corners are converted and
        // the hole is the box around them.
        t->GetWorldCorners(corners);
        Vector2 lo = self->WorldToLocal(corners[0]), hi = lo;
        for (int i = 1; i < 4; ++i) {
            Vector2 p = self->WorldToLocal(corners[i]);
            lo = Vector2::Min(lo, p);
            hi = Vector2::Max(hi, p);
        }
        hole = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
    // Tested before the padding is added, which would otherwise give an empty hole a size.
    if (hole.width <= 0.0f || hole.height <= 0.0f) return {};
    Rect r = self->rect();
    // Clipping keeps the cover quads inside the rect. With a rect from 0 to 100, a hole from 5 to
    // 30 and padding 10, the result runs from 0 to 40.
    float x0 = std::max(hole.xMin() - padding_, r.xMin()), y0 = std::max(hole.yMin() - padding_, r.yMin());
    float x1 = std::min(hole.xMax() + padding_, r.xMax()), y1 = std::min(hole.yMax() + padding_, r.yMax());
    if (x1 <= x0 || y1 <= y0) return {};
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void HoleMask::PrepareForRebuild() {
    // The target moves on its own; follow it.
    if (HoleInLocalSpace() != builtHole_) SetVerticesDirty();
    const Texture* sprite = holeSprite_.get();
    if (sprite != builtSprite_ || (sprite && sprite->revision() != builtRevision_)) SetVerticesDirty();
}

void HoleMask::OnPopulateMesh(VertexHelper& vh) {
    Rect r = rectTransform()->rect();
    Rect h = HoleInLocalSpace();
    builtHole_ = h;
    BuildCutout();
    Color32 c(color_);
    // With a cutout the cover samples its opaque frame; the hole, the sprite's inside.
    Vector2 frameUv = cutout_ ? Vector2(0.5f / static_cast<float>(cutout_->width()), 0.5f / static_cast<float>(cutout_->height()))
                              : Vector2::zero();
    // Strips without area are dropped, as when the hole touches an edge of the rect.
    auto quad = [&](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        if (cutout_)
            vh.AddRectQuad({x0, y0}, {x1, y1}, c, frameUv, frameUv);
        else
            vh.AddRectQuad({x0, y0}, {x1, y1}, c, Rect::PointToNormalized(r, {x0, y0}), Rect::PointToNormalized(r, {x1, y1}));
    };
    if (h.width <= 0.0f || h.height <= 0.0f) {
        quad(r.xMin(), r.yMin(), r.xMax(), r.yMax());
        return;
    }
    if (cutout_) {
        // Leaves the frame out: an 8-texel sprite has a 10-texel cutout, sampled from 0.1 to 0.9.
        const float tw = static_cast<float>(cutout_->width()), th = static_cast<float>(cutout_->height());
        vh.AddRectQuad(h.min(), h.max(), c, {1.0f / tw, 1.0f / th}, {(tw - 1.0f) / tw, (th - 1.0f) / th});
    }
    quad(r.xMin(), r.yMin(), r.xMax(), h.yMin());  // below the hole
    quad(r.xMin(), h.yMax(), r.xMax(), r.yMax());  // above
    quad(r.xMin(), h.yMin(), h.xMin(), h.yMax());  // left
    quad(h.xMax(), h.yMin(), r.xMax(), h.yMax());  // right
}

bool HoleMask::IsRaycastLocationValid(Vector2 worldPoint) const {
    Rect h = HoleInLocalSpace();
    // Without a hole the whole rect takes pointers.
    if (h.width <= 0.0f) return true;
    Vector2 local = rectTransform()->WorldToLocal(worldPoint);
    return !h.Contains(local) || !IsOpenAt(h, local);
}

}  // namespace engine
