/*
 * Keeps a widget's mesh in step with its state. Setters and lifecycle hooks only set the dirty
 * flag or ask for a layout pass; the mesh is built later in Rebuild, where OnPopulateMesh fills it
 * and the modifiers then edit it in turn.
 */
#include "engine/ui/Graphic.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Base<UIBehaviour>()
        .Field("color", &Graphic::color_)
        .Field("raycastTarget", &Graphic::raycastTarget_)
        .Field("material", &Graphic::material_);
}

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetMaterial(Material* m) {
    material_ = m;
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::OnEnable() { SetAllDirty(); }

// The mesh is left alone; only the surrounding layout has to react, and OnEnable marks the mesh
// dirty again.
void Graphic::OnDisable() { SetLayoutDirty(); }

void Graphic::Rebuild() {
    if (!verticesDirty_) return;
    // Cleared before the build, so a change marked during it survives for the next Rebuild.
    verticesDirty_ = false;
    RebuildMesh();
}

void Graphic::RebuildMesh() {
    ++rebuildCount_;
    mesh_.Clear();
    if (rectTransform()) OnPopulateMesh(mesh_);
    ApplyModifiers();
}

void Graphic::ApplyModifiers() {
    const auto& list = gameObject()->components();
    // Component order matters: each modifier receives the mesh as the previous one left it.
    for (size_t i = 0; i < list.size(); ++i) {
        auto* modifier = ComponentCast<IMeshModifier>(list[i].get());
        if (!modifier) continue;
        auto* b = ComponentCast<Behaviour>(list[i].get());
        if (b && !b->enabled()) continue;
        modifier->ModifyMesh(mesh_);
    }
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    Rect r = rectTransform()->rect();
    vh.AddRectQuad(r.min(), r.max(), Color32(color_), {0.0f, 0.0f}, {1.0f, 1.0f});
}

bool Graphic::Raycast(Vector2 worldPoint) const {
    auto* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(worldPoint) && IsRaycastLocationValid(worldPoint);
}

}  // namespace engine
