#pragma once
// The tint of one renderer drawn with the bent toon look: a multiply colour (its alpha says how
// much of it applies) and an additive colour (weighted by its alpha), both transparent black,
// so without a tint the material shows as it is. Written to the renderer's property block late
// in the frame, only after a change.
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/runtime/Component.h"

namespace engine {
class Renderer;
}

class WarplineToonShaderData : public engine::Behaviour {
public:
    static constexpr const char* MULT_COLOR = "_MultColor";
    static constexpr const char* ADD_COLOR = "_AddColor";

    engine::Ref<engine::Renderer> meshRenderer;  // the object's own renderer when not set

    engine::Color MultColor() const { return multColor; }
    engine::Color AddColor() const { return addColor; }
    void SetMultColor(engine::Color color);
    void SetAddColor(engine::Color color);
    bool IsDirty() const { return dirty; }
    // The colour the tint makes of a material colour.
    engine::Color Tint(engine::Color base) const;
    // Writes the block now.
    void Apply();

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<WarplineToonShaderData>& t);

private:
    engine::Color multColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color addColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool dirty = true;
    engine::MaterialPropertyBlock block;  // reused: a pulsing tint writes every frame
};
