#pragma once
// ParticleSystemRenderer: draws the particles of the ParticleSystem on its
// object as quads that face the camera, tinted by the material's colour and
// textured by its texture; the camera pass sorts them back to front.
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
public:
    // Around the live particles as of the last frame's preparation; the object's position when none.
    Bounds bounds() const override { return bounds_; }
    void PrepareFrame() override;
    void Draw(RenderContext& context) override;

    static void Reflect(TypeBuilder<ParticleSystemRenderer>& t);

private:
    Bounds bounds_;
};

}  // namespace engine
