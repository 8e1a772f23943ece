/*
 * Stores the overlay colour and marks it dirty, leaving the base class to write it in LateUpdate,
 * so the last of several changes in a frame wins.
 */
#include "game/world/objects/effects/ToonShaderData.h"

#include "engine/render/Shader.h"

int ToonShaderData::OverlayColorId() {
    static const int id = engine::Shader::PropertyToID("_OverlayColor");
    return id;
}

void ToonShaderData::SetAddColor(engine::Color color) {
    // Assigning the field directly does not mark it dirty.
    overlayColor = color;
    isDirty = true;
}

void ToonShaderData::UpdatePropertyBlock(engine::MaterialPropertyBlock& block) {
    block.SetColor(OverlayColorId(), overlayColor);
}

void ToonShaderData::Reflect(engine::TypeBuilder<ToonShaderData>& t) {
    t.Base<BaseShaderData>().Field("overlayColor", &ToonShaderData::overlayColor);
}

REFLECT_TYPE(ToonShaderData);
