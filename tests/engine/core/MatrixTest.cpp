/*
 * Checks the 4x4 matrix type by pushing known points, directions and boxes through matrices built
 * by its factory functions and comparing the results with hand-worked values or with the same
 * result reached another way. Floating-point results go through tolerance helpers, while exact
 * comparison is kept for values that need no rounding. The tests share only the constant sample
 * list and the matrix comparison helper, so they can run in any order. Together they fix the
 * conventions: column vectors, +z as forward, and clip depth from -1 to 1.
 */
#include "engine/core/Matrix4x4.h"

#include <gtest/gtest.h>

#include "tests/engine/core/MathExpect.h"

namespace engine {
namespace {

// Stops at the first element that differs by more than the tolerance and reports its row and
// column, so a failing EXPECT_TRUE says where the matrices part.
testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected,
                                    float tolerance = 1e-4f) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (std::fabs(actual(row, column) - expected(row, column)) > tolerance) {
                return testing::AssertionFailure()
                       << "element (" << row << ", " << column << ") is " << actual(row, column)
                       << ", expected " << expected(row, column);
            }
        }
    }
    return testing::AssertionSuccess();
}

// The samples cover a rigid transform, an uneven scale, a mirroring scale with determinant -1 * 4
// * 0.25 = -1, both projections and a view matrix. An inverse that assumed an affine last row
// would fail on the perspective entry.
const Matrix4x4 kSamples[] = {
    Matrix4x4::identity(),
    Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1}),
    Matrix4x4::TRS({-5, 0.5f, 8}, Quaternion::Euler(-80, 190, 45), {2, 0.5f, 3}),
    Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {-1, 4, 0.25f}),
    Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
    Matrix4x4::Ortho(-4, 6, -3, 5, 0.1f, 50),
    Matrix4x4::LookAtView({3, 4, -10}, {0, 1, 0}, Vector3::up()),
};

TEST(Matrix4x4, InverseTimesMatrixIsIdentity) {
    for (const Matrix4x4& m : kSamples) {
        // Both orders are checked because matrix products do not commute.
        EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity()));
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity()));
    }
}

// A matrix that flattens y has no inverse, and callers get the zero matrix instead of infinities
// from dividing by a zero determinant.
TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0.0f);
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, TRSScalesThenRotatesThenTranslates) {
    const Vector3 position(4, -2, 7);
    const Quaternion rotation = Quaternion::Euler(30, -60, 15);
    const Vector3 scale(2, 3, 0.5f);
    Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    // The origin isolates the translation and each unit point adds one scaled, rotated axis; the
    // last two mix all three axes.
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, -2, 3}, {-0.5f, 4, 9}};
    for (Vector3 p : points) {
        Vector3 expected = rotation * Vector3::Scale(p, scale) + position;
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected)) << p;
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected)) << p;
        // Directions take rotation and scale but no translation, so position is missing from this
        // expectation.
        EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Vector3::Scale(p, scale))) << p;
    }
    EXPECT_TRUE(Near(m.GetPosition(), position));
    EXPECT_TRUE(SameRotation(m.rotation(), rotation));
    // The scale can be compared directly because its components are positive; a mirrored matrix
    // could be split into rotation and scale in more than one way.
    EXPECT_TRUE(Near(m.lossyScale(), scale));
    EXPECT_TRUE(NearMatrix(
        m, Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale)));
}

TEST(Matrix4x4, ProductAppliesTheRightFactorFirst) {
    Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // Turn first: forward becomes right, then moves by 10 along x.
    EXPECT_TRUE(Near((move * turn).MultiplyPoint(Vector3::forward()), {11, 0, 0}));
    // Move first, then the turn carries (10, 0, 1) round to (1, 0, -10).
    EXPECT_TRUE(Near((turn * move).MultiplyPoint(Vector3::forward()), {1, 0, -10}));
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarCentresToClipDepth) {
    const float nearPlane = 0.5f, farPlane = 100.0f;
    Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, nearPlane, farPlane);
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, nearPlane}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, farPlane}), {0, 0, 1}));
    // w_clip is the view depth, so the divide is by distance in front of the camera.
    Vector4 clip = p * Vector4(0, 0, 10, 1);
    EXPECT_FLOAT_EQ(clip.w, 10.0f);
    // With a 90 degree vertical field of view the top edge at depth d is at y = d; aspect 2 puts
    // the right edge at x = 2d.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 10, 10}), {0, 1, p.MultiplyPoint({0, 0, 10}).z}));
    // At depth 10 the half width is 2 * 10 = 20, so x = 20 lands exactly on the right edge.
    EXPECT_NEAR(p.MultiplyPoint({20, 0, 10}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({-20, -10, 10}).y, -1.0f, 1e-5f);
    // Depth grows with distance.
    EXPECT_LT(p.MultiplyPoint({0, 0, 1}).z, p.MultiplyPoint({0, 0, 2}).z);
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheClipCube) {
    // The box centre is ((-4 + 6) / 2, (-3 + 5) / 2, (1 + 11) / 2) = (1, 1, 6), which must land on
    // the origin.
    Matrix4x4 o = Matrix4x4::Ortho(-4, 6, -3, 5, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, 1}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({6, 5, 11}), {1, 1, 1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({1, 1, 6}), {0, 0, 0}));
}

TEST(Matrix4x4, LookAtPlacesAndLookAtViewSeesFromTheCamera) {
    const Vector3 eye(0, 5, -10), target(0, 5, 0);
    Matrix4x4 place = Matrix4x4::LookAt(eye, target, Vector3::up());
    EXPECT_TRUE(Near(place.MultiplyPoint({0, 0, 0}), eye));
    EXPECT_TRUE(Near(place.MultiplyVector(Vector3::forward()), Vector3::forward()));
    Matrix4x4 view = Matrix4x4::LookAtView(eye, target, Vector3::up());
    // LookAt maps camera space to world space, and the view matrix maps the other way.
    EXPECT_TRUE(NearMatrix(view, place.inverse()));
    // The target lies straight ahead at its distance; a point above it is up in view space.
    EXPECT_TRUE(Near(view.MultiplyPoint(target), {0, 0, 10}));
    EXPECT_TRUE(Near(view.MultiplyPoint({0, 6, 0}), {0, 1, 10}));
    // A camera looking along +x sees world -z on its right.
    Matrix4x4 side = Matrix4x4::LookAtView({0, 0, 0}, {5, 0, 0}, Vector3::up());
    EXPECT_TRUE(Near(side.MultiplyPoint({5, 0, -2}), {2, 0, 5}));
}

TEST(Matrix4x4, ColumnsRowsAndTranspose) {
    Matrix4x4 m;
    m.SetColumn(0, {1, 2, 3, 4});
    m.SetColumn(1, {5, 6, 7, 8});
    m.SetColumn(2, {9, 10, 11, 12});
    m.SetColumn(3, {13, 14, 15, 16});
    EXPECT_EQ(m(1, 0), 2.0f);
    EXPECT_EQ(m(0, 3), 13.0f);
    EXPECT_EQ(m.GetRow(0), Vector4(1, 5, 9, 13));
    EXPECT_EQ(m.GetColumn(2), Vector4(9, 10, 11, 12));
    EXPECT_EQ(m.transpose().GetRow(2), Vector4(9, 10, 11, 12));
    // Replaces the last entry of each column, so column 0 goes from (1, 2, 3, 4) to (1, 2, 3, 0).
    m.SetRow(3, {0, 0, 0, 1});
    EXPECT_EQ(m.GetColumn(0), Vector4(1, 2, 3, 0));
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_FALSE(m.isIdentity());
    EXPECT_EQ(Matrix4x4::identity() * m, m);
}

TEST(Matrix4x4, MultiplyPointDividesByWButMultiplyPoint3x4DoesNot) {
    Matrix4x4 m = Matrix4x4::identity();
    // This bottom row gives w = 2 for each point, so the full multiply halves (2, 4, 6) while the
    // 3x4 form ignores the row.
    m.SetRow(3, {0, 0, 0, 2});
    EXPECT_TRUE(Near(m.MultiplyPoint({2, 4, 6}), {1, 2, 3}));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({2, 4, 6}), {2, 4, 6}));
    EXPECT_TRUE(Near(Matrix4x4::Translate({1, 1, 1}).MultiplyVector({2, 4, 6}), {2, 4, 6}));
}

}  // namespace
}  // namespace engine
