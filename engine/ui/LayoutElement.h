/*
 * Answers the layout pass straight from its fields, so it needs no calculation step of its own.
 * Every change that alters an answer, through a setter or by enabling or disabling, goes through
 * SetDirty.
 */
#pragma once
// LayoutElement: sizes set by hand for the layout group around this object,
// overriding what its graphics report (priority 1). -1 leaves a size unset.
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool v);
    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }
    void SetMinWidth(float v);
    void SetMinHeight(float v);
    void SetPreferredWidth(float v);
    void SetPreferredHeight(float v);
    void SetFlexibleWidth(float v);
    void SetFlexibleHeight(float v);
    void SetLayoutPriority(int v);

    // LayoutUtility skips disabled elements, so switching this one on or off can change the
    // resulting sizes.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

    static void Reflect(TypeBuilder<LayoutElement>& t);

private:
    void Set(float& field, float v);
    void SetDirty();

    bool ignoreLayout_ = false;
    // Any negative value counts as unset, but 0 is a real size: a preferred width of 0 here beats
    // 80 from an element of priority 0.
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int layoutPriority_ = 1;
};

}  // namespace engine
