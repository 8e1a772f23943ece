#pragma once
// The tint of one renderer drawn with the bent toon look: a multiply colour (its alpha says how
// much of it applies) and an additive colour (weighted by its alpha), both transparent black,
// so without a tint the material shows as it is. Written to the renderer's property block late
// in the frame, only after a change.
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "game/world/objects/effects/BaseShaderData.h"

class WarplineToonShaderData : public BaseShaderData {
public:
    static constexpr const char* MULT_COLOR = "_PPDColor";
    static constexpr const char* ADD_COLOR = "_PPDAddColor";
    static int ColorId();
    static int AddColorId();

    engine::Ref<engine::Renderer> meshRenderer;  // the object's own renderer when not set

    engine::Color MultColor() const { return color; }
    engine::Color AddColor() const { return addColor; }
    void SetMultColor(engine::Color value);
    void SetAddColor(engine::Color value);
    // Writes the block now.
    void Apply() { UpdatePropertyBlockInternal(), isDirty = false; }

    void Awake() override;

    static void Reflect(engine::TypeBuilder<WarplineToonShaderData>& t);

protected:
    void UpdatePropertyBlock(engine::MaterialPropertyBlock& block) override;

private:
    engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color addColor{0.0f, 0.0f, 0.0f, 0.0f};
};
