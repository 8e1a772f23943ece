#pragma once
// WorldBend: the "curved world" look. What a camera draws sinks (and drifts sideways) with the
// square of its distance along world z ahead of the camera, so a flat road reads as the top of
// a hill. The bend keeps z, so it undoes exactly: a screen ray is a bent path through the
// undrawn world, and taps and placed markers agree with the picture.
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Ray.h"
#include "engine/core/Reflection.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct WorldBend {
    bool enabled = false;
    // Offset per squared unit of z beyond the flat part: x sideways, y up (negative sinks).
    Vector2 curvature;
    // How far ahead of the pivot the world is drawn flat.
    float flatDistance = 0.0f;

    // Where the bend moves a point at depth z; zero when off or within the flat part.
    Vector3 Offset(float z, float pivotZ) const;
    Vector3 Bend(Vector3 world, Vector3 pivot) const { return world + Offset(world.z, pivot.z); }
    Vector3 Unbend(Vector3 drawn, Vector3 pivot) const { return drawn - Offset(drawn.z, pivot.z); }
    // A box holding everything the bend makes of box.
    Bounds Bend(const Bounds& box, Vector3 pivot) const;
    // The world points drawn along ray from distance `from` to `to`, as a polyline whose chords
    // stay within `tolerance` of the true path (at most maxSegments pieces). Replaces out.
    void UnbendRay(const Ray& ray, float from, float to, Vector3 pivot, std::vector<Vector3>& out,
                   float tolerance = 0.01f, int maxSegments = 64) const;

    static void Reflect(TypeBuilder<WorldBend>& t);
};

}  // namespace engine
