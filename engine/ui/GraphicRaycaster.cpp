/*
 * Walks the tree of a root canvas and appends a result for each graphic under the point, running
 * the cheap flag and mask tests before the graphic's own hit test. The caller's list is neither
 * cleared nor sorted.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

namespace engine {

REFLECT_TYPE(GraphicRaycaster);

int GraphicRaycaster::sortingOrder() const {
    auto* c = GetComponent<Canvas>();
    return c ? c->sortingOrder() : 0;
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) const {
    auto* c = GetComponent<Canvas>();
    // A nested canvas is part of its root's tree; the root's raycaster covers it.
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) return;
    int order = c->sortingOrder();
    int depth = 0;
    WalkCanvas(gameObject(), [&](GameObject* go, const CanvasWalkState& state) {
        const auto& list = go->components();
        for (size_t i = 0; i < list.size(); ++i) {
            auto* g = ComponentCast<Graphic>(list[i].get());
            if (!g || !g->isActiveAndEnabled()) continue;
            // Counted before the hit tests, so graphics that are not hit still take a number: if
            // the second of three is no raycast target, the others report 0 and 2.
            int d = depth++;
            if (!g->raycastTarget() || !state.group.blocksRaycasts || !state.Contains(screenPoint)) continue;
            if (!g->Raycast(screenPoint)) continue;
            out.push_back({Ref<GameObject>(go), Ref<Graphic>(g), order, d, screenPoint});
        }
    });
}

}  // namespace engine
