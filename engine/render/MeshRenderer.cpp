/*
 * Turns the filter's mesh into coloured world-space vertices and hands them to the render context.
 * Both bounds and Draw find the mesh through a cached filter lookup, and bounds also caches its
 * box under the versions of everything it depends on. Draw may rebuild missing normals on the mesh
 * itself, which raises its revision and so refreshes that box.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Lighting.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/GameObject.h"

namespace engine {

REFLECT_TYPE(MeshRenderer);

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) { t.Base<Renderer>(); }

namespace {
// Shared by every mesh renderer: drawing is single-threaded and one mesh at a time.
std::vector<WorldVertex> worldVertices;
std::vector<int> mirroredTriangles;
}  // namespace

Mesh* MeshRenderer::mesh() const {
    const uint32_t components = gameObject()->componentsVersion();
    // filterKnown_ tells "looked and found none" apart from "not looked yet", so an object without
    // a filter isn't searched on each call.
    if (!filterKnown_ || filterComponents_ != components) {
        filter_ = GetComponent<MeshFilter>();
        filterComponents_ = components;
        filterKnown_ = true;
    }
    return filter_ ? filter_->mesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh();
    const Transform* t = transform();
    // Each part catches a different change: moving the object alters the transform version,
    // SetVertices the revision, and giving the filter another mesh the instance id.
    const BoundsSource source{gameObject()->componentsVersion(), t->version(), m ? m->GetInstanceID() : 0,
                              m ? m->revision() : 0};
    if (boundsKnown_ && source == boundsSource_) return bounds_;
    bounds_ = m ? TransformBounds(m->bounds(), t->localToWorldMatrix()) : Bounds(t->position(), Vector3::zero());
    boundsSource_ = source;
    boundsKnown_ = true;
    return bounds_;
}

void MeshRenderer::Draw(RenderContext& context) {
    Mesh* m = mesh();
    if (!m || m->triangles().empty()) return;
    const SurfaceLook look = ResolveLook(0);
    if (look.lit && m->normals().size() != m->vertices().size()) m->RecalculateNormals();
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    const Matrix4x4 toWorldNormal = toWorld.inverse().transpose();
    const Lighting light = Lighting::Current();
    const auto& vertices = m->vertices();
    const auto& colors = m->colors();
    const auto& uv = m->uv();
    const SurfaceGradient& gradient = look.effects.gradient;
    const bool overlay = look.effects.overlayColor.a > 0.0f;
    // Covers unlit materials, which skipped the check above but whose gradient still reads
    // normals. The references taken earlier stay valid, since only the normals are replaced.
    if (gradient.enabled && m->normals().size() != vertices.size()) m->RecalculateNormals();
    worldVertices.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        WorldVertex& w = worldVertices[i];
        w.position = toWorld.MultiplyPoint3x4(vertices[i]);
        w.color = colors.empty() ? look.color : look.color * colors[i];
        // The gradient works in the mesh's own space, with untransformed position, normal and
        // bounds, so it moves with the object.
        if (gradient.enabled) w.color = gradient.Shade(w.color, vertices[i], m->normals()[i], m->bounds());
        if (look.lit) {
            const Vector3 normal = toWorldNormal.MultiplyVector(m->normals()[i]);
            w.color = look.toon ? light.ShadeToon(w.color, normal) : light.Shade(w.color, normal);
        }
        // Applied after lighting, so the light doesn't shade the overlay colour.
        if (overlay) w.color = look.effects.Overlay(w.color);
        w.uv = uv.empty() ? Vector2::zero() : uv[i];
    }
    const DrawStyle style{look.texture, sortingOrder(), look.doubleSided};
    // Scale (-1, 1, 1) has determinant -1 and needs the swap below; (-1, -1, 1) has determinant 1,
    // being a half turn, and doesn't.
    if (toWorld.determinant() >= 0.0f) {
        context.AddMesh(worldVertices, m->triangles(), style);
        return;
    }
    // A mirroring scale turns the winding inside out; turn it back.
    mirroredTriangles = m->triangles();
    for (size_t i = 0; i + 2 < mirroredTriangles.size(); i += 3) std::swap(mirroredTriangles[i + 1], mirroredTriangles[i + 2]);
    context.AddMesh(worldVertices, mirroredTriangles, style);
}

}  // namespace engine
