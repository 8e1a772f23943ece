/*
 * Builds a hidden row of unchecked marks from a pool, then shows and hides the row as a whole.
 * Init comes first, Indicate reveals the row, and OnAnimationEnd, exposed through reflection,
 * hides it.
 */
#include "game/ui/hud/CheckpointsIndicator.h"

#include "engine/runtime/GameObject.h"
#include "game/core/PoolManager.h"
#include "game/ui/hud/CheckIndicatorElement.h"

void CheckpointsIndicator::Init(int count) {
    Clear();
    gameObject()->SetActive(false);
    const CheckIndicatorElement* prefab = checkpointPrefab.get();
    if (!prefab) return;
    for (int i = 0; i < count; ++i) {
        auto* element = PoolManager::Pool(prefab, layout.get(), false);
        // Ends the loop at the first mark the pool can't supply, so Count can be lower than the
        // count asked for.
        if (!element) return;
        // Moved last so that the sibling order under layout follows the order of the list.
        element->transform()->SetAsLastSibling();
        element->SetChecked(false, false);
        checkpoints.emplace_back(element);
    }
}

void CheckpointsIndicator::Clear() {
    for (const auto& element : checkpoints)
        if (element) element->PushToPool();
    checkpoints.clear();
}

void CheckpointsIndicator::Indicate(int /*index*/) {
    gameObject()->SetActive(true);
}

void CheckpointsIndicator::OnAnimationEnd() {
    gameObject()->SetActive(false);
}

void CheckpointsIndicator::Reflect(engine::TypeBuilder<CheckpointsIndicator>& t) {
    t.Base<engine::Behaviour>()
        .Field("checkpointPrefab", &CheckpointsIndicator::checkpointPrefab)
        .Field("layout", &CheckpointsIndicator::layout)
        .Method("OnAnimationEnd", &CheckpointsIndicator::OnAnimationEnd);
}

REFLECT_TYPE(CheckpointsIndicator);
