/*
 * Collects one camera's triangles and writes them out in drawing order. Begin must come first: it
 * copies the matrices, pixel rect and planes that the other methods use. AddTriangle and AddMesh
 * take vertices to view space through ToView, then AddViewTriangle clips, projects and culls them
 * into triangles_. End sorts indices to those triangles, appends them to the draw list and empties
 * the store for the next pass.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Transform.h"

namespace engine {
namespace {

float Area2(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// The camera's pixel rect in draw-list coordinates (origin top-left).
Rect TopLeftRect(const Rect& pixelRect, float targetHeight) {
    // With a target 600 high, a rect at y 100 and height 200 has its top edge at 600 - 300 = 300.
    return {pixelRect.x, targetHeight - (pixelRect.y + pixelRect.height), pixelRect.width, pixelRect.height};
}

// True only if all points lie beyond the same side. A triangle passing diagonally outside a corner
// can still get through, and the clip rect given in End covers that.
bool OutsideOneSide(const DrawVertex* v, int n, const Rect& r) {
    auto all = [&](auto test) {
        for (int i = 0; i < n; ++i)
            if (!test(v[i].position)) return false;
        return true;
    };
    return all([&](Vector2 p) { return p.x < r.xMin(); }) || all([&](Vector2 p) { return p.x > r.xMax(); }) ||
           all([&](Vector2 p) { return p.y < r.yMin(); }) || all([&](Vector2 p) { return p.y > r.yMax(); });
}

}  // namespace

void RenderContext::Begin(const Camera& camera) {
    // The pointer is kept, so the camera must outlive the pass; its orthographic size and field of
    // view are read through it later.
    camera_ = &camera;
    worldToView_ = camera.worldToCameraMatrix();
    projection_ = camera.projectionMatrix();
    pixelRect_ = camera.pixelRect();
    targetHeight_ = camera.targetHeight();
    near_ = camera.nearClipPlane();
    far_ = camera.farClipPlane();
    orthographic_ = camera.orthographic();
    eye_ = camera.transform()->position();
    forward_ = camera.transform()->forward();
    bend_ = camera.bend();
    triangles_.clear();
}

Vector3 RenderContext::ViewDirection(Vector3 worldPoint) const {
    if (orthographic_) return forward_;
    Vector3 d = (worldPoint - eye_).normalized();
    // A point at the eye has no direction of its own, so the camera's forward stands in.
    return d == Vector3::zero() ? forward_ : d;
}

float RenderContext::WorldUnitsPerPixel(Vector3 worldPoint) const {
    float pixels = std::max(pixelRect_.height, 1.0f);
    if (orthographic_) return 2.0f * camera_->orthographicSize() / pixels;
    // Depth is held at the near plane or beyond, so points behind the camera still give a positive
    // size. With a 90 degree view, depth 10 and 1000 pixels, the result is 20 / 1000 = 0.02.
    float z = std::max(worldToView_.MultiplyPoint3x4(worldPoint).z, near_);
    return 2.0f * z * std::tan(camera_->fieldOfView() * 0.5f * Mathf::Deg2Rad) / pixels;
}

RenderContext::ViewVertex RenderContext::ToView(const WorldVertex& v) const {
    const Vector3 drawn = bend_.enabled ? bend_.Bend(v.position, eye_) : v.position;
    return {worldToView_.MultiplyPoint3x4(drawn), v.color, v.uv};
}

void RenderContext::AddTriangle(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c,
                                const DrawStyle& style) {
    AddViewTriangle(ToView(a), ToView(b), ToView(c), style);
}

void RenderContext::AddMesh(const std::vector<WorldVertex>& vertices, const std::vector<int>& triangles,
                            const DrawStyle& style) {
    // Each vertex is transformed once however many triangles share it, and the member buffer keeps
    // its capacity between meshes.
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) scratch_[i] = ToView(vertices[i]);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        auto a = static_cast<size_t>(triangles[i]), b = static_cast<size_t>(triangles[i + 1]),
             c = static_cast<size_t>(triangles[i + 2]);
        // A negative index became a huge size_t in the cast, so this one test skips triangles with
        // indices off either end.
        if (a >= scratch_.size() || b >= scratch_.size() || c >= scratch_.size()) continue;
        AddViewTriangle(scratch_[a], scratch_[b], scratch_[c], style);
    }
}

DrawVertex RenderContext::Project(const ViewVertex& v) const {
    Vector4 clip = projection_ * Vector4(v.view, 1.0f);
    float w = clip.w != 0.0f ? clip.w : 1e-6f;
    // Maps -1..1 to the pixel rect: 0.5 in a rect at x 100 and 400 wide lands at 100 + 0.75 * 400
    // = 400.
    Vector2 screen{pixelRect_.x + (clip.x / w * 0.5f + 0.5f) * pixelRect_.width,
                   pixelRect_.y + (clip.y / w * 0.5f + 0.5f) * pixelRect_.height};
    // Mesh uvs start at the texture's bottom-left, draw lists at its top-left.
    return {Screen::FlipY(screen, targetHeight_), v.color, {v.uv.x, 1.0f - v.uv.y}};
}

void RenderContext::AddViewTriangle(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                                    const DrawStyle& style) {
    // Past this test at least one corner is in front, so the clipped polygon has three or four
    // corners and the later division by n is sound.
    if (a.view.z < near_ && b.view.z < near_ && c.view.z < near_) return;
    // Only triangles wholly beyond the far plane go; one that crosses it is kept whole.
    if (a.view.z > far_ && b.view.z > far_ && c.view.z > far_) return;
    // Clip at the near plane: the part in front is a triangle or a quad.
    const ViewVertex in[3] = {a, b, c};
    ViewVertex poly[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const ViewVertex& cur = in[i];
        const ViewVertex& next = in[(i + 1) % 3];
        bool curIn = cur.view.z >= near_, nextIn = next.view.z >= near_;
        if (curIn) poly[n++] = cur;
        if (curIn == nextIn) continue;
        // The ends lie on opposite sides here, so the divisor is not zero. From z 2 to z 0 with
        // near 0.5, t is -1.5 / -2 = 0.75.
        float t = (near_ - cur.view.z) / (next.view.z - cur.view.z);
        poly[n++] = {Vector3::LerpUnclamped(cur.view, next.view, t), Color::LerpUnclamped(cur.color, next.color, t),
                     Vector2::LerpUnclamped(cur.uv, next.uv, t)};
    }
    DrawVertex s[4];
    float depth = 0.0f;
    for (int i = 0; i < n; ++i) {
        s[i] = Project(poly[i]);
        depth += poly[i].view.z;
    }
    // In top-left coordinates a clockwise (front) face has a positive area.
    float area = Area2(s[0].position, s[1].position, s[2].position);
    // Clipping can leave the first three corners almost in line, so the quad's other half then
    // decides the facing.
    if (n == 4 && std::fabs(area) < 1e-6f) area = Area2(s[0].position, s[2].position, s[3].position);
    if (std::fabs(area) < 1e-6f || (!style.doubleSided && area < 0.0f)) return;
    if (OutsideOneSide(s, n, TopLeftRect(pixelRect_, targetHeight_))) return;
    // Both halves of a quad get the mean depth of its corners, so they sort as one surface.
    depth /= static_cast<float>(n);
    triangles_.push_back({{s[0], s[1], s[2]}, depth, style.sortingOrder, style.texture});
    if (n == 4) triangles_.push_back({{s[0], s[2], s[3]}, depth, style.sortingOrder, style.texture});
}

void RenderContext::End(DrawList& out) {
    order_.resize(triangles_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    std::sort(order_.begin(), order_.end(), [&](uint32_t i, uint32_t j) {
        const auto &a = triangles_[i], &b = triangles_[j];
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;  // far first
        // std::sort is not stable; comparing indices keeps submission order for equal keys.
        return i < j;
    });
    const Rect clip = TopLeftRect(pixelRect_, targetHeight_);
    for (uint32_t i : order_) {
        const auto& t = triangles_[i];
        out.Begin(t.texture, &clip);
        uint32_t first = out.AddVertex(t.v[0]);
        out.AddVertex(t.v[1]);
        out.AddVertex(t.v[2]);
        out.AddTriangle(first, first + 1, first + 2);
    }
    triangles_.clear();
}

}  // namespace engine
