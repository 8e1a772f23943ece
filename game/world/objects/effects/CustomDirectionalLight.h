#pragma once
// Points the game's shaders at a light: while enabled, the global "_CustomLightDir" is the
// direction from the scene towards the light, the reverse of the object's forward.
#include "engine/runtime/Component.h"

class CustomDirectionalLight : public engine::Behaviour {
public:
    static int LIGHT_DIR_SHADER_ID();

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<CustomDirectionalLight>& t);
};
