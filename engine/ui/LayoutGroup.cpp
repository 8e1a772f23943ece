/*
 * Collects the children a layout group places and turns padding and alignment into positions for
 * them. The horizontal calculation refills the child list, and later steps of the pass read it, so
 * that calculation must come first. Subclasses store their totals per axis and place children with
 * the offset helpers. Changed settings mark the layout for a rebuild.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// One ignorer that says yes is enough. A disabled Behaviour loses its say, while a component that
// is no Behaviour always counts.
bool IgnoresLayout(const GameObject* go) {
    const auto& list = go->components();
    for (size_t i = 0; i < list.size(); ++i) {
        auto* ignorer = ComponentCast<ILayoutIgnorer>(list[i].get());
        if (!ignorer) continue;
        auto* b = ComponentCast<Behaviour>(list[i].get());
        if ((!b || b->enabled()) && ignorer->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Base<UIBehaviour>().Field("padding", &LayoutGroup::padding_).Field("childAlignment", &LayoutGroup::childAlignment_);
}

void LayoutGroup::SetPadding(const RectOffset& p) {
    if (p == padding_) return;
    padding_ = p;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    if (a == childAlignment_) return;
    childAlignment_ = a;
    SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Cleared before the rect check, so a group without a rect ends up with no children and not
    // with those of the last pass.
    rectChildren_.clear();
    RectTransform* self = rectTransform();
    if (!self) return;
    for (Transform* child : self->children()) {
        auto* rt = ComponentCast<RectTransform>(child);
        if (!rt || !rt->gameObject()->activeInHierarchy() || IgnoresLayout(rt->gameObject())) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFractionFromTop(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = rectTransform()->rect().size()[axis];
    float surplus = available - required;
    // With a width of 200, 10 of padding on each side and centred content of 100, the surplus is
    // 80 and the start 10 + 40 = 50. Content that is too large gives a negative surplus, so
    // centred content spills over both ends.
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Children are anchored to the group's top-left corner; positions grow right and down.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    // With both anchors on one point, sizeDelta is the rect's actual size, so the size can be
    // written to it directly.
    child->SetAnchors(Vector2::up(), Vector2::up());
    Vector2 sizeDelta = child->sizeDelta();
    sizeDelta[axis] = size;
    child->SetSizeDelta(sizeDelta);
    Vector2 anchored = child->anchoredPosition();
    Vector2 pivot = child->pivot();
    // The anchored position refers to the pivot, not the edge, and its y grows upwards while pos
    // grows downwards. For pos 10 and size 40, a pivot.x of 0.5 gives x = 30 and a pivot.y of 0.25
    // gives y = -40.
    anchored[axis] = axis == 0 ? pos + size * pivot.x : -pos - size * (1.0f - pivot.y);
    child->SetAnchoredPosition(anchored);
}

void LayoutGroup::SetDirty() {
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnEnable() { SetDirty(); }

void LayoutGroup::OnDisable() {
    // The group is gone from the chain now; the parent's layout may still depend on it.
    if (auto* rt = rectTransform(); rt && rt->parentRect()) LayoutRebuilder::MarkLayoutForRebuild(rt->parentRect());
}

}  // namespace engine
