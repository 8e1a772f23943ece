#pragma once
// The maths of UIGradient: a direction from an angle, its correction for a
// rect that is not square, and the matrix that maps a point of the rect to its
// place along the gradient.
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

class UIGradientUtils {
public:
    struct Matrix2x3 {
        float m00 = 0, m01 = 0, m02 = 0;
        float m10 = 0, m11 = 0, m12 = 0;

        engine::Vector2 operator*(engine::Vector2 v) const {
            return {m00 * v.x - m01 * v.y + m02, m10 * v.x + m11 * v.y + m12};
        }
    };

    // (cos a, sin a) for an angle in degrees.
    static engine::Vector2 RotationDir(float angle);
    // The direction as it looks once the unit square is stretched to the rect.
    static engine::Vector2 CompensateAspectRatio(engine::Rect rect, engine::Vector2 dir);
    // Maps a point of the rect so that the second component runs 0..1 along dir.
    static Matrix2x3 LocalPositionMatrix(engine::Rect rect, engine::Vector2 dir);
};
