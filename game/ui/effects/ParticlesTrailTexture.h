#pragma once
// Puts a sprite on the trail material of the particle renderer on its object, through a
// property block; a sprite packed in an atlas also gets its part of the atlas.
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/runtime/Component.h"

namespace engine {
class ParticleSystemRenderer;
class Texture;
}  // namespace engine

class ParticlesTrailTexture : public engine::Behaviour {
public:
    static constexpr int TRAIL_MATERIAL_INDEX = 1;

    engine::Ref<engine::Texture> sprite;
    engine::Rect spriteRect;  // the sprite's part of its texture, in pixels; empty: not packed

    // Finds the particle renderer, once.
    void Init();
    // A sprite: its texture and its part of it (packed in an atlas when the rect is not empty).
    void SetTexture(engine::Texture* texture, engine::Rect rect);
    void SetTexture(engine::Texture* texture) { SetTexture(texture, {}); }

    void Awake() override;

    static void Reflect(engine::TypeBuilder<ParticlesTrailTexture>& t);

private:
    engine::Ref<engine::ParticleSystemRenderer> renderer;
    engine::MaterialPropertyBlock mpb;
    bool initialized = false;
};
