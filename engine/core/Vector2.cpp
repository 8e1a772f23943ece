/*
 * Does the 2D vector math that needs square roots, trigonometry or Mathf helpers, on top of the
 * inline operators in the header. Functions return new values and keep no state; only SmoothDamp
 * writes to an argument, the velocity its caller must pass back next step.
 */
#include "engine/core/Vector2.h"

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

namespace engine {

Vector2 Vector2::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2(x / m, y / m) : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 toTarget = target - current;
    float distance = toTarget.magnitude();
    // The zero test prevents a division by zero below. A negative delta skips the snap and moves
    // away from target.
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // From (1, 0) to (0, 1) the cross is 1, giving +90.
    float cross = from.x * to.y - from.y * to.x;
    return Angle(from, to) * Mathf::Sign(cross);
}

Vector2 Vector2::Project(Vector2 v, Vector2 onNormal) {
    float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < 1e-12f) return zero();
    // Dividing by the squared length lets onNormal have any length.
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector2 Vector2::ProjectOnPlane(Vector2 v, Vector2 normal) {
    return v - Project(v, normal);
}

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 normal) {
    // Expects a unit normal: (1, -1) off (0, 1) gives (1, 1).
    return inDirection - normal * (2.0f * Dot(normal, inDirection));
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sqrLength = v.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqrLength));
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The vector form clamps the whole change, not each axis, so diagonal moves keep maxSpeed.
    Vector3 velocity = currentVelocity;
    Vector3 result = Vector3::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    currentVelocity = velocity;
    return result;
}

}  // namespace engine
