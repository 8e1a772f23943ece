/*
 * Runs a read, modify, write cycle on the renderer's property block, with the subclass supplying
 * the middle step and isDirty deciding whether LateUpdate runs it.
 */
#include "game/world/objects/effects/BaseShaderData.h"

#include "engine/render/Renderer.h"

engine::Renderer* BaseShaderData::renderer() {
    if (!mRenderer) mRenderer = GetComponent<engine::Renderer>();
    return mRenderer.get();
}

void BaseShaderData::UseRenderer(engine::Renderer* r) {
    mRenderer = r;
}

void BaseShaderData::UpdatePropertyBlockInternal() {
    engine::Renderer* r = renderer();
    if (!r) return;
    r->GetPropertyBlock(mpb);
    UpdatePropertyBlock(mpb);
    r->SetPropertyBlock(mpb);
}

void BaseShaderData::LateUpdate() {
    if (!isDirty) return;
    UpdatePropertyBlockInternal();
    // Cleared even if no renderer was found, so that change is not retried until something marks
    // it again.
    isDirty = false;
}

void BaseShaderData::Reflect(engine::TypeBuilder<BaseShaderData>& t) {
    t.Base<engine::Behaviour>();
}

REFLECT_TYPE(BaseShaderData);
