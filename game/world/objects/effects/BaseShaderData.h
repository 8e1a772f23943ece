#pragma once
// Shader values of one renderer written through its property block, so objects that share a
// material can still look different. A change marks the component dirty; the block is rewritten
// once, late in the next frame, keeping the other values it holds.
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/runtime/Component.h"

namespace engine {
class Renderer;
}

class BaseShaderData : public engine::Behaviour {
public:
    bool IsDirty() const { return isDirty; }
    // Rewrites the block now: read the renderer's block, let the subclass write, give it back.
    void UpdatePropertyBlockInternal();

    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<BaseShaderData>& t);

protected:
    virtual void UpdatePropertyBlock(engine::MaterialPropertyBlock& block) = 0;
    // The object's mesh renderer, looked up on first use.
    engine::Renderer* renderer();
    void UseRenderer(engine::Renderer* r);

    bool isDirty = true;

private:
    engine::MaterialPropertyBlock mpb;
    engine::Ref<engine::Renderer> mRenderer;
};
