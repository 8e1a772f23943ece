/*
 * Keeps a mesh's per-vertex arrays in step with its vertex list. The setters check incoming data
 * against the current vertices before taking it, so the vertices go in first; data loaded through
 * reflection bypasses the setters and is checked afterwards in OnLoaded. Accepted changes to the
 * geometry raise revision_, which MeshRenderer compares to decide whether its cached box is stale.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

REFLECT_TYPE(Mesh);

void Mesh::Reflect(TypeBuilder<Mesh>& t) {
    // These names are also the keys of inline meshes in FieldCodec<SharedMesh>, so renaming one
    // breaks existing data. The bounds are left out because OnLoaded derives them.
    t.Base<ScriptableObject>()
        .Field("vertices", &Mesh::vertices_)
        .Field("triangles", &Mesh::triangles_)
        .Field("normals", &Mesh::normals_)
        .Field("uv", &Mesh::uv_)
        .Field("colors", &Mesh::colors_);
}

namespace {

template <class V>
bool MatchesVertices(const std::vector<V>& values, size_t vertexCount, const char* what, const std::string& mesh) {
    // Empty passes because these arrays are optional: with 24 vertices, 0 or 24 values are
    // accepted and 23 are not.
    if (values.empty() || values.size() == vertexCount) return true;
    Log::Error("Mesh '" + mesh + "': " + std::to_string(values.size()) + " " + what + " for " +
               std::to_string(vertexCount) + " vertices");
    return false;
}

bool ValidTriangles(const std::vector<int>& triangles, size_t vertexCount, const std::string& mesh) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + mesh + "': " + std::to_string(triangles.size()) + " triangle indices is not whole triangles");
        return false;
    }
    for (int index : triangles) {
        if (index < 0 || static_cast<size_t>(index) >= vertexCount) {
            Log::Error("Mesh '" + mesh + "': triangle index " + std::to_string(index) + " is out of range (" +
                       std::to_string(vertexCount) + " vertices)");
            return false;
        }
    }
    return true;
}

}  // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    ++revision_;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    // Checked before the move, so a rejected list leaves both the old triangles and the revision
    // untouched.
    if (!ValidTriangles(triangles, vertices_.size(), name())) return false;
    triangles_ = std::move(triangles);
    ++revision_;
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!MatchesVertices(normals, vertices_.size(), "normals", name())) return false;
    normals_ = std::move(normals);
    ++revision_;
    return true;
}

bool Mesh::SetUV(std::vector<Vector2> uv) {
    if (!MatchesVertices(uv, vertices_.size(), "uvs", name())) return false;
    uv_ = std::move(uv);
    ++revision_;
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!MatchesVertices(colors, vertices_.size(), "colours", name())) return false;
    colors_ = std::move(colors);
    ++revision_;
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    bounds_ = Bounds();
    recipe_ = nullptr;
    // Raised rather than reset, so a cache that remembers an earlier revision still notices the
    // change.
    ++revision_;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::zero());
    // Indexes vertices_ without a range check, relying on triangles_ having passed ValidTriangles
    // for the current vertices.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        auto a = static_cast<size_t>(triangles_[i]);
        auto b = static_cast<size_t>(triangles_[i + 1]);
        auto c = static_cast<size_t>(triangles_[i + 2]);
        // Unnormalised, so bigger faces weigh more.
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (auto& n : normals) n = n.normalized();
    normals_ = std::move(normals);
    ++revision_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from a real vertex, not zero, so a mesh spanning x 5 to 7 doesn't get a box reaching
    // back to the origin.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::OnLoaded() {
    // Data is read straight into the fields, so check it here.
    if (!ValidTriangles(triangles_, vertices_.size(), name())) triangles_.clear();
    // Triangles were checked first because RecalculateNormals below follows their indices. Bad uvs
    // and colours are dropped, while missing or mismatched normals are rebuilt.
    if (!MatchesVertices(uv_, vertices_.size(), "uvs", name())) uv_.clear();
    if (!MatchesVertices(colors_, vertices_.size(), "colours", name())) colors_.clear();
    if (normals_.size() != vertices_.size()) RecalculateNormals();
    RecalculateBounds();
    ++revision_;
}

}  // namespace engine
