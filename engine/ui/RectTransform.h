#pragma once
// RectTransform: a Transform that places a rectangle inside its parent's rect.
// The anchors are fractions of the parent rect; the pivot is a fraction of this
// rect. localPosition is derived: the anchor reference point (the anchors
// interpolated by the pivot) plus anchoredPosition. When the parent's rect
// changes, the layout of every child is recomputed at once.
//
// While the object is inactive, anchoredPosition is what counts: a localPosition
// set then is replaced by the anchored one when the object activates (scene data
// and copies write the fields directly, so this keeps them consistent).
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    // The pivot relative to the anchor reference point.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    // The size minus the part the anchors give.
    Vector2 sizeDelta() const { return sizeDelta_; }
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // This rect in its own space: the pivot is the origin.
    Rect rect() const { return rect_; }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    void GetLocalCorners(Vector3 corners[4]) const;
    // The world-space box around the corners (screen pixels for an overlay canvas, y up).
    Rect worldRect() const;
    // A world-space point (z ignored) in this rect's own space.
    Vector2 WorldToLocal(Vector2 world) const;
    bool ContainsWorldPoint(Vector2 world) const { return rect_.Contains(WorldToLocal(world)); }

    // Sets sizeDelta so the rect is `size` long on the axis with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` away from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent as a rect transform, or null.
    RectTransform* parentRect() const;

    static void Reflect(TypeBuilder<RectTransform>& t);

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    // Recomputes rect and localPosition from the fields and the parent rect.
    void Recalculate();
    void SetRect(const Rect& r);
    Rect ParentRectValue() const;
    Vector2 AnchorReference(const Rect& parent) const;
    void NotifyDimensionsChanged();
    void NotifyParentChanged();
    static void NotifyChildrenChanged(Transform* parent);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};

    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    Vector2 appliedLocal_;  // the localPosition this rect last derived or saw
    Ref<Transform> lastParent_;  // told when this child leaves it
    bool initialised_ = false;
    bool applying_ = false;
    bool activated_ = false;
};

}  // namespace engine
