// Free-viewer poses worked out in double with GLM, independently of the
// engine's quaternion product: GLM's product is the Hamilton one, so a turn
// in the camera's own frame is q * turn and a turn about a world axis is
// turn * q. Engine and GLM quaternions with the same components are the same
// camera-to-world rotation.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "render/cFreeViewer.h"

namespace orvex_test {

inline glm::dquat ToDouble(const orvex::cQuat& q) { return glm::dquat(q.w, q.x, q.y, q.z); }
inline glm::dvec3 ToDouble(const orvex::cVec3& v) { return glm::dvec3(v.x, v.y, v.z); }

// A right-handed turn by degrees about an axis.
inline glm::dquat Turn(double degrees, const glm::dvec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// The orientation of pitch, yaw, roll: pitch about X first, then yaw about
// Y, then roll about Z, all about world axes.
inline glm::dquat FromAngles(double pitch, double yaw, double roll) {
    return Turn(roll, {0, 0, 1}) * Turn(yaw, {0, 1, 0}) * Turn(pitch, {1, 0, 0});
}

inline glm::dvec3 ForwardOf(const glm::dquat& q) { return q * glm::dvec3(0, 0, -1); }
inline glm::dvec3 RightOf(const glm::dquat& q) { return q * glm::dvec3(1, 0, 0); }
inline glm::dvec3 UpOf(const glm::dquat& q) { return q * glm::dvec3(0, 1, 0); }

inline void ExpectVec(const orvex::cVec3& actual, const glm::dvec3& expected, double tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The viewer's axes, its Orient and its eye against a reference orientation,
// centre and distance (the eye Distance behind the centre, or at the centre
// when orthographic).
inline void ExpectPose(const orvex::cFreeViewer& v, const glm::dquat& q, const glm::dvec3& center, double distance,
                       double tolerance = 1e-4) {
    ExpectVec(v.Forward, ForwardOf(q), tolerance, "Forward");
    ExpectVec(v.Right, RightOf(q), tolerance, "Right");
    ExpectVec(v.Up, UpOf(q), tolerance, "Up");
    glm::dquat actual = glm::normalize(ToDouble(v.Orient));
    EXPECT_NEAR(std::fabs(glm::dot(actual, glm::normalize(q))), 1.0, tolerance) << "Orient";
    ExpectVec(v.Center, center, tolerance * (1 + glm::length(center)), "Center");
    EXPECT_NEAR(v.Distance, distance, tolerance * (1 + std::fabs(distance))) << "Distance";
    glm::dvec3 eye = v.OrthoMode ? center : center - ForwardOf(q) * distance;
    ExpectVec(v.Pos, eye, tolerance * (1 + glm::length(eye)), "Pos");
}

inline orvex::cFreeViewer::CtorArgs DefaultFreeArgs() {
    orvex::cFreeViewer::CtorArgs args;
    args.SetDefaults();
    return args;
}

}  // namespace orvex_test
