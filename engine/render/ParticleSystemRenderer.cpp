/*
 * Turns the live particles of the sibling ParticleSystem into camera-facing quads. PrepareFrame
 * stores a box around them for bounds(), while Draw reads the particles afresh and hands two
 * triangles per particle to the render context. Both look the system up on each call, so nothing
 * about it is kept between frames.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"

namespace engine {

void ParticleSystemRenderer::PrepareFrame() {
    bounds_ = Bounds(transform()->position(), Vector3::zero());
    const auto* system = GetComponent<ParticleSystem>();
    if (!system) return;
    bool first = true;
    for (const Particle& p : system->particles()) {
        Bounds around(system->WorldPosition(p), Vector3::one() * p.size);
        // The first box replaces the starting one; encapsulating it would stretch the bounds back
        // to the object, which particles may have left far behind.
        if (first)
            bounds_ = around;
        else
            bounds_.Encapsulate(around);
        first = false;
    }
}

void ParticleSystemRenderer::Draw(RenderContext& context) {
    const auto* system = GetComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) return;
    const SurfaceLook look = ResolveLook(0);
    const Transform* eye = context.camera().transform();
    // One pair of axes serves every quad, so all lie parallel to the view plane.
    const Vector3 right = eye->right(), up = eye->up();
    const DrawStyle style{look.texture, sortingOrder(), true};
    for (const Particle& p : system->particles()) {
        const Vector3 center = system->WorldPosition(p);
        // Half extents: size 2 puts each edge 1 unit from the centre.
        const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const Color c = p.color * look.color;
        const WorldVertex bl{center - r - u, c, {0, 0}}, tl{center - r + u, c, {0, 1}};
        const WorldVertex tr{center + r + u, c, {1, 1}}, br{center + r - u, c, {1, 0}};
        context.AddTriangle(bl, tl, tr, style);
        context.AddTriangle(bl, tr, br, style);
    }
}

void ParticleSystemRenderer::Reflect(TypeBuilder<ParticleSystemRenderer>& t) {
    t.Base<Renderer>();
}

REFLECT_TYPE(ParticleSystemRenderer);

}  // namespace engine
