#pragma once
// LineStrip: a ribbon through world points that always faces the camera; lines
// and trails draw with it.
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/RenderContext.h"

namespace engine {

struct StripPoint {
    Vector3 position;
    float width;
    Color color;
};

class LineStrip {
public:
    // Two or more points; loop joins the last back to the first. u runs 0..1 along the strip.
    // A side of +1 keeps the colour on the edge at v = 1 and fades the one at v = 0 out; -1 the
    // other way round; 0 colours both.
    static void Draw(RenderContext& context, const std::vector<StripPoint>& points, bool loop, const DrawStyle& style,
                     float side = 0.0f);
    // The box around the points, grown by the widest width.
    static Bounds BoundsOf(const std::vector<StripPoint>& points);
};

}  // namespace engine
