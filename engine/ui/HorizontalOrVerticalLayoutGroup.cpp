/*
 * Lays children out in a row or column in two stages per axis. CalcAlongAxis totals the children's
 * min, preferred and flexible sizes and stores them through SetLayoutInputForAxis;
 * SetChildrenAlongAxis later reads those totals back to divide the group's real size. The totals
 * must therefore be current before children are placed along the main axis. Both stages take child
 * sizes from GetChildSizes and scales from ChildScale, so that what was measured matches what is
 * placed, and Place writes the result to the child.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing_)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth_)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight_)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth_)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight_)
        .Field("childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth_)
        .Field("childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight_)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement_);
}

// Each setter returns early on an equal value, so setting the same value again does not cause a
// new layout.
#define SETTER(Name, field, Type)                              \
    void HorizontalOrVerticalLayoutGroup::Set##Name(Type v) { \
        if (field == v) return;                                \
        field = v;                                             \
        SetDirty();                                            \
    }
SETTER(Spacing, spacing_, float)
SETTER(ChildForceExpandWidth, childForceExpandWidth_, bool)
SETTER(ChildForceExpandHeight, childForceExpandHeight_, bool)
SETTER(ChildControlWidth, childControlWidth_, bool)
SETTER(ChildControlHeight, childControlHeight_, bool)
SETTER(ChildScaleWidth, childScaleWidth_, bool)
SETTER(ChildScaleHeight, childScaleHeight_, bool)
SETTER(ReverseArrangement, reverseArrangement_, bool)
#undef SETTER

RectTransform* HorizontalOrVerticalLayoutGroup::ChildAt(size_t i) const {
    // Only the order of placing is reversed: with three children, index 0 gives list[2]. The index
    // must be below the list's size.
    const auto& list = rectChildren();
    return reverseArrangement_ ? list[list.size() - 1 - i] : list[i];
}

float HorizontalOrVerticalLayoutGroup::ChildScale(RectTransform* child, int axis) const {
    bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    return useScale ? child->localScale()[axis] : 1.0f;
}

// Gives the unscaled sizes of one child on one axis; callers apply ChildScale themselves.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (controlSize) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child whose size is not controlled cannot shrink or grow, so min and preferred are
        // both its present size.
        min = preferred = child->sizeDelta()[axis];
        flexible = 0.0f;
    }
    // Force expand gives a child a flexible size of at least 1, so it takes a share of the surplus
    // even if it asked for none. A larger value of its own is kept.
    if (forceExpand) flexible = Mathf::Max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    // True when the axis measured is not the one the children follow: a row (isVertical false) on
    // axis 1, or a column on axis 0.
    bool across = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = ChildScale(child, axis);
        if (across) {
            // Across, the children overlap in extent, so the largest one decides. Padding is added
            // to each candidate because the starting total is the padding alone.
            totalMin = Mathf::Max(min * scale + padding, totalMin);
            totalPreferred = Mathf::Max(preferred * scale + padding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            totalMin += min * scale + spacing_;
            totalPreferred += preferred * scale + spacing_;
            totalFlexible += flexible;
        }
    }
    // Each child added one spacing, but there is one gap fewer than children. With padding 10,
    // spacing 5 and two children of min 50, the total is 10 + 55 + 55 - 5 = 115.
    if (!across && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred from falling below min, which the interpolation in SetAlongAxis relies on.
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = rectTransform()->rect().size()[axis];
    bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    float alignment = GetAlignmentOnAxis(axis);
    if (isVertical != (axis == 1)) SetAcrossAxis(axis, size, controlSize, alignment);
    else SetAlongAxis(axis, size, controlSize, alignment);
}

// Across the row: each child fills the inner size within its min and (when not
// flexible) preferred size, aligned inside the group.
void HorizontalOrVerticalLayoutGroup::SetAcrossAxis(int axis, float size, bool controlSize, float alignment) {
    bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float inner = size - static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    for (size_t i = 0; i < rectChildren().size(); ++i) {
        RectTransform* child = ChildAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = ChildScale(child, axis);
        // With inner 80, min 20 and preferred 50, an inflexible child gets 50 and a flexible one
        // 80. A min above the inner size wins, so the child then overflows the padding.
        float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
        float start = GetStartOffset(axis, required * scale);
        if (controlSize) {
            Place(child, axis, start, required, scale);
        } else {
            // The child keeps its own size and is aligned within the cell: a cell of 80, a child
            // of 50 and alignment 0.5 move it by 15 before scaling.
            float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
            Place(child, axis, start + offsetInCell * scale, child->sizeDelta()[axis], scale);
        }
    }
}

// Along the row: min sizes first, then towards the preferred sizes, then the
// surplus shared by flexible size; with no flexible child the row is aligned.
void HorizontalOrVerticalLayoutGroup::SetAlongAxis(int axis, float size, bool controlSize, float alignment) {
    bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float flexibleMultiplier = 0.0f;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
        // GetStartOffset is given the content size without padding, as in SetAcrossAxis, so the
        // padding inside the preferred total is taken off. When something is flexible, the row
        // starts at the padding instead and the surplus is shared: 100 over flexible sizes 1 and 3
        // gives a multiplier of 25, so 25 and 75.
        if (GetTotalFlexibleSize(axis) == 0.0f) pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        else flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero. With a min total of 100, a preferred total of 200 and a
    // size of 150 the factor is 0.5, so a child of min 20 and preferred 60 gets 40.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (size_t i = 0; i < rectChildren().size(); ++i) {
        RectTransform* child = ChildAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = ChildScale(child, axis);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            Place(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            Place(child, axis, pos + offsetInCell * scale, child->sizeDelta()[axis], scale);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child still takes
        // up its full share of the row.
        pos += childSize * scale + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::Place(RectTransform* child, int axis, float pos, float size, float scale) {
    // With both anchors on the top-left corner, sizeDelta is the child's size itself and positions
    // count from that corner.
    child->SetAnchors(Vector2::up(), Vector2::up());
    // The other component is read and written back unchanged, since each axis has its own pass.
    Vector2 sizeDelta = child->sizeDelta();
    sizeDelta[axis] = size;
    child->SetSizeDelta(sizeDelta);
    Vector2 anchored = child->anchoredPosition();
    Vector2 pivot = child->pivot();
    // Turns the offset of the near edge into a pivot position. For pos 10, size 100, a centred
    // pivot and scale 1, x is 60; y is -60, because pos counts downwards while y points up.
    anchored[axis] = axis == 0 ? pos + size * pivot.x * scale : -pos - size * (1.0f - pivot.y) * scale;
    child->SetAnchoredPosition(anchored);
}

}  // namespace engine
