/*
 * Evaluates curves by repeated interpolation; the cubic blends two quadratics, one over its first
 * three control points and one over its last three.
 */
#include "game/world/geometry/Bezier.h"

#include <algorithm>

engine::Vector3 Bezier::Quadratic(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t) {
    // Clamped here once, so the unclamped blends below cannot run past a or c.
    t = std::clamp(t, 0.0f, 1.0f);
    const engine::Vector3 ab = engine::Vector3::LerpUnclamped(a, b, t);
    const engine::Vector3 bc = engine::Vector3::LerpUnclamped(b, c, t);
    return engine::Vector3::LerpUnclamped(ab, bc, t);
}

engine::Vector3 Bezier::Cubic(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                              float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return engine::Vector3::LerpUnclamped(Quadratic(a, b, c, t), Quadratic(b, c, d, t), t);
}
