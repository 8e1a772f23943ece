/*
 * Gives the math tests stream output for vectors, quaternions and colours, and comparisons that
 * return an AssertionResult, so a failed EXPECT_TRUE prints both values and the tolerance or
 * angle. The operators sit in namespace engine, where argument-dependent lookup finds them when
 * GoogleTest prints a value.
 */
#pragma once
// Tolerant comparisons for the math tests, with readable failure messages.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& os, Vector2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vector4 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Compares the length of the difference, not each component: an error of 1e-4 on two axes is about
// 1.41e-4 long and fails the default tolerance. A NaN component fails as well, since the
// comparison is then false.
inline testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if ((actual - expected).magnitude() <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

inline testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    // The explicit conversion selects the Vector3 overload; passing the Vector2 values on would
    // call this function again without end.
    return Near(Vector3(actual), Vector3(expected), tolerance);
}

// Same rotation: q and -q both count.
inline testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                             float toleranceDegrees = 0.01f) {
    float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << actual << " differs from " << expected << " by " << angle << " degrees";
}

}  // namespace engine
