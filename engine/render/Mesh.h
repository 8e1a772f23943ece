#pragma once
// Mesh: triangles with per-vertex normals, texture coordinates and colours.
// Front faces wind clockwise as seen from the front (left-handed world), so
// Cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/ScriptableObject.h"

namespace engine {

class Mesh : public ScriptableObject {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }  // three vertex indices per triangle
    const std::vector<Vector3>& normals() const { return normals_; }  // empty or one per vertex
    const std::vector<Vector2>& uv() const { return uv_; }            // empty or one per vertex
    const std::vector<Color>& colors() const { return colors_; }      // empty (white) or one per vertex
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    const Bounds& bounds() const { return bounds_; }

    // Set the vertices first: triangles, normals, uvs and colours are checked against them.
    void SetVertices(std::vector<Vector3> vertices);
    // False (with an error, keeping the old ones) when not whole triangles or an index is out of range.
    bool SetTriangles(std::vector<int> triangles);
    bool SetNormals(std::vector<Vector3> normals);
    bool SetUV(std::vector<Vector2> uv);
    bool SetColors(std::vector<Color> colors);
    void Clear();
    // Smooth normals: each vertex gets the average of the faces around it.
    void RecalculateNormals();
    void RecalculateBounds();
    // Grows whenever the mesh changes.
    uint32_t revision() const { return revision_; }

    // Built-in shapes, centred on the origin.
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along y: height is the full length including both caps.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
    // In the xy plane, facing -z (towards a camera that looks down +z).
    static std::shared_ptr<Mesh> Quad(Vector2 size = Vector2::one());
    // A polygon in the xy plane (any winding, concave allowed, not self-intersecting)
    // extruded along z from -depth/2 to +depth/2: side walls and both caps.
    static std::shared_ptr<Mesh> ExtrudedPolygon(const std::vector<Vector2>& points, float depth);

    // The description a built-in shape was made from, e.g. {"primitive": "Box", "size": [1, 2, 1]};
    // null for meshes made vertex by vertex.
    const Json& recipe() const { return recipe_; }
    void SetRecipe(Json recipe) { recipe_ = std::move(recipe); }
    // Builds a shape from its description; null with a message in error for a bad one.
    static std::shared_ptr<Mesh> FromRecipe(const Json& recipe, std::string& error);

    void OnLoaded() override;
    static void Reflect(TypeBuilder<Mesh>& t);

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    Bounds bounds_;
    Json recipe_;
    uint32_t revision_ = 1;
};

}  // namespace engine
