// Framing, centre override, plane pan, look-at, transforms and snapping of
// the free viewer: framed boxes checked by projecting their corners to the
// window, poses against GLM in double, and degenerate input that must not
// bring NaN into the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "foundation/cMat3.h"
#include "foundation/cVec4.h"
#include "render/cFreeViewer.h"
#include "tests/render/FreeViewerReference.h"

using namespace orvex;
using namespace orvex_test;

namespace {

const glm::dquat Home = FromAngles(-28, 45, 0);

bool IsFinite(const cVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void ExpectSane(const cFreeViewer& v) {
    EXPECT_TRUE(IsFinite(v.Center));
    EXPECT_TRUE(std::isfinite(v.Distance));
    EXPECT_TRUE(IsFinite(v.Pos));
    EXPECT_TRUE(std::isfinite(v.Orient.x) && std::isfinite(v.Orient.y) && std::isfinite(v.Orient.z) &&
                std::isfinite(v.Orient.w));
    EXPECT_GT(v.Orient.Length(), 0.5f);
}

void ExpectUnchanged(const cFreeViewer& v, const cFreeViewer& before) {
    EXPECT_EQ(v.Center, before.Center);
    EXPECT_EQ(v.Distance, before.Distance);
    EXPECT_EQ(v.Orient, before.Orient);
    EXPECT_EQ(v.Zoom, before.Zoom);
    EXPECT_EQ(v.Pos, before.Pos);
    EXPECT_EQ(v.OrthoMode, before.OrthoMode);
}

// The box's corners, transformed by m, in window pixels.
std::vector<cVec2> WindowCorners(const cFreeViewer& v, const cBounds& box, const cMat4& m) {
    cVec3 corners[8];
    box.ToPoints(corners);
    cVec3::TransformCoordinate(corners, 8, m);
    std::vector<cVec2> out;
    for (const cVec3& c : corners) {
        cVec4 p = cVec4(c.x, c.y, c.z, 1) * v.ViewProjViewport;
        out.push_back(cVec2(p.x / p.w, p.y / p.w));
    }
    return out;
}

/* ==== Frame ==== */

TEST(FreeViewerFrame, OrthographicFrameFitsTheWiderSideOfTheRectangle) {
    cFreeViewer v(DefaultFreeArgs());
    v.SetOrthoProj(cFreeViewer::OrthoView::Front);
    v.Track(cVec2(300, 100));
    v.Frame(cBounds(cVec3(-5, -2, -1), cVec3(5, 2, 1)), cMat4::Translation(3, 1, 7), cRect(0, 0, 640, 480));
    EXPECT_FLOAT_EQ(v.Zoom, 64);  // min(640 / 10, 480 / 4)
    EXPECT_TRUE(v.Ortho);
    ExpectPose(v, glm::dquat(1, 0, 0, 0), glm::dvec3(3, 1, 7), 20);

    // Small boxes count as 2 units at least.
    v.Frame(cBounds(cVec3(0, 0, 0), cVec3(0.1f, 0.1f, 0.1f)), cMat4::Identity, cRect(10, 10, 110, 60));
    EXPECT_FLOAT_EQ(v.Zoom, 25);
}

// The framed box is centred in the viewport and just fits the rectangle's
// size: every corner inside, one on its edge.
TEST(FreeViewerFrame, PerspectiveFrameTouchesTheScaledFrustum) {
    struct Case {
        const char* Name;
        cAngles Angles;
        cBounds Box;
        cMat4 M;
        cRect Rect;
    } cases[] = {
        {"unit box, full viewport", {-28, 45, 0}, cBounds::One, cMat4::Identity, {0, 0, 640, 480}},
        {"flat box, small rectangle", {-10, 20, 5}, {{-4, -0.5f, -1}, {6, 0.5f, 1}}, cMat4::Translation(10, 2, -3),
         {100, 50, 260, 170}},
        {"turned and scaled", {-60, 135, 0}, {{0, 0, 0}, {1, 2, 3}},
         cMat4::RotationY(30) * cMat4::Scaling(2, 2, 2) * cMat4::Translation(-5, 0, 5), {0, 0, 320, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cFreeViewer::CtorArgs args = DefaultFreeArgs();
        args.HomeAngles = c.Angles;
        cFreeViewer v(args);
        v.Frame(c.Box, c.M, c.Rect);
        EXPECT_FALSE(v.Ortho);
        float cx = v.Viewport.Left + v.Viewport.Width() / 2, cy = v.Viewport.Top + v.Viewport.Height() / 2;
        float worst = 0;
        for (const cVec2& p : WindowCorners(v, c.Box, c.M)) {
            worst = std::fmax(worst, std::fabs(p.x - cx) / (c.Rect.Width() / 2));
            worst = std::fmax(worst, std::fabs(p.y - cy) / (c.Rect.Height() / 2));
        }
        EXPECT_NEAR(worst, 1, 2e-4);
        // The orientation is kept and the centre is the box's.
        ExpectVec(v.Forward, ForwardOf(FromAngles(c.Angles.Pitch, c.Angles.Yaw, c.Angles.Roll)), 1e-5, "Forward");
        cVec3 corners[8];
        c.Box.ToPoints(corners);
        cVec3::TransformCoordinate(corners, 8, c.M);
        cBounds world = cBounds::FromPoints(corners, 8);
        ExpectVec(v.Center, ToDouble((world.Min + world.Max) * 0.5f), 1e-4, "Center");
    }

    // The viewer's own side planes agree: all corners inside, one on a plane.
    cFreeViewer v(DefaultFreeArgs());
    v.Frame(cBounds::One, cMat4::Identity, v.Viewport);
    cVec3 corners[8];
    cBounds::One.ToPoints(corners);
    float nearest = 1e9f;
    for (const cVec3& p : corners)
        for (int i = 0; i < 4; i++) {
            float d = v.Planes[i].SignedDistance(p);
            EXPECT_GE(d, -1e-4f);
            nearest = std::fmin(nearest, d);
        }
    EXPECT_NEAR(nearest, 0, 1e-4);
}

TEST(FreeViewerFrame, EmptyOrDegenerateInputChangesNothing) {
    const cRect full(0, 0, 640, 480);
    const float nan = std::nanf("");
    cMat4 flat = cMat4::Identity;
    flat(3, 3) = 0;  // every corner at w = 0
    struct Case {
        const char* Name;
        cBounds Box;
        cMat4 M;
        cRect Rect;
    } cases[] = {
        {"empty in x", {{1, 0, 0}, {0, 1, 1}}, cMat4::Identity, full},
        {"empty in y", {{0, 1, 0}, {1, 0, 1}}, cMat4::Identity, full},
        {"half a pixel wide", cBounds::One, cMat4::Identity, {0, 0, 0.5f, 480}},
        {"inverted rectangle", cBounds::One, cMat4::Identity, {640, 0, 0, 480}},
        {"no height", cBounds::One, cMat4::Identity, {0, 10, 640, 10}},
        {"NaN box", {{nan, 0, 0}, {1, 1, 1}}, cMat4::Identity, full},
        {"NaN rectangle", cBounds::One, cMat4::Identity, {0, 0, nan, 480}},
        {"corners at infinity", cBounds::One, flat, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cFreeViewer v(DefaultFreeArgs());
        v.Track(cVec2(50, 50));
        v.Dolly(cVec2(0, 30));
        cFreeViewer before = v;
        v.Frame(c.Box, c.M, c.Rect);
        ExpectUnchanged(v, before);
    }
}

// A viewport of no size or a field of view of 0 give no usable frustum;
// the distance stays finite (the home distance without a viewport).
TEST(FreeViewerFrame, DegenerateViewsKeepAFiniteDistance) {
    cFreeViewer v(DefaultFreeArgs());
    v.Viewport = cRect(0, 0, 0, 0);
    v.Frame(cBounds::One, cMat4::Translation(4, 0, 0), cRect(0, 0, 100, 100));
    ExpectSane(v);
    ExpectPose(v, Home, glm::dvec3(4, 0, 0), 20);

    for (float fov : {0.0f, 1e-30f, 180.0f}) {
        cFreeViewer w(DefaultFreeArgs());
        w.Fov = fov;
        w.Frame(cBounds::One, cMat4::Identity, w.Viewport);
        ExpectSane(w);
    }
}

/* ==== OverrideCenter ==== */

TEST(FreeViewerFrame, OverrideCenterKeepsTheEye) {
    struct Case {
        const char* Name;
        cVec3 P;
        double Sign;  // of the expected distance
    } cases[] = {
        {"ahead", {3, -1, 2}, 1},
        {"behind the eye", {30, 20, 30}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cFreeViewer v(DefaultFreeArgs());
        v.Track(cVec2(40, -20));
        cVec3 eye = v.Pos;
        v.OverrideCenter(c.P);
        ExpectVec(v.Pos, ToDouble(eye), 1e-4, "Pos");
        EXPECT_EQ(v.Center, c.P);
        EXPECT_TRUE(v.UseShift);
        double along = glm::dot(ForwardOf(Home), ToDouble(c.P) - ToDouble(eye));
        EXPECT_NEAR(v.Distance, along, 1e-4);
        EXPECT_GT(v.Distance * c.Sign, 0);
        v.Update();
        ExpectVec(v.Pos, ToDouble(eye), 1e-4, "Pos after Update");

        // Shifted: a second override keeps the eye too; tracking moves the
        // shift, aiming does nothing.
        v.OverrideCenter(cVec3(-2, 0, 1));
        ExpectVec(v.Pos, ToDouble(eye), 1e-4, "Pos after a second override");
        v.Track(cVec2(10, 0));
        EXPECT_EQ(v.Center, cVec3(-2, 0, 1));
        v.Aim(5);
        EXPECT_EQ(v.Center, cVec3(-2, 0, 1));
    }

    // A point in the eye's plane: distance 0.
    cFreeViewer v(DefaultFreeArgs());
    cVec3 eye = v.Pos;
    v.OverrideCenter(eye + v.Right * 3);
    EXPECT_NEAR(v.Distance, 0, 1e-5);
    ExpectVec(v.Pos, ToDouble(eye), 1e-4, "Pos");
}

/* ==== PlaneTrack, LookAt, Transform ==== */

TEST(FreeViewerFrame, PlaneTrackPansWithinThePlane) {
    cFreeViewer v(DefaultFreeArgs());
    v.PlaneTrack(cVec2(100, 50), cVec3::AxisY);
    // Home has no roll, so Right is level; the plane's other axis is the
    // heading, level too.
    glm::dvec3 heading = glm::normalize(glm::dvec3(ForwardOf(Home).x, 0, ForwardOf(Home).z));
    glm::dvec3 u = RightOf(Home), w = glm::cross(glm::dvec3(0, 1, 0), u);
    EXPECT_GT(glm::dot(w, heading), 0.999);
    ExpectPose(v, Home, -(u * 3.0 + w * 1.5), 20);

    // A zero normal leaves nothing to pan in.
    cFreeViewer z(DefaultFreeArgs());
    z.PlaneTrack(cVec2(100, 50), cVec3::Zero);
    ExpectSane(z);
    ExpectPose(z, Home, glm::dvec3(0), 20);

    cFreeViewer s(DefaultFreeArgs());
    s.UseShift = true;
    s.PlaneTrack(cVec2(100, 50), cVec3::AxisY);
    EXPECT_EQ(s.Center, cVec3::Zero);
    EXPECT_NEAR(s.Shift.x, -3, 1e-5);
    EXPECT_NEAR(s.Shift.y, -1.5, 1e-5);
}

TEST(FreeViewerFrame, LookAtSetsCentreAndDirection) {
    cFreeViewer v(DefaultFreeArgs());
    v.UseShift = v.Aimed = true;
    v.Shift = cVec2(1, 1);
    v.LookAt(cVec3(1, 2, 3), cVec3(0, 0, -5));
    ExpectPose(v, glm::dquat(1, 0, 0, 0), glm::dvec3(1, 2, 3), 20);
    EXPECT_FALSE(v.UseShift || v.Aimed);
    EXPECT_EQ(v.Shift, cVec2::Zero);

    v.LookAt(cVec3(0, 0, 0), cVec3(-1, -1, 0));
    ExpectVec(v.Forward, glm::normalize(glm::dvec3(-1, -1, 0)), 1e-6, "Forward");
    EXPECT_NEAR(v.Right.y, 0, 1e-6);

    // No direction: the orientation stays.
    cFreeViewer z(DefaultFreeArgs());
    z.LookAt(cVec3(5, 0, 0), cVec3::Zero);
    ExpectSane(z);
    ExpectPose(z, Home, glm::dvec3(5, 0, 0), 20);
}

TEST(FreeViewerFrame, TransformTurnsInTheCameraFrameAndMovesTheCentre) {
    cFreeViewer v(DefaultFreeArgs());
    cVec3 eye = v.Pos;
    v.Transform(cMat4::Translation(1, 2, 3));
    ExpectPose(v, Home, glm::dvec3(1, 2, 3), 20);
    ExpectVec(v.Pos, ToDouble(eye) + glm::dvec3(1, 2, 3), 1e-4, "eye");

    v.Transform(cMat4::RotationY(30) * cMat4::Translation(0, 0, -1));
    ExpectPose(v, Home * Turn(30, {0, 1, 0}), glm::dvec3(1, 2, 2), 20);

    // A matrix with no rotation in it (zero scale) only moves.
    cMat4 collapsed = cMat4::Scaling(0, 0, 0) * cMat4::Translation(1, 0, 0);
    v.Transform(collapsed);
    ExpectSane(v);
    ExpectPose(v, Home * Turn(30, {0, 1, 0}), glm::dvec3(2, 2, 2), 20);
}

/* ==== snapping ==== */

TEST(FreeViewerFrame, SnapAxisTurnsToTheNearestAxisAlignedOrientation) {
    struct Case {
        cAngles From;
        cVec3 Forward, Right, Up;
    } cases[] = {
        {{10, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {{8, 93, -5}, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-85, 30, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{20, -170, 12}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From);
        for (int ex = 0; ex < 2; ex++) {
            cFreeViewer::CtorArgs args = DefaultFreeArgs();
            args.HomeAngles = c.From;
            cFreeViewer v(args);
            if (ex)
                v.SnapAxisEx(false, false, false);
            else
                v.SnapAxis();
            ExpectVec(v.Forward, ToDouble(c.Forward), 1e-6, "Forward");
            ExpectVec(v.Right, ToDouble(c.Right), 1e-6, "Right");
            ExpectVec(v.Up, ToDouble(c.Up), 1e-6, "Up");
            ExpectVec(v.Pos, ToDouble(c.Forward) * -20.0, 1e-5, "Pos");
        }
    }
}

TEST(FreeViewerFrame, SnapAxisLeavesTiesAndNonFramesAlone) {
    // Yaw 45 with the right and back rows exactly between two axes.
    cFreeViewer v(DefaultFreeArgs());
    v.Orient = cQuat(0, 0.382676035f, 0, 0.923861682f);
    v.Update();
    cMat3 r = v.Orient.ToMat3();
    ASSERT_EQ(r(0, 0), -r(0, 2));
    ASSERT_EQ(r(2, 0), r(2, 2));
    cVec3 forward = v.Forward;
    v.SnapAxis();
    ExpectVec(v.Forward, ToDouble(forward), 1e-6, "Forward");

    // Right and up both nearest to +X: no frame to snap to.
    cVec3 right = cVec3(1, 0.9f, 0.9f).Normalized(), up = cVec3(1, -0.5555556f, -0.5555556f).Normalized();
    cFreeViewer w(DefaultFreeArgs());
    w.Orient = cMat3::FromVectors(up.Cross(right), right, up).ToQuat();
    w.Update();
    cQuat before = w.Orient;
    w.SnapAxis();
    ExpectSane(w);
    EXPECT_EQ(w.Orient, before);
}

// Steeper candidate directions than the axes: a adds the cube's edges and
// corners, b and c directions two and 2.45 times as steep about Y.
TEST(FreeViewerFrame, SnapAxisExPicksTheNearestEnabledDirection) {
    const double pitchB = glm::degrees(std::atan(0.5)), pitchC = glm::degrees(std::atan(1 / 2.45));
    struct Case {
        const char* Name;
        bool A, B, C;
        cAngles From;
        glm::dquat Expected;
    } cases[] = {
        {"cube edge", true, false, false, {2, -42, 0}, FromAngles(0, -45, 0)},
        {"set b", false, true, false, {float(pitchB) + 2, 0, 0}, FromAngles(pitchB, 0, 0)},
        {"set c", false, false, true, {24, 0, 0}, FromAngles(pitchC, 0, 0)},
        {"b nearer than c", false, true, true, {25, 0, 0}, FromAngles(pitchB, 0, 0)},
        {"c nearer than b", false, true, true, {23, 0, 0}, FromAngles(pitchC, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cFreeViewer::CtorArgs args = DefaultFreeArgs();
        args.HomeAngles = c.From;
        cFreeViewer v(args);
        v.SnapAxisEx(c.A, c.B, c.C);
        ExpectPose(v, c.Expected, glm::dvec3(0), 20, 1e-5);
    }
}

TEST(FreeViewerFrame, SnapAxisEx2ResetsTheCentreAndLooksDown) {
    cFreeViewer v(DefaultFreeArgs());
    v.Track(cVec2(100, 100));
    v.UseShift = true;
    v.Shift = cVec2(2, 3);
    v.SnapAxisEx2(true, false, false);
    EXPECT_EQ(v.Center, cVec3::Zero);
    EXPECT_EQ(v.Distance, 0);
    EXPECT_EQ(v.Shift, cVec2::Zero);
    ExpectVec(v.Forward, ForwardOf(Home), 1e-6, "Forward");

    // Level camera: down with Right +X whatever the heading.
    for (float yaw : {0.0f, 30.0f, -120.0f}) {
        cFreeViewer::CtorArgs args = DefaultFreeArgs();
        args.HomeAngles = cAngles(0, yaw, 0);
        cFreeViewer w(args);
        w.Aimed = true;
        w.SnapAxisEx2(false, true, false);
        ExpectVec(w.Forward, glm::dvec3(0, -1, 0), 1e-6, "Forward");
        ExpectVec(w.Right, glm::dvec3(1, 0, 0), 1e-6, "Right");
        ExpectVec(w.Up, glm::dvec3(0, 0, -1), 1e-6, "Up");
        EXPECT_FALSE(w.Aimed);
    }

    // Tilted: the screen's up becomes the former heading, unless reset.
    cFreeViewer t(DefaultFreeArgs());
    t.SnapAxisEx2(false, true, false);
    glm::dvec3 heading = glm::normalize(glm::dvec3(ForwardOf(Home).x, 0, ForwardOf(Home).z));
    ExpectVec(t.Forward, glm::dvec3(0, -1, 0), 1e-6, "Forward");
    ExpectVec(t.Up, heading, 1e-6, "Up");
    t.Home();
    t.SnapAxisEx2(false, false, true);
    ExpectVec(t.Right, glm::dvec3(1, 0, 0), 1e-6, "Right");
    ExpectVec(t.Forward, glm::dvec3(0, -1, 0), 1e-6, "Forward");
}

}  // namespace
