/*
 * Builds placement and projection matrices, takes them apart again and applies them to points and
 * vectors. TRS is the common base of the placement builders: it writes scaled axes into columns 0
 * to 2 and the position into column 3, and rotation and lossyScale read the axis columns back.
 * Inverse and determinant go through glm by copying the sixteen floats.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>
#include <cstring>
#include <glm/glm.hpp>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

// glm stores its matrices column-major, like ours.
glm::mat4 ToGlm(const Matrix4x4& a) {
    glm::mat4 g;
    std::memcpy(&g[0][0], a.m, sizeof a.m);
    return g;
}

Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 a;
    std::memcpy(a.m, &g[0][0], sizeof a.m);
    return a;
}

}  // namespace

void Matrix4x4::SetColumn(int i, Vector4 v) {
    m[i * 4] = v.x;
    m[i * 4 + 1] = v.y;
    m[i * 4 + 2] = v.z;
    m[i * 4 + 3] = v.w;
}

// Elements of a row lie four floats apart because storage runs down the columns.
void Matrix4x4::SetRow(int i, Vector4 v) {
    m[i] = v.x;
    m[4 + i] = v.y;
    m[8 + i] = v.z;
    m[12 + i] = v.w;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Quaternion q = rotation.normalized();
    Vector3 right = q * Vector3::right() * scale.x;
    Vector3 up = q * Vector3::up() * scale.y;
    Vector3 forward = q * Vector3::forward() * scale.z;
    return {Vector4(right, 0.0f), Vector4(up, 0.0f), Vector4(forward, 0.0f), Vector4(position, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    return TRS(v, Quaternion::identity(), Vector3::one());
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    return TRS(Vector3::zero(), q, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    return TRS(Vector3::zero(), Quaternion::identity(), v);
}

// View z in [near, far] maps to NDC z in [-1, 1]; w_clip = z_view because the camera looks down +z.
Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
    // Half the angle, since the view is symmetric about its axis: 90 degrees gives tan 45 = 1, so
    // f = 1.
    float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float depth = zFar - zNear;
    Matrix4x4 p;
    p(0, 0) = f / aspect;
    p(1, 1) = f;
    p(2, 2) = (zFar + zNear) / depth;
    // Near 1 and far 3 give 2 * z - 3: after the divide by z, z = 1 yields -1 / 1 = -1 and z = 3
    // yields 3 / 3 = 1.
    p(2, 3) = -2.0f * zFar * zNear / depth;
    p(3, 2) = 1.0f;
    return p;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 p = identity();
    p(0, 0) = 2.0f / (right - left);
    p(1, 1) = 2.0f / (top - bottom);
    p(2, 2) = 2.0f / (zFar - zNear);
    p(0, 3) = -(right + left) / (right - left);
    p(1, 3) = -(top + bottom) / (top - bottom);
    // Near 1 and far 3 give z - 2, taking 1 to -1 and 3 to 1; w stays 1, so depth is linear.
    p(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return p;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::LookAtView(Vector3 eye, Vector3 target, Vector3 up) {
    // The inverse of a rigid placement: transposed rotation, rotated and negated translation.
    Quaternion inverse = Quaternion::Inverse(Quaternion::LookRotation(target - eye, up));
    // This translation sends eye to the origin: inverse * eye + inverse * -eye is zero.
    return TRS(inverse * -eye, inverse, Vector3::one());
}

Matrix4x4 Matrix4x4::inverse() const {
    // Tested first because the inverse divides by the determinant; the comparison is exact, so a
    // tiny nonzero one still goes through.
    if (determinant() == 0.0f) return zero();
    return FromGlm(glm::inverse(ToGlm(*this)));
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 t;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) t(column, row) = (*this)(row, column);
    }
    return t;
}

float Matrix4x4::determinant() const {
    return glm::determinant(ToGlm(*this));
}

bool Matrix4x4::isIdentity() const {
    return *this == identity();
}

Quaternion Matrix4x4::rotation() const {
    return Quaternion::LookRotation(Vector3(GetColumn(2)), Vector3(GetColumn(1)));
}

Vector3 Matrix4x4::lossyScale() const {
    // Lengths carry no sign, so a scale of -2 reads back as 2.
    return {Vector3(GetColumn(0)).magnitude(), Vector3(GetColumn(1)).magnitude(),
            Vector3(GetColumn(2)).magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    Vector4 v = *this * Vector4(point, 1.0f);
    float w = v.w != 0.0f ? 1.0f / v.w : 1.0f;
    return {v.x * w, v.y * w, v.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    // No divide, so it matches MultiplyPoint only when the bottom row leaves w at 1, as TRS does.
    return MultiplyVector(point) + GetPosition();
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    // Each product column is a applied to the matching column of b, which is why b acts first.
    for (int column = 0; column < 4; ++column) r.SetColumn(column, a * b.GetColumn(column));
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return a.GetColumn(0) * v.x + a.GetColumn(1) * v.y + a.GetColumn(2) * v.z + a.GetColumn(3) * v.w;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        // 0 and -0 compare equal, while a NaN makes a matrix unequal even to itself.
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

}  // namespace engine
