/*
 * Draws a rim by pushing each vertex out along its world normal and reversing the faces. The hull
 * is built in buffers shared by all outlines, so only one Draw may run at a time.
 */
#include "engine/render/MeshOutline.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/GameObject.h"

namespace engine {

REFLECT_TYPE(MeshOutline);

void MeshOutline::Reflect(TypeBuilder<MeshOutline>& t) {
    t.Base<Renderer>()
        .Field("outlineColor", &MeshOutline::color_)
        .Field("outlineWidth", &MeshOutline::width_);
}

namespace {
std::vector<WorldVertex> hullVertices;
std::vector<int> hullTriangles;
}  // namespace

Mesh* MeshOutline::mesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh() : nullptr;
}

Bounds MeshOutline::bounds() const {
    const Mesh* m = mesh();
    if (!m) return Bounds(transform()->position(), Vector3::zero());
    Bounds b = TransformBounds(m->bounds(), transform()->localToWorldMatrix());
    // Twice the width, once for each of two opposite sides: 0.05 gives 0.1.
    b.Expand(width_ * 2.0f);
    return b;
}

void MeshOutline::Draw(RenderContext& context) {
    Mesh* m = mesh();
    if (!m || m->triangles().empty()) return;
    if (m->normals().size() != m->vertices().size()) m->RecalculateNormals();
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
    // normal (1, 1, 0) becomes (0.5, 1, 0).
    const Matrix4x4 toWorldNormal = toWorld.inverse().transpose();
    const auto& vertices = m->vertices();
    hullVertices.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 n = toWorldNormal.MultiplyVector(m->normals()[i]).normalized();
        // Offset after the transform, so the object's scale doesn't change the rim's width.
        hullVertices[i] = {toWorld.MultiplyPoint3x4(vertices[i]) + n * width_, color_, Vector2::zero()};
    }
    // Inside out: the hull's far faces are the ones kept, so it shows only around the mesh.
    hullTriangles = m->triangles();
    const bool mirrored = toWorld.determinant() < 0.0f;
    // A mirroring transform has already reversed the winding; swapping again would undo it.
    if (!mirrored)
        for (size_t i = 0; i + 2 < hullTriangles.size(); i += 3) std::swap(hullTriangles[i + 1], hullTriangles[i + 2]);
    context.AddMesh(hullVertices, hullTriangles, {nullptr, sortingOrder(), false});
}

}  // namespace engine
