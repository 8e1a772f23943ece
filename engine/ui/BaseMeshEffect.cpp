/*
 * Marks the graphic's vertices dirty whenever the effect is enabled or disabled.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void BaseMeshEffect::Reflect(TypeBuilder<BaseMeshEffect>& t) { t.Base<UIBehaviour>(); }

Graphic* BaseMeshEffect::graphic() const {
    // A miss is not cached, so a graphic added later is still found.
    if (!graphic_) graphic_ = gameObject()->GetComponent<Graphic>();
    return graphic_;
}

void BaseMeshEffect::SetGraphicDirty() const {
    if (auto* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable() { SetGraphicDirty(); }

void BaseMeshEffect::OnDisable() { SetGraphicDirty(); }

}  // namespace engine
