/*
 * Turns anchors, pivot, anchored position and size delta into a rect and a local position. The
 * setters write their fields and call Recalculate, which reads the parent's rect, sets the local
 * position and hands the new rect to SetRect; that lays out the children before it tells this
 * object's behaviours. OnTransformChanged works the other way, deriving the anchored position from
 * a local position set through Transform. applying_ and appliedLocal_ keep the two directions from
 * feeding each other.
 */
#include "engine/ui/RectTransform.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
namespace {

bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

// Calls `hook` on every active UIBehaviour of the object, in component order.
template <class F>
void ForEachUIBehaviour(GameObject* go, F&& hook) {
    if (!go) return;
    const auto& list = go->components();
    // Walks by index and reads the size again on each pass, so a list that grows during a hook
    // leaves no dangling iterator.
    for (size_t i = 0; i < list.size(); ++i) {
        auto* b = ComponentCast<UIBehaviour>(list[i].get());
        if (b && b->isActiveAndEnabled()) hook(b);
    }
}

}  // namespace

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Base<Transform>()
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
}
REFLECT_TYPE(RectTransform);

// With anchoredPosition.x 10, width 100 and pivot 0.5, the offsets are 10 - 50 = -40 here and 10 +
// 50 = 60 in offsetMax.
Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (Same(v, anchorMin_)) return;
    anchorMin_ = v;
    Recalculate();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (Same(v, anchorMax_)) return;
    anchorMax_ = v;
    Recalculate();
}

// Both anchors are stored before the one Recalculate, so children and behaviours never see a rect
// built from one new and one old anchor.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (Same(min, anchorMin_) && Same(max, anchorMax_)) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Recalculate();
}

void RectTransform::SetPivot(Vector2 v) {
    if (Same(v, pivot_)) return;
    pivot_ = v;
    Recalculate();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (Same(v, anchoredPosition_)) return;
    anchoredPosition_ = v;
    Recalculate();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (Same(v, sizeDelta_)) return;
    sizeDelta_ = v;
    Recalculate();
}

// Moving one corner keeps the other where it is.
void RectTransform::SetOffsetMin(Vector2 v) {
    // With size 100, pivot 0.5 and anchored position 0, moving offsetMin from -50 to -30 is a
    // change of 20: the size becomes 80, the position 10, and offsetMax stays 10 + 40 = 50.
    Vector2 change = v - offsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vector2::Scale(change, Vector2::one() - pivot_);
    Recalculate();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 change = v - offsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Vector2::Scale(change, pivot_);
    Recalculate();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    corners[0] = {rect_.xMin(), rect_.yMin(), 0.0f};
    corners[1] = {rect_.xMin(), rect_.yMax(), 0.0f};
    corners[2] = {rect_.xMax(), rect_.yMax(), 0.0f};
    corners[3] = {rect_.xMax(), rect_.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 lo = c[0], hi = c[0];
    // A rotated rect can have its extremes at any corner, so all four are compared.
    for (int i = 1; i < 4; ++i) {
        lo = Vector2::Min(lo, c[i]);
        hi = Vector2::Max(hi, c[i]);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
    // The point on this rect's plane: keep the rect's own depth.
    return InverseTransformPoint({world.x, world.y, position().z});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    // In a parent 400 wide, anchors 0.25 and 0.75 already give 200, so asking for 300 stores a
    // sizeDelta of 100.
    sizeDelta_[i] = size - ParentRectValue().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    Recalculate();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool far = edge == Edge::Top || edge == Edge::Right;
    float anchor = far ? 1.0f : 0.0f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    // The position is that of the pivot, measured from the edge. At the right edge with inset 10,
    // size 100 and pivot 0.5 it is -10 - 50 = -60, so the rect spans -110 to -10.
    anchoredPosition_[i] = far ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    Recalculate();
}

RectTransform* RectTransform::parentRect() const { return ComponentCast<RectTransform>(parent()); }

Rect RectTransform::ParentRectValue() const {
    auto* p = parentRect();
    return p ? p->rect_ : Rect{};
}

// The result is in the parent's own space. Anchors 0 and 1 in a parent from -200 to 200 with pivot
// 0.25 give -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    Vector2 lo = parent.position() + Vector2::Scale(anchorMin_, parent.size());
    Vector2 hi = parent.position() + Vector2::Scale(anchorMax_, parent.size());
    return lo + Vector2::Scale(hi - lo, pivot_);
}

void RectTransform::Recalculate() {
    Rect parent = ParentRectValue();
    Vector2 size = Vector2::Scale(anchorMax_ - anchorMin_, parent.size()) + sizeDelta_;
    Vector2 local = AnchorReference(parent) + anchoredPosition_;
    initialised_ = true;
    appliedLocal_ = local;
    Vector3 lp = localPosition();
    if (!Same(lp, local)) {
        // While this is set OnTransformChanged returns at once, so a position derived here is not
        // mistaken for a move made through the Transform. The z is passed through unchanged.
        applying_ = true;
        SetLocalPosition({local.x, local.y, lp.z});
        applying_ = false;
    }
    SetRect(Rect(-Vector2::Scale(pivot_, size), size));
}

void RectTransform::SetRect(const Rect& r) {
    // An unchanged rect ends the recursion: children depend on this rect, not on where it sits, so
    // a plain move lays out nothing below and runs no dimension hooks.
    if (r == rect_) return;
    rect_ = r;
    // rect_ must already be stored, since each child reads it through ParentRectValue. Behaviours
    // are told last and find the children laid out.
    for (size_t i = 0; i < children().size(); ++i)
        if (auto* child = ComponentCast<RectTransform>(children()[i])) child->Recalculate();
    NotifyDimensionsChanged();
}

void RectTransform::OnTransformChanged() {
    if (applying_) return;
    Vector3 lp = localPosition();
    if (!initialised_) {
        // Took a plain transform's place: the pose stays, the anchored position follows it.
        // A live object gets no activation call for the new transform, so it counts as activated now.
        activated_ = gameObject() && gameObject()->activeInHierarchy();
        lastParent_ = parent();
        Rect parent = ParentRectValue();
        anchoredPosition_ = Vector2(lp) - AnchorReference(parent);
        Recalculate();
        return;
    }
    // The comparison drops calls that left x and y alone, such as a move in z.
    if (!activated_ || Same(lp, appliedLocal_)) return;
    // Moved through the Transform: the anchored position follows.
    anchoredPosition_ = Vector2(lp) - AnchorReference(ParentRectValue());
    // Only the record needs updating: the transform is already there, and the rect does not depend
    // on the position.
    appliedLocal_ = lp;
}

// The old parent is known only from lastParent_, so it is told before that is overwritten. The
// anchored position is kept and the local position derived anew from it under the new parent.
void RectTransform::OnParentChanged() {
    if (Transform* old = lastParent_.get()) NotifyChildrenChanged(old);
    lastParent_ = parent();
    Recalculate();
    NotifyParentChanged();
    if (parent()) NotifyChildrenChanged(parent());
}

void RectTransform::OnActivated() {
    activated_ = true;
    lastParent_ = parent();
    Recalculate();
    // The parent is told after Recalculate, so its behaviours read an up-to-date child.
    if (parent()) NotifyChildrenChanged(parent());
}

void RectTransform::OnDeactivated() {
    activated_ = false;
    if (parent()) NotifyChildrenChanged(parent());
}

void RectTransform::NotifyDimensionsChanged() {
    ForEachUIBehaviour(gameObject(), [](UIBehaviour* b) { b->OnRectTransformDimensionsChange(); });
}

void RectTransform::NotifyParentChanged() {
    ForEachUIBehaviour(gameObject(), [](UIBehaviour* b) { b->OnTransformParentChanged(); });
}

// The hooks run on the parent's object, not on this one.
void RectTransform::NotifyChildrenChanged(Transform* parent) {
    ForEachUIBehaviour(parent->gameObject(), [](UIBehaviour* b) { b->OnTransformChildrenChanged(); });
}

}  // namespace engine
