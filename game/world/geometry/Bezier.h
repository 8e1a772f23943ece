#pragma once
// Bezier curves by de Casteljau's construction; t is clamped to 0..1.
#include "engine/core/Vector3.h"

class Bezier {
public:
    static engine::Vector3 Quadratic(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t);
    static engine::Vector3 Cubic(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                                 float t);
};
