/*
 * Stores hand-set layout sizes and asks for a new layout pass when one of them really changes.
 * Each setter compares before it stores, then passes the object's rect to LayoutRebuilder, which
 * queues the work instead of doing it at once. Reflection is given the fields themselves, not the
 * setters.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
    t.Base<UIBehaviour>()
        .Field("ignoreLayout", &LayoutElement::ignoreLayout_)
        .Field("minWidth", &LayoutElement::minWidth_)
        .Field("minHeight", &LayoutElement::minHeight_)
        .Field("preferredWidth", &LayoutElement::preferredWidth_)
        .Field("preferredHeight", &LayoutElement::preferredHeight_)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight_)
        .Field("layoutPriority", &LayoutElement::layoutPriority_);
}
REFLECT_TYPE(LayoutElement);

void LayoutElement::SetIgnoreLayout(bool v) {
    if (v == ignoreLayout_) return;
    ignoreLayout_ = v;
    SetDirty();
}

// Exact comparison is enough, since it only has to filter out rewrites of the same value. NaN
// never equals itself, so setting it marks the layout on each call.
void LayoutElement::Set(float& field, float v) {
    if (field == v) return;
    field = v;
    SetDirty();
}

void LayoutElement::SetMinWidth(float v) { Set(minWidth_, v); }
void LayoutElement::SetMinHeight(float v) { Set(minHeight_, v); }
void LayoutElement::SetPreferredWidth(float v) { Set(preferredWidth_, v); }
void LayoutElement::SetPreferredHeight(float v) { Set(preferredHeight_, v); }
void LayoutElement::SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
void LayoutElement::SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }

void LayoutElement::SetLayoutPriority(int v) {
    if (v == layoutPriority_) return;
    layoutPriority_ = v;
    SetDirty();
}

void LayoutElement::SetDirty() {
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine
