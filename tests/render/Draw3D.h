// What the 3D drawing tests share: a viewer looking at the origin, the
// recorded draws read back as points, and GLM (double) references for
// turning points about axes.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/render/DrawRecording.h"

namespace orvex_test {

typedef orvex::cVertex::PositionColored PC;

// A perspective viewer at eye looking at target, 640 x 480, made current.
struct LookingViewer {
    orvex::cViewer Viewer;
    LookingViewer(const orvex::cVec3& eye, const orvex::cVec3& target) {
        Viewer.SetLookAtViewProjection(eye, target, 60, orvex::cRect(0, 0, 640, 480), 1, 1000);
        orvex::cRender::SetViewer(&Viewer);
    }
};

// An orthographic viewer of zoom window pixels a unit, reaching 100 units
// before and behind the eye, made current.
inline void LookOrtho(orvex::cViewer* viewer, const orvex::cVec3& pos, const orvex::cQuat& orient,
                      const orvex::cRect& viewport, float zoom) {
    viewer->Pos = pos;
    viewer->Orient = orient;
    viewer->Viewport = viewport;
    viewer->Ortho = true;
    viewer->OrthoZoom = zoom;
    viewer->OrthoDepth = 100;
    viewer->Update(false);
    orvex::cRender::SetViewer(viewer);
}

inline glm::dvec3 ToD(const orvex::cVec3& v) { return glm::dvec3(v.x, v.y, v.z); }

// p turned about the axis through origin by degrees (right-hand rule), in double.
inline glm::dvec3 Turned(const glm::dvec3& p, const glm::dvec3& origin, const glm::dvec3& axis, double degrees) {
    return origin + glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * (p - origin);
}

inline void ExpectAt(const orvex::cVec3& actual, const glm::dvec3& expected, double tolerance, int index) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "vertex " << index;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "vertex " << index;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "vertex " << index;
}

inline std::vector<orvex::cVec3> PositionsOf(const RecordingRender::Draw& draw) {
    std::vector<orvex::cVec3> out;
    for (const PC& v : VerticesOf<PC>(draw)) out.push_back(v.Pos);
    return out;
}

// Twice the signed area of triangle abc seen along the direction: positive
// when it turns counter-clockwise for an eye looking that way.
inline double Winding(const orvex::cVec3& a, const orvex::cVec3& b, const orvex::cVec3& c,
                      const orvex::cVec3& lookingAlong) {
    return glm::dot(glm::cross(ToD(b) - ToD(a), ToD(c) - ToD(a)), -ToD(lookingAlong));
}

inline bool AllFinite(const std::vector<orvex::cVec3>& points) {
    for (const orvex::cVec3& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

}  // namespace orvex_test
