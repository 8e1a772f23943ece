#pragma once
// Matrix4x4: column-major 4x4 matrix for transforms and projections.
// Points are columns on the right: world = M * local, and A * B applies B first.
//
// View and clip conventions (the renderer builds on these):
//  - View space is left-handed like the world: the camera sits at the origin looking down +z,
//    with +x to the right and +y up. LookAtView / the inverse of a camera's placement give it.
//  - Clip space follows OpenGL: after the perspective divide x, y and z are in [-1, 1], with the
//    near plane at z = -1 and the far plane at z = +1; w_clip = z_view for perspective.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

struct Matrix4x4 {
    // m[column * 4 + row]; the default is all zeros, like zero().
    float m[16] = {};

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() { return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}; }

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }

    Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
    Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    void SetColumn(int i, Vector4 v);
    void SetRow(int i, Vector4 v);
    // The translation part (column 3).
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // Vertical field of view in degrees, aspect = width / height. See the conventions above.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Placement of an object at from facing to: TRS(from, LookRotation(to - from, up), one).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
    // The view matrix of a camera at eye looking at target: the inverse of LookAt.
    static Matrix4x4 LookAtView(Vector3 eye, Vector3 target, Vector3 up);

    // A singular matrix gives zero().
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;
    // The rotation of a TRS matrix (scale removed).
    Quaternion rotation() const;
    // Column lengths of the upper 3x3: the scale of a TRS matrix without shear.
    Vector3 lossyScale() const;

    // Full transform with the perspective divide by w (skipped when w is 0).
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform, faster; ignores the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Upper 3x3 only: directions ignore translation.
    Vector3 MultiplyVector(Vector3 vector) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
// Exact comparison, element by element.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace engine
