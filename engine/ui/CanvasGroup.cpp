/*
 * Combines canvas groups into one effect: alphas multiply, and both flags hold only if every
 * contributing group allows them. Apply folds one group into its parent's effect on the way down;
 * Evaluate climbs from an object and reaches the result by itself.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Base<UIBehaviour>()
        .Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}
REFLECT_TYPE(CanvasGroup);

void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

CanvasGroup::Effect CanvasGroup::Apply(Effect parent) const {
    if (ignoreParentGroups_) parent = Effect{};
    return {parent.alpha * alpha_, parent.interactable && interactable_, parent.blocksRaycasts && blocksRaycasts_};
}

// The first enabled group on the object counts; disabled ones are passed over.
const CanvasGroup* CanvasGroup::On(const GameObject* go) {
    const auto& list = go->components();
    for (size_t i = 0; i < list.size(); ++i) {
        auto* g = ComponentCast<CanvasGroup>(list[i].get());
        if (g && g->enabled()) return g;
    }
    return nullptr;
}

// A null object yields the default Effect.
CanvasGroup::Effect CanvasGroup::Evaluate(const GameObject* go) {
    // Walk up, folding each group in beneath the ones still above it.
    Effect result;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        const CanvasGroup* g = On(t->gameObject());
        if (!g) continue;
        result = {result.alpha * g->alpha_, result.interactable && g->interactable_,
                  result.blocksRaycasts && g->blocksRaycasts_};
        // Stops after folding this group in: alpha 0.5 under a 0.5 parent gives 0.25, but 0.5 when
        // it ignores parents.
        if (g->ignoreParentGroups_) break;
    }
    return result;
}

}  // namespace engine
