#pragma once
// HorizontalOrVerticalLayoutGroup: children in one row or one column. Along the
// main axis a child gets its min size, grows towards its preferred size as room
// allows, then shares any surplus by its flexible size; across it, it fills the
// group or keeps its size, placed by the child alignment.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s);
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool v);
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool v);
    // Whether the group sets the children's sizes or only places them.
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool v);
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool v);
    // Whether a child's local scale counts towards its size.
    bool childScaleWidth() const { return childScaleWidth_; }
    void SetChildScaleWidth(bool v);
    bool childScaleHeight() const { return childScaleHeight_; }
    void SetChildScaleHeight(bool v);
    // Lays the children out from the last to the first.
    bool reverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool v);

    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
    float ChildScale(RectTransform* child, int axis) const;
    void SetAcrossAxis(int axis, float size, bool controlSize, float alignment);
    void SetAlongAxis(int axis, float size, bool controlSize, float alignment);
    RectTransform* ChildAt(size_t i) const;
    static void Place(RectTransform* child, int axis, float pos, float size, float scale);

    float spacing_ = 0.0f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childScaleWidth_ = false;
    bool childScaleHeight_ = false;
    bool reverseArrangement_ = false;
};

}  // namespace engine
