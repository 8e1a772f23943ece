/*
 * Keeps the camera's view of the z = 0 plane inside a 2D shape. After the body stage it casts rays
 * from the camera onto that plane, moves the seen box, or just the view centre, into the shape and
 * adds the difference to the state's position correction. The collider's world shape is cached
 * between calls.
 */
#include "engine/services/CameraConfiner2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

REFLECT_TYPE(CameraConfiner2D);

void CameraConfiner2D::Reflect(TypeBuilder<CameraConfiner2D>& t) {
    t.Base<CameraExtension>()
        .Field("boundingShape", &CameraConfiner2D::boundingShape_)
        .Field("confineScreenEdges", &CameraConfiner2D::confineScreenEdges_);
}

namespace {

// Where a ray from origin along direction meets z = 0; false when it never does.
bool HitZeroPlane(Vector3 origin, Vector3 direction, Vector2& hit) {
    // A ray nearly parallel to the plane has no usable hit, and the division below needs a z that
    // is not near zero.
    if (std::fabs(direction.z) < 1e-6f) return false;
    // From z = -10 with a direction z of 1, t is 10; a negative t means the plane lies behind the
    // origin.
    const float t = -origin.z / direction.z;
    if (t < 0.0f) return false;
    hit = Vector2(origin.x + direction.x * t, origin.y + direction.y * t);
    return true;
}

// One axis: moves the outside end of [center - half, center + half] onto the boundary;
// when the other end then falls outside too, centres between the two boundary points.
float ConfineAxis(const Shape2D& shape, Vector2 center, float half, int axis) {
    auto at = [&](float value) {
        Vector2 p = center;
        p[axis] = value;
        return p;
    };
    const float c = center[axis];
    const float low = c - half, high = c + half;
    const bool lowOut = !shape.OverlapPoint(at(low));
    const bool highOut = !shape.OverlapPoint(at(high));
    if (!lowOut && !highOut) return c;
    // When both ends are outside, the low one is handled first. For a shape spanning 0 to 10,
    // centre 1 and half 2, low is -1, the shift is 1 and the result is 2.
    const float first = lowOut ? low : high;
    const float firstBoundary = shape.ClosestPoint(at(first))[axis];
    const float shift = firstBoundary - first;
    const float other = (lowOut ? high : low) + shift;
    if (shape.OverlapPoint(at(other))) return c + shift;
    // With a span of 0 to 3 instead, the shifted high end is 4, its nearest boundary is 3 and the
    // result is 1.5.
    return 0.5f * (firstBoundary + shape.ClosestPoint(at(other))[axis]);
}

}  // namespace

void CameraConfiner2D::SetBoundingShape(Collider2D* shape) {
    boundingShape_ = Ref<Collider2D>(shape);
    cached_ = false;
}

const Shape2D* CameraConfiner2D::Shape() {
    Collider2D* source = boundingShape_.get();
    if (!source) return nullptr;
    // The cache is keyed on the collider's instance id, so a change within the same collider is
    // picked up only after SetBoundingShape clears the cache.
    if (!cached_ || shapeSource_ != source->GetInstanceID()) {
        shape_ = source->worldShape();
        shapeSource_ = source->GetInstanceID();
        cached_ = true;
    }
    return shape_.empty() ? nullptr : &shape_;
}

Vector2 CameraConfiner2D::ConfineView(const Shape2D& shape, Vector2 center, Vector2 size) {
    if (shape.empty()) return center;
    // Both axes are tested from the unconfined centre.
    return Vector2(ConfineAxis(shape, center, size.x * 0.5f, 0),
                   ConfineAxis(shape, center, size.y * 0.5f, 1));
}

void CameraConfiner2D::PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state,
                                                 float) {
    // Other stages leave both the state and the last correction untouched.
    if (stage != CameraStage::Body) return;
    lastCorrection_ = Vector2::zero();
    const Shape2D* shape = Shape();
    if (!shape) return;

    const Vector3 position = state.finalPosition();
    const Quaternion orientation = state.finalOrientation();
    Vector2 center;
    if (!HitZeroPlane(position, orientation * Vector3::forward(), center)) return;

    Vector2 confined;
    // Half the view's height at distance 1: a field of view of 60 degrees gives about 0.577.
    const float halfHeight = std::tan(state.lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * state.lens.aspect;
    Vector2 corners[4];
    // Turns false when a corner ray misses the plane, as with a view that reaches above the
    // horizon; then just the centre point is confined.
    bool seen = confineScreenEdges_;
    for (int i = 0; i < 4 && seen; ++i) {
        // Bit 0 of i picks right over left and bit 1 picks top over bottom, so 0 is bottom left
        // and 3 is top right.
        const Vector3 local((i & 1) ? halfWidth : -halfWidth, (i & 2) ? halfHeight : -halfHeight, 1.0f);
        seen = HitZeroPlane(position, orientation * local, corners[i]);
    }
    if (seen) {
        Vector2 low = corners[0], high = corners[0];
        for (const Vector2& corner : corners) {
            low = Vector2::Min(low, corner);
            high = Vector2::Max(high, corner);
        }
        // The footprint's box is what must fit, so confine its centre, not the view axis's.
        const Vector2 boxCenter = (low + high) * 0.5f;
        // A tilted camera's box is not centred on its view axis, so the offset is added back. With
        // an axis at 5, a box centre at 6 and a confined box at 4, this gives 3, the same shift of
        // -2.
        confined = ConfineView(*shape, boxCenter, high - low) + (center - boxCenter);
    } else {
        confined = shape->OverlapPoint(center) ? center : shape->ClosestPoint(center);
    }
    lastCorrection_ = confined - center;
    // Added rather than assigned, so a correction already in the state is kept.
    state.positionCorrection += Vector3(lastCorrection_);
}

}  // namespace engine
