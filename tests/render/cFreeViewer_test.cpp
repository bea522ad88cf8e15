// The free viewer's construction, views and navigation against poses worked
// out in double with GLM, and the zoom and distance limits.
#include "render/cFreeViewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/render/FreeViewerReference.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// The orientation the default home angles give; every fresh viewer in these tests is expected at
// it, with its centre at the origin and a distance of 20.
const glm::dquat Home = FromAngles(-28, 45, 0);

TEST(FreeViewer, StartsAtTheHomeViewFromTheHomeArgumentsOnly) {
    cFreeViewer v(DefaultFreeArgs());
    ExpectPose(v, Home, glm::dvec3(0), 20);
    EXPECT_EQ(v.Zoom, 20);
    EXPECT_FALSE(v.OrthoMode);
    EXPECT_FALSE(v.Ortho);
    EXPECT_EQ(v.OrthoZoom, 20);
    EXPECT_EQ(v.DragMode, 0);
    EXPECT_TRUE(v.KeysEnabled);
    EXPECT_TRUE(v.ShowCenter);

    // Position, angles and field of view of the arguments are not used.
    cFreeViewer::CtorArgs args = DefaultFreeArgs();
    // Pos, Angles and Fov get values the viewer must ignore, while ZNear, ZFar and the four home
    // fields get values it must take.
    args.Pos = cVec3(5, 6, 7);
    args.Angles = cAngles(10, 20, 30);
    args.Fov = 30;
    args.ZNear = 0.5f;
    args.ZFar = 900;
    args.HomeCenter = cVec3(1, 2, 3);
    args.HomeAngles = cAngles(-90, 0, 0);
    args.HomeDistance = 4;
    args.HomeOrthoZoom = 8;
    cFreeViewer w(args);
    ExpectPose(w, FromAngles(-90, 0, 0), glm::dvec3(1, 2, 3), 4);
    // Fov stays 67.5 although args.Fov is 30, while the near and far planes follow the arguments.
    EXPECT_EQ(w.Fov, 67.5f);
    EXPECT_EQ(w.ZNear, 0.5f);
    EXPECT_EQ(w.ZFar, 900.0f);
    // Zoom starts from HomeOrthoZoom, 8 here, just as the default arguments gave 20.
    EXPECT_EQ(w.Zoom, 8);
}

TEST(FreeViewer, AxisViewsSetTheCameraAxesOfTheTable) {
    struct Case {
        cFreeViewer::OrthoView::Enum View;
        cVec3 Forward, Right, Up;
    } cases[] = {
        {cFreeViewer::OrthoView::Right, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {cFreeViewer::OrthoView::TopAlongX, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
        {cFreeViewer::OrthoView::Front, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {cFreeViewer::OrthoView::Left, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {cFreeViewer::OrthoView::BottomAlongX, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}},
        {cFreeViewer::OrthoView::Back, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {cFreeViewer::OrthoView::Top, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {cFreeViewer::OrthoView::Bottom, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    // Each view starts from a fresh viewer with a shift switched on, so the loop also shows that
    // SetView zeroes the shift but leaves UseShift set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.View);
        cFreeViewer v(DefaultFreeArgs());
        v.UseShift = true;
        v.Shift = cVec2(3, 4);
        v.SetView(c.View);
        ExpectVec(v.Forward, ToDouble(c.Forward), 1e-6, "Forward");
        ExpectVec(v.Right, ToDouble(c.Right), 1e-6, "Right");
        ExpectVec(v.Up, ToDouble(c.Up), 1e-6, "Up");
        EXPECT_EQ(v.Shift, cVec2::Zero);
        EXPECT_TRUE(v.UseShift);
        // The centre stays at the origin and the distance at 20, so the eye sits 20 units behind
        // the centre along the new Forward; for Front that is (0, 0, 20).
        ExpectVec(v.Pos, ToDouble(c.Forward) * -20.0, 1e-5, "Pos");
    }
    cFreeViewer v(DefaultFreeArgs());
    v.Shift = cVec2(3, 4);
    // OrthoView::None leaves both the pose and the shift as they were.
    v.SetView(cFreeViewer::OrthoView::None);
    ExpectPose(v, Home, glm::dvec3(0), 20);
    EXPECT_EQ(v.Shift, cVec2(3, 4));
}

TEST(FreeViewer, ProjectionSwitchesAndHome) {
    cFreeViewer v(DefaultFreeArgs());
    v.Zoom = 7;
    v.SetOrthoProj(cFreeViewer::OrthoView::None);  // keeps the orientation and zoom
    EXPECT_TRUE(v.Ortho);
    EXPECT_EQ(v.OrthoZoom, 7);
    ExpectPose(v, Home, glm::dvec3(0), 20);
    // An axis view instead brings the zoom back to 20 after it was 7, and turns the camera to look
    // down -Z.
    v.SetOrthoProj(cFreeViewer::OrthoView::Front);
    EXPECT_EQ(v.Zoom, 20);
    ExpectVec(v.Forward, glm::dvec3(0, 0, -1), 1e-6, "Forward");
    v.SetPerspProj();
    EXPECT_FALSE(v.Ortho);

    v.Center = cVec3(4, 5, 6);
    v.Distance = 3;
    v.Zoom = 9;
    v.Aimed = v.UseShift = v.OrthoMode = true;
    v.Shift = cVec2(1, 1);
    // Home restores the home pose and clears Ortho, Aimed, UseShift and the shift, but leaves Zoom
    // at 9.
    v.Home();
    ExpectPose(v, Home, glm::dvec3(0), 20);
    EXPECT_FALSE(v.Ortho || v.Aimed || v.UseShift);
    EXPECT_EQ(v.Shift, cVec2::Zero);
    EXPECT_EQ(v.Zoom, 9);

    // A pose set from outside: the centre goes the home distance ahead of it.
    v.Pos = cVec3(1, 2, 3);
    v.Orient = cAngles(0, 90, 0).ToQuat();
    // UpdateFromState keeps the given eye and orientation, resets Distance to the home distance
    // and rebuilds the centre 20 units along the new Forward.
    v.UpdateFromState();
    EXPECT_EQ(v.Distance, 20);
    ExpectVec(v.Center, glm::dvec3(1, 2, 3) + ForwardOf(FromAngles(0, 90, 0)) * 20.0, 1e-5, "Center");
}

// Track, Dolly and Aim at the home view.
TEST(FreeViewer, PanningMovesTheCentreByThePanStep) {
    struct Case {
        const char* Name;
        bool Ortho;
        cVec2 Delta;
        double Right, Up;  // expected centre move along the camera axes
    } cases[] = {
        {"perspective x", false, {100, 0}, -3, 0},     // (20 + 10) * 0.001 * 100
        {"perspective y", false, {0, -50}, 0, 1.5},
        {"ortho zoom 20", true, {100, 0}, -5, 0},      // 100 / 20
        {"ortho diagonal", true, {-40, 60}, 2, -3},
    };
    // A perspective pan moves (distance + 10) * 0.001 per unit, 0.03 here, and an orthographic one
    // 1 / zoom, 0.05; both move the centre against the drag, so (-40, 60) at zoom 20 gives +2 on
    // Right and -3 on Up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cFreeViewer v(DefaultFreeArgs());
        // SetOrthoProj(None) keeps the home pose, so only the step size differs between the two
        // kinds.
        if (c.Ortho) v.SetOrthoProj(cFreeViewer::OrthoView::None);
        v.Track(c.Delta);
        glm::dvec3 center = RightOf(Home) * c.Right + UpOf(Home) * c.Up;
        ExpectPose(v, Home, center, 20);
    }

    // With a shift the shift moves instead, and the eye with it.
    cFreeViewer v(DefaultFreeArgs());
    v.UseShift = true;
    // The same step as the perspective cases goes into the shift instead: x onto Right gives -3, y
    // onto Up gives 1.5.
    v.Track(cVec2(100, -50));
    EXPECT_EQ(v.Center, cVec3::Zero);
    EXPECT_NEAR(v.Shift.x, -3, 1e-5);
    EXPECT_NEAR(v.Shift.y, 1.5, 1e-5);
    // The eye is the unmoved centre 20 back along Forward, offset by the shift on Right and Up.
    ExpectVec(v.Pos, -ForwardOf(Home) * 20.0 - RightOf(Home) * 3.0 + UpOf(Home) * 1.5, 1e-4, "Pos");
}

TEST(FreeViewer, DollyMovesTheEyeAndPushesTheCentreOnceItPassesIt) {
    cFreeViewer v(DefaultFreeArgs());
    // A y step adds 0.2 per unit, so 200 takes the distance from 20 to 60.
    v.Dolly(cVec2(0, 200));
    ExpectPose(v, Home, glm::dvec3(0), 60);

    cFreeViewer w(DefaultFreeArgs());
    // An x step of 200 would bring the distance to -20; it stops at 0 and the 20 left over moves
    // the centre ahead along Forward.
    w.Dolly(cVec2(200, 0));
    ExpectPose(w, Home, ForwardOf(Home) * 20.0, 0);
    // From 0, another 50 overshoots by 10, so the centre ends 30 ahead.
    w.Dolly(cVec2(50, 0));
    ExpectPose(w, Home, ForwardOf(Home) * 30.0, 0);

    // A shifted camera may pass its centre.
    cFreeViewer s(DefaultFreeArgs());
    s.UseShift = true;
    // With UseShift the distance may go negative and the centre stays at the origin.
    s.Dolly(cVec2(200, 0));
    EXPECT_NEAR(s.Distance, -20, 1e-5);
    EXPECT_EQ(s.Center, cVec3::Zero);
}

// One step of -1 or below would give a zero or negative zoom; the zoom keeps
// to MinZoom..MaxZoom whatever the step.
TEST(FreeViewer, OrthographicZoomStaysWithinItsLimits) {
    struct Case {
        const char* Name;
        std::function<void(cFreeViewer&)> Step;
        float Expected;
    } cases[] = {
        {"dolly in", [](cFreeViewer& v) { v.Dolly(cVec2(100, 0)); }, 20 * 1.2f},
        {"dolly out", [](cFreeViewer& v) { v.Dolly(cVec2(0, 100)); }, 20 * 0.8f},
        {"dolly far in", [](cFreeViewer& v) { for (int i = 0; i < 100; i++) v.Dolly(cVec2(400, 0)); }, 1000},
        {"dolly to zero", [](cFreeViewer& v) { v.Dolly(cVec2(0, 500)); }, 0.001f},
        {"dolly past zero", [](cFreeViewer& v) { v.Dolly(cVec2(-3000, 0)); }, 0.001f},
        {"pinch to nothing", [](cFreeViewer& v) { v.HandleGesture(cGestureType::TwoFingers, cVec2::Zero, 0, -5); },
         0.001f},
        {"pinch out", [](cFreeViewer& v) { v.HandleGesture(cGestureType::TwoFingers, cVec2::Zero, 0, 2); },
         20 * 1.3f},
        {"pinch past the top", [](cFreeViewer& v) { v.HandleGesture(cGestureType::Enum(4), cVec2::Zero, 0, 500); },
         1000},
    };
    // Dolly scales the zoom by 1 + 0.002 * (x - y), so 100 in gives 1.2 and 500 out gives 0; a
    // pinch acts as an x dolly of 150 * (scale - 1), so scale 2 gives 1.3 and -5 gives a factor of
    // -0.8; results at or below zero land on 0.001, large ones on 1000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cFreeViewer v(DefaultFreeArgs());
        v.SetOrthoProj(cFreeViewer::OrthoView::None);
        c.Step(v);
        // The tolerance scales with the expected zoom, so 0.001 and 1000 are checked to the same
        // relative precision.
        EXPECT_NEAR(v.Zoom, c.Expected, c.Expected * 1e-5);
        EXPECT_EQ(v.OrthoZoom, v.Zoom);
        for (float e : v.Proj.m) EXPECT_TRUE(std::isfinite(e));
        EXPECT_GT(v.Proj.m[0], 0);  // a projection of this zoom was taken
        // Orthographic zooming never touches the perspective distance.
        EXPECT_EQ(v.Distance, 20);
    }
}

TEST(FreeViewer, AimSlidesTheCentreAlongTheViewWithTheEyeFixed) {
    cFreeViewer v(DefaultFreeArgs());
    cVec3 eye = v.Pos;
    // Aim(5) moves the centre 6 units ahead and the distance grows from 20 to 26 by the same
    // amount, so the eye, centre minus Forward times distance, stays put.
    v.Aim(5);
    ExpectPose(v, Home, ForwardOf(Home) * 6.0, 26);
    ExpectVec(v.Pos, ToDouble(eye), 1e-5, "eye");
    EXPECT_TRUE(v.Aimed);
    // A large negative aim stops with the distance at 0 and the centre on the eye, at -Forward *
    // 20.
    v.Aim(-100);
    ExpectPose(v, Home, -ForwardOf(Home) * 20.0, 0);

    // Orthographic or shifted: nothing.
    for (int shifted = 0; shifted < 2; shifted++) {
        cFreeViewer w(DefaultFreeArgs());
        if (shifted)
            w.UseShift = true;
        else
            w.SetOrthoProj(cFreeViewer::OrthoView::None);
        w.Aim(5);
        EXPECT_EQ(w.Distance, 20);
        EXPECT_EQ(w.Center, cVec3::Zero);
        EXPECT_FALSE(w.Aimed);
    }
}

// Each turn from a pose off every axis, in GLM: Orient * q about the camera's
// own axes, q * Orient about world axes.
TEST(FreeViewer, TurnsAgainstTheReferenceRotations) {
    const glm::dquat start = FromAngles(-28, 45, 0);
    const cVec2 d(12, -7);
    const double t = 0.3;  // degrees per unit, tumble and roll alike
    struct Case {
        const char* Name;
        std::function<void(cFreeViewer&)> Turn;
        glm::dquat Expected;
    } cases[] = {
        {"tumble", [&](cFreeViewer& v) { v.Tumble(d); },
         Turn(-d.x * t, {0, 1, 0}) * start * Turn(d.y * t, {1, 0, 0})},
        {"roll", [&](cFreeViewer& v) { v.Roll(d); }, start * Turn((d.x + d.y) * t, {0, 0, 1})},
        {"screen tumble", [&](cFreeViewer& v) { v.ScreenTumble(d); },
         Turn(-d.x * t, UpOf(start)) * Turn(d.y * t, RightOf(start)) * start},
        {"screen roll", [&](cFreeViewer& v) { v.ScreenRoll(d); }, Turn((d.x + d.y) * t, ForwardOf(start)) * start},
        {"one-finger gesture", [&](cFreeViewer& v) { v.HandleGesture(cGestureType::OneFinger, d, 30, 3); },
         Turn(-d.x * t, {0, 1, 0}) * start * Turn(d.y * t, {1, 0, 0})},
        {"rotate gesture", [&](cFreeViewer& v) { v.HandleGesture(cGestureType::Enum(3), cVec2::Zero, 10, 3); },
         start * Turn(10 * -3 * t, {0, 0, 1})},
    };
    // Every case starts from the same pose and only turns it, so the centre stays at the origin
    // and the distance at 20; the rotate gesture's angle 10 comes out as a roll of -9 degrees.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cFreeViewer v(DefaultFreeArgs());
        c.Turn(v);
        ExpectPose(v, c.Expected, glm::dvec3(0), 20);
    }
}

// A two-finger gesture pans (1.5 times the delta), pinches (150 units per
// unit of scale) and rolls, in that order.
TEST(FreeViewer, TwoFingerGesturePansPinchesAndRolls) {
    cFreeViewer v(DefaultFreeArgs());
    // The pan of (60, 0) is taken at the distance 20 from before the pinch, a step of 0.03 and so
    // 1.8 to the left; the pinch of 1.5 is a dolly of 75, 15 units in; the angle 10 rolls -9
    // degrees.
    v.HandleGesture(cGestureType::TwoFingers, cVec2(40, 0), 10, 1.5f);
    glm::dvec3 center = RightOf(Home) * -(30 * 0.001 * 60);  // Track((60, 0))
    double distance = 20 - 75 * 0.2;
    ExpectPose(v, Home * Turn(-9, {0, 0, 1}), center, distance);

    // Pinching past the centre pushes it ahead, as Dolly does.
    cFreeViewer w(DefaultFreeArgs());
    w.HandleGesture(cGestureType::TwoFingers, cVec2::Zero, 0, 3);
    // Scale 3 dollies 300 in, 60 units: 20 reach the centre and the other 40 push it ahead.
    ExpectPose(w, Home, ForwardOf(Home) * 40.0, 0);

    // Unknown kinds do nothing.
    cFreeViewer u(DefaultFreeArgs());
    // Kinds 0, 5 and -1 each leave the home pose intact.
    for (int kind : {0, 5, -1}) u.HandleGesture(cGestureType::Enum(kind), cVec2(50, 50), 10, 2);
    ExpectPose(u, Home, glm::dvec3(0), 20);
}

}  // namespace
