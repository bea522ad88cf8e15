// Component-wise EXPECT_NEAR for the vector, matrix and quaternion tests.
#pragma once

#include <gtest/gtest.h>

#include "foundation/cMat3.h"
#include "foundation/cQuat.h"
#include "foundation/cVec3.h"

namespace orvex_test {

// Each component gets its own EXPECT_NEAR, so a failing test reports every coordinate that is off,
// not only the first one.
inline void ExpectNear(const orvex::cVec3& a, const orvex::cVec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

inline void ExpectNear(const orvex::cMat3& a, const orvex::cMat3& b, float tolerance) {
    for (int i = 0; i < 9; i++) EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
}

// Compares x, y, z and w as stored, so q and -q fail this check even though they give the same
// rotation.
inline void ExpectNear(const orvex::cQuat& a, const orvex::cQuat& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
    EXPECT_NEAR(a.w, b.w, tolerance);
}

}  // namespace orvex_test
