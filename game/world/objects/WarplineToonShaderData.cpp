/*
 * Keeps two colours and puts them into a renderer's property block, which leaves the shared
 * material unchanged. The setters only store a value and raise isDirty, so several changes can go
 * out in one write. UpdatePropertyBlock sets both colours even when one of them changed.
 */
#include "game/world/objects/WarplineToonShaderData.h"

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

REFLECT_TYPE(WarplineToonShaderData);

// The scenes store the multiply colour as "multColor".
void WarplineToonShaderData::Reflect(engine::TypeBuilder<WarplineToonShaderData>& t) {
    t.Base<BaseShaderData>()
        .Field("meshRenderer", &WarplineToonShaderData::meshRenderer)
        .Field("multColor", &WarplineToonShaderData::color)
        .Field("addColor", &WarplineToonShaderData::addColor);
}

int WarplineToonShaderData::ColorId() {
    // Looked up on the first call and then kept, so later writes skip the search by name.
    static const int id = engine::Shader::PropertyToID(MULT_COLOR);
    return id;
}

int WarplineToonShaderData::AddColorId() {
    static const int id = engine::Shader::PropertyToID(ADD_COLOR);
    return id;
}

void WarplineToonShaderData::Awake() {
    // UseRenderer is called just for an assigned renderer; otherwise the base class keeps its own
    // choice.
    if (meshRenderer) UseRenderer(meshRenderer.get());
}

void WarplineToonShaderData::SetMultColor(engine::Color value) {
    color = value;
    isDirty = true;
}

void WarplineToonShaderData::SetAddColor(engine::Color value) {
    addColor = value;
    isDirty = true;
}

void WarplineToonShaderData::UpdatePropertyBlock(engine::MaterialPropertyBlock& block) {
    block.SetColor(ColorId(), color);
    block.SetColor(AddColorId(), addColor);
}
