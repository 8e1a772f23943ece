/*
 * Turns the stored positions into strip points with a world position, width and colour, and leaves
 * the ribbon itself to LineStrip. Both bounds and Draw rebuild the points from the current fields,
 * so a setter has nothing to invalidate.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/runtime/Transform.h"

namespace engine {

REFLECT_TYPE(LineRenderer);

// properties set here by name are the line's own; look and sorting come through the Renderer base.
void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    t.Base<Renderer>()
        .Field("positions", &LineRenderer::positions_)
        .Field("startWidth", &LineRenderer::startWidth_)
        .Field("endWidth", &LineRenderer::endWidth_)
        .Field("startColor", &LineRenderer::startColor_)
        .Field("endColor", &LineRenderer::endColor_)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace_)
        .Field("loop", &LineRenderer::loop_);
}

namespace {
// Scratch shared by all line renderers; its contents hold only until the next bounds or Draw call,
// so each refills it before use.
std::vector<StripPoint> linePoints;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer::GetPosition: index " + std::to_string(index) + " is out of range");
        return Vector3::zero();
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer::SetPosition: index " + std::to_string(index) + " is out of range");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

// Blends by point index, not by distance: with 5 points the third has t = 2 / 4 = 0.5, so widths
// 0.1 and 0.3 give 0.2 there however the points are spaced. A single point takes the start values,
// which avoids dividing by zero.
void LineRenderer::BuildPoints(std::vector<StripPoint>& out) const {
    out.clear();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const size_t n = positions_.size();
    for (size_t i = 0; i < n; ++i) {
        float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        Vector3 p = useWorldSpace_ ? positions_[i] : m.MultiplyPoint3x4(positions_[i]);
        out.push_back({p, startWidth_ + (endWidth_ - startWidth_) * t, Color::LerpUnclamped(startColor_, endColor_, t)});
    }
}

Bounds LineRenderer::bounds() const {
    BuildPoints(linePoints);
    // With no points there is nothing to enclose, so an empty box at the object's position stands
    // in.
    return linePoints.empty() ? Bounds(transform()->position(), Vector3::zero()) : LineStrip::BoundsOf(linePoints);
}

void LineRenderer::Draw(RenderContext& context) {
    BuildPoints(linePoints);
    const SurfaceLook look = ResolveLook(0);
    // The tint goes into the scratch points only; the stored start and end colours stay as set.
    for (auto& p : linePoints) p.color = p.color * look.color;
    LineStrip::Draw(context, linePoints, loop_, {look.texture, sortingOrder(), true});
}

}  // namespace engine
