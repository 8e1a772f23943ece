/*
 * Builds the mesh of an ellipse, of a rect with an elliptic hole, or of a ring. OnPopulateMesh
 * first sets the colour, half-size and centre that the helpers share, then hands over to the
 * method for the mode. That method must set deltaRadians before its first PointAt, or the angles
 * would come from an earlier rebuild.
 */
#include "game/ui/graphics/CircleGraphic.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace {

// The rect with its edges on whole screen pixels, so thin rings stay crisp.
engine::Rect PixelAdjustedRect(engine::Rect r, float scale) {
    if (scale <= 0.0f) return r;
    // At a scale of 1.5 an edge at 10.2 becomes round(15.3) / 1.5 = 10.
    auto snap = [scale](float v) { return std::round(v * scale) / scale; };
    return engine::Rect::MinMaxRect(snap(r.xMin()), snap(r.yMin()), snap(r.xMax()), snap(r.yMax()));
}

}  // namespace

void CircleGraphic::Reflect(engine::TypeBuilder<CircleGraphic>& t) {
    t.Base<engine::MaskableGraphic>()
        .Field("detail", &CircleGraphic::detail)
        .Field("mode", &CircleGraphic::mode)
        .Field("edgeThickness", &CircleGraphic::edgeThickness)
        .Field("dash", &CircleGraphic::dash)
        .Field("uv", &CircleGraphic::uv);
}
REFLECT_TYPE(CircleGraphic);

engine::Vector2 CircleGraphic::PointAt(int k, float w, float h) const {
    // Point 0 lies on the right and k runs anticlockwise.
    float a = static_cast<float>(k) * deltaRadians;
    return {deltaWidth + std::cos(a) * w, deltaHeight + std::sin(a) * h};
}

void CircleGraphic::AddVert(engine::VertexHelper& vh, engine::Vector2 p) const {
    vh.AddVert({p.x, p.y, 0.0f}, color32, uv);
}

void CircleGraphic::OnPopulateMesh(engine::VertexHelper& vh) {
    engine::Canvas* c = canvas();
    engine::Rect r = PixelAdjustedRect(rectTransform()->rect(), c ? c->rootCanvas()->scaleFactor() : 1.0f);
    engine::Vector2 pivot = rectTransform()->pivot();
    color32 = engine::Color32(color_);
    width = r.width * 0.5f;
    height = r.height * 0.5f;
    // The rect's centre as seen from the pivot, which is the local origin: a width of 100 gives 50
    // for a pivot x of 0, and 0 for 0.5.
    deltaWidth = (0.5f - pivot.x) * r.width;
    deltaHeight = (0.5f - pivot.y) * r.height;
    vh.Clear();
    // Tested after Clear, so the mesh ends up empty instead of keeping old vertices.
    if (detail <= 0) return;  // no segments to divide the turn into
    switch (mode) {
        case Mode::FillInside: FillInside(vh); break;
        case Mode::FillOutside: FillOutside(vh, r); break;
        case Mode::Edge: Edge(vh); break;
    }
}

void CircleGraphic::FillInside(engine::VertexHelper& vh) {
    deltaRadians = 360.0f / static_cast<float>(detail) * engine::Mathf::Deg2Rad;
    // The centre is vertex 0, which makes rim point k vertex k + 1; each triangle below joins
    // points k and k - 1 to the centre.
    AddVert(vh, {deltaWidth, deltaHeight});
    AddVert(vh, PointAt(0, width, height));
    for (int k = 1; k < detail; ++k) {
        AddVert(vh, PointAt(k, width, height));
        vh.AddTriangle(k + 1, k, 0);
    }
    // Closes the fan: with a detail of 4 the last rim vertex is 4, and this is triangle (1, 4, 0).
    vh.AddTriangle(1, vh.currentVertCount() - 1, 0);
}

void CircleGraphic::FillOutside(engine::VertexHelper& vh, engine::Rect r) {
    // Rounded up so that each quadrant gets the same whole number of segments: a detail of 10
    // gives q = 3, so 12 segments.
    const int q = (detail + 3) / 4;
    deltaRadians = 360.0f / static_cast<float>(4 * q) * engine::Mathf::Deg2Rad;
    // Corners: top-right, top-left, bottom-left, bottom-right; quadrant i fans from corner i.
    AddVert(vh, {r.xMax(), r.yMax()});
    AddVert(vh, {r.xMin(), r.yMax()});
    AddVert(vh, {r.xMin(), r.yMin()});
    AddVert(vh, {r.xMax(), r.yMin()});
    for (int i = 0; i < 4; ++i) {
        // Repeats the last point of the quadrant before, so that added - 1 is the previous point
        // of the same fan.
        AddVert(vh, PointAt(i * q, width, height));  // the middle of the right, top, left or bottom edge
        for (int k = i * q + 1; k <= (i + 1) * q; ++k) {
            AddVert(vh, PointAt(k, width, height));
            int added = vh.currentVertCount() - 1;
            vh.AddTriangle(i, added - 1, added);
        }
    }
}

void CircleGraphic::Edge(engine::VertexHelper& vh) {
    deltaRadians = 360.0f / static_cast<float>(detail) * engine::Mathf::Deg2Rad;
    // The thickness comes off the half-sizes, so the ring grows inwards and its outer rim stays on
    // the rect.
    const float innerW = width - edgeThickness, innerH = height - edgeThickness;
    auto outer = [](int k) { return 2 * k; };
    auto inner = [](int k) { return 2 * k + 1; };
    auto segment = [&](int k, int previous) {
        vh.AddTriangle(outer(k), outer(previous), inner(previous));
        vh.AddTriangle(outer(k), inner(previous), inner(k));
    };
    AddVert(vh, PointAt(0, width, height));
    AddVert(vh, PointAt(0, innerW, innerH));
    // Starts at 1 to count the closing segment, which ends at point 0. With a dash of 3, segments
    // 1 and 2 complete the first run, 3 to 5 are skipped and 6 to 8 are drawn.
    int counter = 1;
    bool skip = false;
    for (int k = 1; k < detail; ++k) {
        AddVert(vh, PointAt(k, width, height));
        AddVert(vh, PointAt(k, innerW, innerH));
        if (dash < 1) {
            segment(k, k - 1);
            continue;
        }
        if (!skip) segment(k, k - 1);
        if (++counter == dash) {
            counter = 0;
            skip = !skip;
        }
    }
    segment(0, detail - 1);  // the closing segment is always drawn
}
