/*
 * Records where the object has been and turns those points into a coloured strip. PrepareFrame
 * drops expired points and adds new ones; bounds and Draw only read them, each rebuilding the
 * strip in a shared buffer through BuildPoints. Widths and colours are worked out from a point's
 * age at that moment, so changing them affects the whole trail at once.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace engine {

REFLECT_TYPE(TrailRenderer);

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
    t.Base<Renderer>()
        .Field("time", &TrailRenderer::time_)
        .Field("startWidth", &TrailRenderer::startWidth_)
        .Field("endWidth", &TrailRenderer::endWidth_)
        .Field("startColor", &TrailRenderer::startColor_)
        .Field("endColor", &TrailRenderer::endColor_)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance_)
        .Field("emitting", &TrailRenderer::emitting_);
}

namespace {
std::vector<StripPoint> trailPoints;
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("TrailRenderer::GetPosition: index " + std::to_string(index) + " is out of range");
        return Vector3::zero();
    }
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::PrepareFrame() {
    const double now = Time::time;
    // Points are stored in order of time, so everything before the first one still alive has
    // expired; if none is alive, the whole list goes.
    auto expired = std::find_if(points_.begin(), points_.end(), [&](const TrailPoint& p) { return now - p.time <= time_; });
    points_.erase(points_.begin(), expired);
    if (!emitting_) return;
    Vector3 here = transform()->position();
    // Distance is measured from the last recorded point, not from the last frame, so slow movement
    // adds up: at 0.04 a frame and a minimum of 0.1, the third frame records.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_)
        points_.push_back({here, now});
}

void TrailRenderer::BuildPoints(std::vector<StripPoint>& out) const {
    out.clear();
    const double now = Time::time;
    // With the default widths 0.2 and 0, a point a quarter through its life is 0.15 wide.
    for (const auto& p : points_) {
        // 0 for a point made now, 1 for one about to expire.
        float age = time_ > 0.0f ? std::clamp(static_cast<float>((now - p.time) / time_), 0.0f, 1.0f) : 1.0f;
        out.push_back({p.position, endWidth_ + (startWidth_ - endWidth_) * (1.0f - age),
                       Color::LerpUnclamped(startColor_, endColor_, age)});
    }
    // The head follows the object between recorded points.
    Vector3 here = transform()->position();
    // This extra point is not stored. It is left out when the object stands on its last point,
    // which would add a piece of no length.
    if (emitting_ && !points_.empty() && points_.back().position != here) out.push_back({here, startWidth_, startColor_});
}

Bounds TrailRenderer::bounds() const {
    BuildPoints(trailPoints);
    return trailPoints.empty() ? Bounds(transform()->position(), Vector3::zero()) : LineStrip::BoundsOf(trailPoints);
}

void TrailRenderer::Draw(RenderContext& context) {
    BuildPoints(trailPoints);
    const SurfaceLook look = ResolveLook(0);
    // Tinting in place does not build up, because the buffer was refilled just above.
    for (auto& p : trailPoints) p.color = p.color * look.color;
    const float side = look.effects.direction > 0.0f ? 1.0f : (look.effects.direction < 0.0f ? -1.0f : 0.0f);
    LineStrip::Draw(context, trailPoints, false, {look.texture, sortingOrder(), true}, side);
}

}  // namespace engine
