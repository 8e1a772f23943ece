/*
 * Collects the renderers in Awake, and SetAlpha then writes a value to each of them. OnEnable sets
 * 1, so enabling the component again ends any fade in progress.
 */
#include "game/ui/effects/ShaderAlphaSetter.h"

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/GameObject.h"

namespace {

int AlphaId() {
    static const int id = engine::Shader::PropertyToID(ShaderAlphaSetter::ALPHA_SHADER_VALUE);
    return id;
}

}  // namespace

void ShaderAlphaSetter::Awake() {
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>()) renderers.emplace_back(r);
}

void ShaderAlphaSetter::SetAlpha(float a) {
    for (const auto& ref : renderers) {
        engine::Renderer* r = ref.get();
        if (!r) continue;
        // One block serves all the renderers, so it is refilled from each before the write; that
        // keeps a renderer's other overrides and does not carry them to the next.
        r->GetPropertyBlock(block);
        block.SetFloat(AlphaId(), a);
        r->SetPropertyBlock(block);
        if (affectShadowCasting) r->SetCastShadows(a >= 1.0f);
    }
}

void ShaderAlphaSetter::Reflect(engine::TypeBuilder<ShaderAlphaSetter>& t) {
    t.Base<engine::Behaviour>()
        .Field("affectShadowCasting", &ShaderAlphaSetter::affectShadowCasting)
        .Method("SetAlpha", &ShaderAlphaSetter::SetAlpha);
}

REFLECT_TYPE(ShaderAlphaSetter);
