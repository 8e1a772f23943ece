#pragma once
// CanvasWalk: visits a canvas tree in draw order (parents before children,
// siblings in order) with the canvas-group effect and the clip rect that apply
// to each object. Drawing and raycasting share it, so they agree on order.
#include "engine/core/Rect.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

struct CanvasWalkState {
    CanvasGroup::Effect group;
    bool clipped = false;
    Rect clip;  // world space: screen pixels, y up

    bool Contains(Vector2 worldPoint) const { return !clipped || clip.Contains(worldPoint); }
};

// The state the children of `go` see: its masks narrow the clip.
void ApplyMasksOf(const GameObject* go, CanvasWalkState& state);
// Whether a Mask on `go` hides the graphic of `go` itself.
bool HidesOwnGraphic(const GameObject* go);

template <class Visit>
void WalkCanvasNode(GameObject* go, CanvasWalkState state, Visit& visit) {
    if (!go->activeInHierarchy()) return;
    if (const CanvasGroup* g = CanvasGroup::On(go)) state.group = g->Apply(state.group);
    visit(go, state);
    ApplyMasksOf(go, state);
    const auto& children = go->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) WalkCanvasNode(children[i]->gameObject(), state, visit);
}

// visit(GameObject*, const CanvasWalkState&) for `root` and every active object below it.
template <class Visit>
void WalkCanvas(GameObject* root, Visit&& visit) {
    if (root) WalkCanvasNode(root, CanvasWalkState{}, visit);
}

}  // namespace engine
