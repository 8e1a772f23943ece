/*
 * Places the children in one pass, run on enable and on both layout input calls: it gathers the
 * rects that take part, derives a step from its own width and writes local positions. The result
 * depends on width and child order alone, so repeating the pass is harmless.
 */
#include "game/ui/effects/HorizontalLinearLayout.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace {

// One component that asks to be ignored is enough to leave the child out.
bool IgnoresLayout(const engine::GameObject* go) {
    for (const auto& c : go->components())
        if (auto* ignorer = dynamic_cast<const engine::ILayoutIgnorer*>(c.get()); ignorer && ignorer->ignoreLayout())
            return true;
    return false;
}

}  // namespace

void HorizontalLinearLayout::OnEnable() {
    LayoutGroup::OnEnable();
    CalculateChildPositions();
}

void HorizontalLinearLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateChildPositions();
}

void HorizontalLinearLayout::CalculateLayoutInputVertical() {
    CalculateChildPositions();
}

void HorizontalLinearLayout::CalculateChildPositions() {
    engine::RectTransform* self = rectTransform();
    if (!self || self->childCount() == 0) return;
    // Refilled on every pass, so no pointer to a child removed since is used.
    children.clear();
    for (engine::Transform* child : self->children()) {
        auto* rect = dynamic_cast<engine::RectTransform*>(child);
        if (rect && !IgnoresLayout(rect->gameObject())) children.push_back(rect);
    }
    const float width = self->rect().width;
    const size_t n = children.size();
    // Four children leave three gaps: a width of 300 gives a step of 100 and x of -150, -50, 50
    // and 150. Fewer than two have no gap to divide by.
    const float step = n >= 2 ? width / static_cast<float>(n - 1) : 0.0f;
    for (size_t i = 0; i < n; ++i)
        children[i]->SetLocalPosition({-width / 2.0f + step * static_cast<float>(i), 0.0f, 0.0f});
}

void HorizontalLinearLayout::Reflect(engine::TypeBuilder<HorizontalLinearLayout>& t) {
    t.Base<engine::LayoutGroup>();
}

REFLECT_TYPE(HorizontalLinearLayout);
