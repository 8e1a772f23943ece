#pragma once
// VertexHelper: the vertices and triangles a graphic builds for its mesh. Kept
// by the graphic between rebuilds, so a rebuild reuses its storage.
#include <cstdint>
#include <vector>

#include "engine/ui/UIVertex.h"

namespace engine {

class VertexHelper {
public:
    void Clear();  // keeps capacity
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv0) { vertices_.push_back({position, color, uv0}); }
    // Indices of vertices already added.
    void AddTriangle(int a, int b, int c);
    // Four vertices (bottom-left, top-left, top-right, bottom-right) and their two triangles.
    void AddUIVertexQuad(const UIVertex quad[4]);
    // An axis-aligned quad from its corners and uv corners (uvMin at the bottom-left corner).
    void AddRectQuad(Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax);

    void PopulateUIVertex(UIVertex& v, int index) const { v = vertices_.at(static_cast<size_t>(index)); }
    void SetUIVertex(const UIVertex& v, int index) { vertices_.at(static_cast<size_t>(index)) = v; }

    // The mesh as a triangle list: three vertices a triangle, six a quad, in index order.
    // Fills `stream` in place, so a warm list allocates nothing.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Appends a triangle list (as GetUIVertexStream gives it) to the mesh.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
