#pragma once
// The toon look's overlay colour of one renderer: a flash laid over the lit colour by its alpha.
#include "engine/core/Color.h"
#include "game/world/objects/effects/BaseShaderData.h"

class ToonShaderData : public BaseShaderData {
public:
    static int OverlayColorId();  // "_OverlayColor"

    engine::Color overlayColor{0.0f, 0.0f, 0.0f, 0.0f};

    void SetAddColor(engine::Color color);

    static void Reflect(engine::TypeBuilder<ToonShaderData>& t);

protected:
    void UpdatePropertyBlock(engine::MaterialPropertyBlock& block) override;
};
