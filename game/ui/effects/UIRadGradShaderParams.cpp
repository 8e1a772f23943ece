/*
 * Makes a material for the graphic on this object and copies the gradient values into it. Awake
 * creates the material, and OnEnable then fills it through UpdateMaterial. Changing a field later
 * has no visible effect until UpdateMaterial is called again.
 */
#include "game/ui/effects/UIRadGradShaderParams.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Graphic.h"

namespace {

struct Ids {
    int transform = engine::Shader::PropertyToID("_Transform");
    int hardness = engine::Shader::PropertyToID("_Hardness");
    int colorA = engine::Shader::PropertyToID("_ColorA");
    int colorB = engine::Shader::PropertyToID("_ColorB");
};

const Ids& ShaderIds() {
    // Built on the first call, so the property lookups do not run during static initialisation.
    static const Ids ids;
    return ids;
}

}  // namespace

// Defined here because deleting through the unique_ptr needs the complete Material type, which the
// header only declares.
UIRadGradShaderParams::~UIRadGradShaderParams() = default;

void UIRadGradShaderParams::Awake() {
    graphic = GetComponent<engine::Graphic>();
    CreateMaterial();
}

void UIRadGradShaderParams::CreateMaterial() {
    if (!graphic) return;
    material = std::make_unique<engine::Material>();
    material->SetShader(gradientShader);
    // The graphic gets a plain pointer while this component keeps ownership, so the material lasts
    // only until the component is destroyed or CreateMaterial runs again.
    graphic->SetMaterial(material.get());
}

void UIRadGradShaderParams::UpdateMaterial() {
    engine::Material* target = graphic ? graphic->material() : nullptr;
    if (!target) return;
    const Ids& ids = ShaderIds();
    target->SetVector(ids.transform, transformations);
    target->SetFloat(ids.hardness, hardness);
    target->SetColor(ids.colorA, colorA);
    target->SetColor(ids.colorB, colorB);
}

void UIRadGradShaderParams::Reflect(engine::TypeBuilder<UIRadGradShaderParams>& t) {
    t.Base<engine::Behaviour>()
        .Field("gradientShader", &UIRadGradShaderParams::gradientShader)
        .Field("colorA", &UIRadGradShaderParams::colorA)
        .Field("colorB", &UIRadGradShaderParams::colorB)
        .Field("hardness", &UIRadGradShaderParams::hardness)
        .Field("transformations", &UIRadGradShaderParams::transformations)
        .Method("UpdateMaterial", &UIRadGradShaderParams::UpdateMaterial);
}

REFLECT_TYPE(UIRadGradShaderParams);
