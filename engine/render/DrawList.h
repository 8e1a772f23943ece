#pragma once
// DrawList: the screen-space triangles of one frame, in draw order. Cameras
// append their projected meshes, canvases their widgets; the backend draws it.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class Texture;

struct DrawVertex {
    Vector2 position;  // screen pixels, origin top-left, y down
    Color color;
    Vector2 uv;
};

struct DrawBatch {
    const Texture* texture = nullptr;  // null: untextured
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    Rect clip;  // screen pixels, origin top-left
    bool replace = false;  // overwrites what is below instead of blending (camera clears)
};

class DrawList {
public:
    // Starts a batch; the vertices and indices that follow belong to it.
    void Begin(const Texture* texture, const Rect* clip = nullptr);
    // Adds vertices; returns the index of the first one for AddTriangle.
    uint32_t AddVertex(const DrawVertex& v);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    void AddQuad(const DrawVertex& topLeft, const DrawVertex& topRight, const DrawVertex& bottomRight,
                 const DrawVertex& bottomLeft);
    // Adds everything in other after what is here, keeping its batches.
    void Append(const DrawList& other);
    // Fills area (top-left origin) with color, replacing what was drawn there before.
    void AddClear(const Rect& area, Color color);
    void Clear();  // keeps capacity, so a steady frame allocates nothing
    bool empty() const { return indices_.empty(); }

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }

private:
    DrawBatch& CurrentBatch();

    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawBatch> batches_;
};

}  // namespace engine
