/*
 * Gathers triangles into one vertex array and one index array, cut into batches by texture and
 * clip. New triangles go to the last batch, so each batch covers one unbroken run of indices.
 * Begin sets the state, the Add calls fill it, and Append joins another list on.
 */
#include "engine/render/DrawList.h"

namespace engine {
namespace {

// A null clip matches only an unclipped batch; rectangles are compared only when both sides have
// one.
bool SameClip(const DrawBatch& b, const Rect* clip) {
    if (!clip) return !b.clipped;
    return b.clipped && b.clip == *clip;
}

}  // namespace

void DrawList::Begin(const Texture* texture, const Rect* clip) {
    if (!batches_.empty()) {
        DrawBatch& last = batches_.back();
        // Consecutive batches with the same state draw as one.
        if (!last.replace && last.texture == texture && SameClip(last, clip)) return;
        // A last batch that got no triangles gives way to the new one, so repeated state changes
        // leave no pile of empty batches.
        if (last.indexCount == 0) batches_.pop_back();
    }
    DrawBatch b;
    b.texture = texture;
    b.firstIndex = static_cast<uint32_t>(indices_.size());
    b.clipped = clip != nullptr;
    if (clip) b.clip = *clip;
    batches_.push_back(b);
}

// Opens an untextured, unclipped batch when there is none, so adding without a Begin works.
DrawBatch& DrawList::CurrentBatch() {
    if (batches_.empty()) Begin(nullptr);
    return batches_.back();
}

uint32_t DrawList::AddVertex(const DrawVertex& v) {
    CurrentBatch();
    vertices_.push_back(v);
    return static_cast<uint32_t>(vertices_.size() - 1);
}

// Indices count from the start of the whole list, not of the batch: pass what AddVertex returned.
void DrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    DrawBatch& batch = CurrentBatch();
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    batch.indexCount += 3;
}

void DrawList::AddQuad(const DrawVertex& topLeft, const DrawVertex& topRight, const DrawVertex& bottomRight,
                       const DrawVertex& bottomLeft) {
    uint32_t first = AddVertex(topLeft);
    AddVertex(topRight);
    AddVertex(bottomRight);
    AddVertex(bottomLeft);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void DrawList::AddClear(const Rect& area, Color color) {
    Begin(nullptr, &area);
    batches_.back().replace = true;
    auto corner = [&](float x, float y) { return DrawVertex{{x, y}, color, {0.0f, 0.0f}}; };
    float x0 = area.xMin(), x1 = area.xMax(), y0 = area.yMin(), y1 = area.yMax();
    AddQuad(corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1));
    // Whatever follows must not inherit the replace mode.
    Begin(nullptr, nullptr);
}

void DrawList::Append(const DrawList& other) {
    // Both offsets are taken before the arrays grow. With 4 vertices and 6 indices here, an
    // appended index 2 becomes 6 and a batch starting at 0 starts at 6.
    const auto vertexOffset = static_cast<uint32_t>(vertices_.size());
    const auto indexOffset = static_cast<uint32_t>(indices_.size());
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (uint32_t i : other.indices_) indices_.push_back(i + vertexOffset);
    for (DrawBatch b : other.batches_) {
        if (b.indexCount == 0) continue;
        b.firstIndex += indexOffset;
        batches_.push_back(b);
    }
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

}  // namespace engine
