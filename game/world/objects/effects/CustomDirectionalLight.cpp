/*
 * Publishes the light direction as a global shader vector in OnEnable, so a later turn of the
 * object shows after it is enabled again.
 */
#include "game/world/objects/effects/CustomDirectionalLight.h"

#include "engine/render/Shader.h"
#include "engine/runtime/Transform.h"

int CustomDirectionalLight::LIGHT_DIR_SHADER_ID() {
    static const int id = engine::Shader::PropertyToID("_CustomLightDir");
    return id;
}

void CustomDirectionalLight::OnEnable() {
    const engine::Vector3 f = transform()->forward();
    // A forward of (0, -1, 0) gives (0, 1, 0, 0); w is 0 for a direction.
    engine::Shader::SetGlobalVector(LIGHT_DIR_SHADER_ID(), {-f.x, -f.y, -f.z, 0.0f});
}

void CustomDirectionalLight::Reflect(engine::TypeBuilder<CustomDirectionalLight>& t) {
    t.Base<engine::Behaviour>();
}

REFLECT_TYPE(CustomDirectionalLight);
