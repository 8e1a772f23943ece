/*
 * Works in coordinates scaled by the rect's size, so one direction serves rects of different
 * sizes. Callers must pass a rect with non-zero width and height.
 */
#include "game/ui/graphics/UIGradientUtils.h"

#include <cmath>

#include "engine/core/Mathf.h"

engine::Vector2 UIGradientUtils::RotationDir(float angle) {
    float a = angle * engine::Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a)};
}

engine::Vector2 UIGradientUtils::CompensateAspectRatio(engine::Rect rect, engine::Vector2 dir) {
    float ratio = rect.height / rect.width;
    // For a 200 by 100 rect the ratio is 0.5, so (0.707, 0.707) becomes (0.894, 0.447).
    return engine::Vector2(dir.x, dir.y * ratio).normalized();
}

UIGradientUtils::Matrix2x3 UIGradientUtils::LocalPositionMatrix(engine::Rect rect, engine::Vector2 dir) {
    float sx = rect.width, sy = rect.height;
    // The rect's centre in units of its size; the offsets below map that centre to 0.5. With
    // height 100, yMin -50 and angle 0, ay is 0, so y = -50 gives 0 and y = 50 gives 1.
    float ax = rect.xMin() / sx + 0.5f, ay = rect.yMin() / sy + 0.5f;
    Matrix2x3 m;
    m.m00 = dir.x / sx;
    m.m01 = dir.y / sy;
    m.m02 = -(ax * dir.x - ay * dir.y - 0.5f);
    m.m10 = dir.y / sx;
    m.m11 = dir.x / sy;
    m.m12 = -(ax * dir.y + ay * dir.x - 0.5f);
    return m;
}
