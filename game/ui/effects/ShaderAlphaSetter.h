#pragma once
// Fades the renderers on its object and below through their property blocks' "_Alpha"; a
// renderer that is not fully opaque stops casting shadows.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/runtime/Component.h"

namespace engine {
class Renderer;
}

class ShaderAlphaSetter : public engine::Behaviour {
public:
    static constexpr const char* ALPHA_SHADER_VALUE = "_Alpha";

    bool affectShadowCasting = true;

    void SetAlpha(float a);

    void Awake() override;
    void OnEnable() override { SetAlpha(1.0f); }

    static void Reflect(engine::TypeBuilder<ShaderAlphaSetter>& t);

private:
    std::vector<engine::Ref<engine::Renderer>> renderers;  // found when created
    engine::MaterialPropertyBlock block;
};
