#include "game/world/objects/WarplineToonShaderData.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

REFLECT_TYPE(WarplineToonShaderData);

void WarplineToonShaderData::Reflect(engine::TypeBuilder<WarplineToonShaderData>& t) {
    t.Base<engine::Behaviour>()
        .Field("meshRenderer", &WarplineToonShaderData::meshRenderer)
        .Field("multColor", &WarplineToonShaderData::multColor)
        .Field("addColor", &WarplineToonShaderData::addColor);
}

void WarplineToonShaderData::Awake() {
    if (!meshRenderer) meshRenderer = GetComponent<engine::Renderer>();
}

void WarplineToonShaderData::SetMultColor(engine::Color color) {
    multColor = color;
    dirty = true;
}

void WarplineToonShaderData::SetAddColor(engine::Color color) {
    addColor = color;
    dirty = true;
}

engine::Color WarplineToonShaderData::Tint(engine::Color base) const {
    const engine::Color mult = engine::Color::LerpUnclamped(engine::Color::white(), multColor, multColor.a);
    engine::Color tinted = base * mult;
    tinted.r += addColor.r * addColor.a;
    tinted.g += addColor.g * addColor.a;
    tinted.b += addColor.b * addColor.a;
    tinted.a = base.a;
    return tinted;
}

void WarplineToonShaderData::Apply() {
    dirty = false;
    engine::Renderer* renderer = meshRenderer.get();
    if (!renderer) return;
    const engine::Material* material = renderer->sharedMaterial();
    const engine::Color base = material ? material->color() : engine::Color::white();
    block.SetColor(MULT_COLOR, multColor);
    block.SetColor(ADD_COLOR, addColor);
    block.SetColor(engine::Shader::ColorId(), Tint(base));
    renderer->SetPropertyBlock(block);
}

void WarplineToonShaderData::LateUpdate() {
    if (dirty) Apply();
}
