/*
 * Writes a texture, and for an atlas sprite its place in the atlas, into the property block of the
 * renderer's trail material slot. Awake applies the sprite held in the fields; SetTexture may also
 * come before Awake, because it runs Init itself.
 */
#include "game/ui/effects/ParticlesTrailTexture.h"

#include "engine/core/Vector4.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"

namespace {

int MainTexId() {
    static const int id = engine::Shader::PropertyToID("_MainTex");
    return id;
}

int AtlasRectId() {
    static const int id = engine::Shader::PropertyToID("_AtlasRect");
    return id;
}

}  // namespace

void ParticlesTrailTexture::Awake() {
    Init();
    SetTexture(sprite.get(), spriteRect);
}

void ParticlesTrailTexture::Init() {
    if (initialized) return;
    renderer = GetComponent<engine::ParticleSystemRenderer>();
    // Set even when no renderer was found, so the search is not repeated.
    initialized = true;
}

void ParticlesTrailTexture::SetTexture(engine::Texture* texture, engine::Rect rect) {
    Init();
    if (!texture || !renderer) return;
    // Read back first, so that other overrides on this slot survive the write.
    renderer->GetPropertyBlock(mpb, TRAIL_MATERIAL_INDEX);
    if (rect.width != 0.0f && rect.height != 0.0f) {
        const float w = static_cast<float>(texture->width());
        const float h = static_cast<float>(texture->height());
        // Pixels become fractions: a 64 by 32 part at (128, 0) of a 256 by 256 texture gives (0.5,
        // 0, 0.25, 0.125).
        mpb.SetVector(AtlasRectId(), {rect.xMin() / w, rect.yMin() / h, rect.width / w, rect.height / h});
    }
    mpb.SetTexture(MainTexId(), texture);
    renderer->SetPropertyBlock(mpb, TRAIL_MATERIAL_INDEX);
}

void ParticlesTrailTexture::Reflect(engine::TypeBuilder<ParticlesTrailTexture>& t) {
    t.Base<engine::Behaviour>()
        .Field("sprite", &ParticlesTrailTexture::sprite)
        .Field("spriteRect", &ParticlesTrailTexture::spriteRect);
}

REFLECT_TYPE(ParticlesTrailTexture);
