/*
 * Collects a mesh as vertices plus an index list, three indices a triangle. Quads are built from
 * the vertex and triangle calls, and the two stream methods convert to and from a flat list
 * without shared vertices.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.push_back(static_cast<uint32_t>(a));
    indices_.push_back(static_cast<uint32_t>(b));
    indices_.push_back(static_cast<uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
    int first = currentVertCount();
    for (int i = 0; i < 4; ++i) AddVert(quad[i]);
    // Both triangles share the first-to-third diagonal and wind the same way: with first at 8 they
    // are 8, 9, 10 and 10, 11, 8.
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::AddRectQuad(Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax) {
    const UIVertex quad[4] = {
        {{min.x, min.y, 0.0f}, color, {uvMin.x, uvMin.y}},
        {{min.x, max.y, 0.0f}, color, {uvMin.x, uvMax.y}},
        {{max.x, max.y, 0.0f}, color, {uvMax.x, uvMax.y}},
        {{max.x, min.y, 0.0f}, color, {uvMax.x, uvMin.y}},
    };
    AddUIVertexQuad(quad);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    if (stream.capacity() < indices_.size()) stream.reserve(indices_.size());
    // Indices are not range-checked, so each must name an added vertex.
    for (uint32_t index : indices_) stream.push_back(vertices_[index]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    uint32_t first = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), stream.begin(), stream.end());
    // Vertices are not merged again: a quad that went out as six comes back as six.
    for (uint32_t i = 0; i < stream.size(); ++i) indices_.push_back(first + i);
}

}  // namespace engine
