// The viewer's matrices against GLM over a random table of poses and
// projections, its planes and picking against the geometry of the view, and
// the settings that would make a projection of inf or NaN.
#include "render/cViewer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "app/cSettings.h"
#include "foundation/cMath.h"
#include "foundation/cVec4.h"
#include "tests/foundation/ExpectNear.h"
#include "tests/foundation/GlmReference.h"
#include "tests/support/RecordingRender.h"

using namespace orvex;
using orvex_test::ExpectNear;

namespace {

cViewer::CtorArgs DefaultArgs() {
    cViewer::CtorArgs args;
    args.SetDefaults();
    return args;
}

float Uniform(float low, float high) { return low + (high - low) * cMath::Rand01(); }

// Window position and normalised depth of a world point.
cVec3 ToWindow(const cViewer& v, const cVec3& p) {
    cVec4 q = cVec4(p.x, p.y, p.z, 1) * v.ViewProjViewport;
    return cVec3(q.x / q.w, q.y / q.w, q.z / q.w);
}

void ExpectMatrix(const cMat4& actual, const cMat4& expected, float tolerance, const char* name) {
    EXPECT_LE(MaxRelativeDifference(actual, expected), tolerance) << name << "\n  " << actual << "\n  " << expected;
}

bool IsFinite(const cMat4& m) {
    for (float e : m.m)
        if (!std::isfinite(e)) return false;
    return true;
}

// The GLM reference of every matrix of a viewer's current state.
struct Reference {
    glm::mat4 View, Proj, Viewport;

    explicit Reference(const cViewer& v) {
        glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), glm::vec3(v.Pos.x, v.Pos.y, v.Pos.z)) *
                                  glm::mat4(glm::mat3_cast(ToGlm(v.Orient)));
        View = glm::inverse(cameraToWorld);
        float width = v.Viewport.Width(), height = v.Viewport.Height();
        float aspect = v.Aspect != 0 ? v.Aspect : width / height;
        if (v.Ortho) {
            float w = width / v.OrthoZoom / 2, h = height / v.OrthoZoom / 2;
            Proj = glm::orthoRH_ZO(-w, w, -h, h, -v.OrthoDepth, v.OrthoDepth);
        } else if (v.Infinite) {
            Proj = glm::tweakedInfinitePerspective(glm::radians(v.Fov), aspect, v.ZNear, 0.001f);
        } else {
            Proj = glm::perspectiveRH_NO(glm::radians(v.Fov), aspect, v.ZNear, v.ZFar);
        }
        Viewport = glm::translate(glm::mat4(1), glm::vec3(v.Viewport.Left + width / 2, v.Viewport.Top + height / 2, 0)) *
                   glm::scale(glm::mat4(1), glm::vec3(width / 2, height / 2, 1));
    }

    void Check(const cViewer& v, float tolerance) const {
        ExpectMatrix(v.View, FromGlm(View), tolerance, "View");
        ExpectMatrix(v.ViewInverse, FromGlm(glm::inverse(View)), tolerance, "ViewInverse");
        ExpectMatrix(v.Proj, FromGlm(Proj), tolerance, "Proj");
        ExpectMatrix(v.ProjInverse, FromGlm(glm::inverse(Proj)), tolerance, "ProjInverse");
        ExpectMatrix(v.ViewportMat, FromGlm(Viewport), tolerance, "ViewportMat");
        ExpectMatrix(v.ViewportMatInverse, FromGlm(glm::inverse(Viewport)), tolerance, "ViewportMatInverse");
        ExpectMatrix(v.ViewProj, FromGlm(Proj * View), tolerance, "ViewProj");
        ExpectMatrix(v.ViewProjInverse, FromGlm(glm::inverse(Proj * View)), tolerance, "ViewProjInverse");
        ExpectMatrix(v.ViewProjViewport, FromGlm(Viewport * Proj * View), tolerance, "ViewProjViewport");
        ExpectMatrix(v.ViewProjViewportInverse, FromGlm(glm::inverse(Viewport * Proj * View)), tolerance,
                     "ViewProjViewportInverse");
        ExpectMatrix(v.ProjViewport, FromGlm(Viewport * Proj), tolerance, "ProjViewport");
        ExpectMatrix(v.ProjViewportInverse, FromGlm(glm::inverse(Viewport * Proj)), tolerance,
                     "ProjViewportInverse");
    }
};

}  // namespace

TEST(cViewer, DefaultsAndTheProjectionsSettings) {
    cViewer v(DefaultArgs());
    EXPECT_EQ(v.Fov, 67.5f);
    EXPECT_EQ(v.ZNear, 1.0f);
    EXPECT_EQ(v.ZFar, 2000.0f);
    EXPECT_EQ(v.OrthoDepth, 5000.0f);
    EXPECT_EQ(v.OrthoZoom, 1.0f);
    EXPECT_EQ(v.Viewport, cRect(0, 0, 640, 480));
    EXPECT_FLOAT_EQ(v.EffectiveAspect, 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(v.Proj[10], -2001.0f / 1999.0f);
    EXPECT_FLOAT_EQ(v.Proj[14], -4000.0f / 1999.0f);
    EXPECT_EQ(v.Proj[11], -1.0f);
    EXPECT_TRUE(v.States.IsEmpty());

    v.Infinite = true;
    v.ZFar = 5;  // ignored
    v.Update(false);
    EXPECT_FLOAT_EQ(v.Proj[10], -0.999f);
    EXPECT_FLOAT_EQ(v.Proj[14], -1.999f);

    // Aspect 0 follows the viewport; a set aspect stays when the viewport changes.
    v.Infinite = false;
    v.Viewport = cRect(0, 0, 300, 100);
    v.Update(false);
    EXPECT_FLOAT_EQ(v.EffectiveAspect, 3.0f);
    v.Aspect = 2;
    v.Viewport = cRect(0, 0, 100, 300);
    v.Update(false);
    EXPECT_FLOAT_EQ(v.EffectiveAspect, 2.0f);
    EXPECT_FLOAT_EQ(v.Proj[5] / v.Proj[0], 2.0f);
}

// Every matrix against GLM for random poses, viewports and the three kinds
// of projection.
TEST(cViewer, MatricesMatchGlmOverARandomTable) {
    cMath::Randomize(20);
    for (int i = 0; i < 60; i++) {
        cViewer::CtorArgs args = DefaultArgs();
        args.Pos = cVec3(Uniform(-100, 100), Uniform(-100, 100), Uniform(-100, 100));
        args.Angles = cAngles(Uniform(-89, 89), Uniform(-180, 180), Uniform(-45, 45));
        args.Fov = Uniform(20, 120);
        args.ZNear = Uniform(0.1f, 5);
        args.ZFar = Uniform(50, 5000);
        args.Infinite = i % 3 == 1;
        cViewer v(args);
        float left = Uniform(0, 200), top = Uniform(0, 200);
        v.Viewport = cRect(left, top, left + Uniform(50, 1000), top + Uniform(50, 1000));
        v.Aspect = i % 4 == 3 ? Uniform(0.5f, 2.5f) : 0;
        v.Ortho = i % 3 == 2;
        v.OrthoZoom = Uniform(0.25f, 4);
        v.OrthoDepth = Uniform(10, 1000);
        v.Update(false);
        SCOPED_TRACE(testing::Message() << "case " << i);
        Reference(v).Check(v, 2e-4f);
    }
}

TEST(cViewer, OrthographicWidthAndDepth) {
    cViewer v(DefaultArgs());
    v.Pos = cVec3(5, 6, 7);
    v.Ortho = true;
    v.OrthoZoom = 2;
    v.Update(false);
    // 640 pixels at 2 pixels per unit: 320 units across, centred on the eye.
    EXPECT_NEAR(ToWindow(v, cVec3(5 - 160, 6, 0)).x, 0, 1e-3);
    EXPECT_NEAR(ToWindow(v, cVec3(5 + 160, 6, 0)).x, 640, 1e-3);
    EXPECT_NEAR(ToWindow(v, cVec3(5, 6 + 120, 0)).y, 480, 1e-3);
    // The camera looks down -Z: depth 0 lies OrthoDepth behind the eye, 1 in front.
    EXPECT_NEAR(ToWindow(v, cVec3(5, 6, 7 + 5000)).z, 0, 1e-6);
    EXPECT_NEAR(ToWindow(v, cVec3(5, 6, 7 - 5000)).z, 1, 1e-6);
    EXPECT_NEAR(ToWindow(v, cVec3(5, 6, 7)).z, 0.5, 1e-6);
}

TEST(cViewer, ViewportMatrices) {
    cViewer v(DefaultArgs());
    v.Viewport = cRect(10, 20, 110, 220);
    v.Update(false);
    EXPECT_FLOAT_EQ(v.ViewportMatInverse[12], -1.2f);
    EXPECT_FLOAT_EQ(v.ViewportMatInverse[13], -1.2f);
    EXPECT_FLOAT_EQ(v.ViewportMatInverse[0], 0.02f);
    EXPECT_FLOAT_EQ(v.ViewportMatInverse[5], 0.01f);
    // NDC corners to the viewport's corners.
    cVec4 lowerLeft = cVec4(-1, -1, 0, 1) * v.ViewportMat;
    cVec4 upperRight = cVec4(1, 1, 0, 1) * v.ViewportMat;
    EXPECT_EQ(cVec2(lowerLeft.x, lowerLeft.y), cVec2(10, 20));
    EXPECT_EQ(cVec2(upperRight.x, upperRight.y), cVec2(110, 220));
}

TEST(cViewer, CullPointAtTheEdgesOfTheView) {
    cViewer v(DefaultArgs());
    // At depth 10 the left edge is 10 · aspect · tan(Fov / 2) from the axis.
    const float edge = 10 * (4.0f / 3.0f) * 0.668178638f;
    EXPECT_TRUE(v.CullPoint(cVec3(-edge * 1.001f, 0, -10)));
    EXPECT_FALSE(v.CullPoint(cVec3(-edge * 0.999f, 0, -10)));
    EXPECT_TRUE(v.CullPoint(cVec3(0, 0, -0.999f)));  // before the near plane
    EXPECT_FALSE(v.CullPoint(cVec3(0, 0, -1.001f)));
    EXPECT_TRUE(v.CullPoint(cVec3(0, 0, -2000.5f)));  // past the far plane
    EXPECT_TRUE(v.CullPoint(cVec3(0, 0, 10)));       // behind the eye

    // The right plane passes through the eye at the origin: a point built so
    // that its distance is exactly 0 lies on it and is kept.
    const cVec3& n = v.Planes[0].Normal;
    ASSERT_EQ(v.Planes[0].D, 0.0f);
    ASSERT_EQ(n.y, 0.0f);
    cVec3 onPlane(-n.z * 64, 0, n.x * 64);
    ASSERT_EQ(v.Planes[0].SignedDistance(onPlane), 0.0f);
    EXPECT_FALSE(v.CullPoint(onPlane));
    // The planes are in the order right, left, top, bottom, far, near, facing in.
    EXPECT_LT(n.x, 0);
    EXPECT_GT(v.Planes[1].Normal.x, 0);
    EXPECT_LT(v.Planes[2].Normal.y, 0);
    EXPECT_GT(v.Planes[3].Normal.y, 0);
    ExpectNear(v.Planes[4].Normal, cVec3(0, 0, 1), 1e-6f);
    ExpectNear(v.Planes[5].Normal, cVec3(0, 0, -1), 1e-6f);
}

TEST(cViewer, StateStackRestoresThePoseAndTheMatrices) {
    cViewer v(DefaultArgs());
    v.PopState();  // empty: nothing
    v.Pos = cVec3(1, 2, 3);
    v.Update(false);
    cMat4 view = v.View, viewProjViewport = v.ViewProjViewport;
    v.PushState();
    v.Pos = cVec3(-4, 0, 9);
    v.Orient = cAngles(10, 20, 30).ToQuat();
    v.Fov = 30;
    v.Update(false);
    v.PushState();
    EXPECT_EQ(v.States.Count(), 2);
    v.PopState();
    v.PopState();
    EXPECT_TRUE(v.States.IsEmpty());
    EXPECT_EQ(v.Pos, cVec3(1, 2, 3));
    EXPECT_EQ(v.Fov, 67.5f);
    EXPECT_EQ(v.View, view);
    EXPECT_EQ(v.ViewProjViewport, viewProjViewport);

    // Popping an empty stack does not update either.
    v.Pos = cVec3(50, 50, 50);
    v.PopState();
    EXPECT_EQ(v.View, view);
}

TEST(cViewer, LookAtMatchesGlmAndTakesAnotherAxisStraightUpOrDown) {
    cViewer v(DefaultArgs());
    v.Ortho = true;
    v.Aspect = 3;
    v.SetLookAtViewProjection(cVec3(3, 4, 5), cVec3(-2, 1, -7), 50, cRect(0, 0, 800, 400), 0.5f, 300);
    EXPECT_FALSE(v.Ortho);
    EXPECT_EQ(v.Aspect, 0.0f);
    EXPECT_EQ(v.OrthoDepth, 20000.0f);
    ExpectMatrix(v.View, FromGlm(glm::lookAtRH(glm::vec3(3, 4, 5), glm::vec3(-2, 1, -7), glm::vec3(0, 1, 0))),
                 1e-5f, "View");
    ExpectMatrix(v.Proj, FromGlm(glm::perspectiveRH_NO(glm::radians(50.0f), 2.0f, 0.5f, 300.0f)), 1e-5f, "Proj");

    // Straight down: Y gives no right axis, X does.
    v.SetLookAtViewProjection(cVec3(0, 10, 0), cVec3(0, 0, 0), 60, cRect(0, 0, 640, 480), 1, 100);
    ExpectNear(v.Forward, cVec3(0, -1, 0), 1e-6f);
    ExpectNear(v.Right, cVec3(0, 0, 1), 1e-6f);
    ExpectNear(v.Up, cVec3(1, 0, 0), 1e-6f);
    v.SetLookAtViewProjection(cVec3(0, 0, 0), cVec3(0, 10, 0), 60, cRect(0, 0, 640, 480), 1, 100);
    ExpectNear(v.Right, cVec3(0, 0, -1), 1e-6f);
    ExpectNear(v.Up, cVec3(1, 0, 0), 1e-6f);
}

TEST(cViewer, PickRaysStartUnderThePointAndLeaveTheEye) {
    cViewer v(DefaultArgs());
    v.SetLookAtViewProjection(cVec3(10, 20, 30), cVec3(0, 0, 0), 70, cRect(0, 0, 640, 480), 1, 1000);
    const cVec2 points[] = {cVec2(0, 0), cVec2(320, 240), cVec2(639, 10), cVec2(100, 470)};
    for (const cVec2& p : points) {
        cSeg ray = v.GetPickRay(p);
        cVec3 start = ToWindow(v, ray.Start);
        EXPECT_NEAR(start.x, p.x, 1e-2);
        EXPECT_NEAR(start.y, p.y, 1e-2);
        EXPECT_NEAR(start.z, 0, 1e-4);
        ExpectNear(ray.Dir, (ray.Start - v.Pos).Normalized(), 1e-5f);
        cVec3 further = ToWindow(v, ray.Start + ray.Dir * 100);  // deeper, same window point
        EXPECT_NEAR(further.x, p.x, 1e-2);
        EXPECT_NEAR(further.y, p.y, 1e-2);
        EXPECT_GT(further.z, start.z);
    }
    v.Ortho = true;
    v.Update(false);
    for (const cVec2& p : points) {
        cSeg ray = v.GetPickRay(p);
        ExpectNear(ray.Dir, v.Forward, 1e-6f);
        cVec3 start = ToWindow(v, ray.Start);
        EXPECT_NEAR(start.x, p.x, 1e-2);
        EXPECT_NEAR(start.y, p.y, 1e-2);
        EXPECT_NEAR(start.z, 0, 1e-5);  // the near face, OrthoDepth behind the eye
        EXPECT_NEAR(v.Forward.Dot(ray.Start - v.Pos), -20000, 1e-1);
    }
}

TEST(cViewer, TurnFollowsTheHomeButtonSetting) {
    cViewer v(DefaultArgs());
    cMat4 plain = v.Proj;
    glm::mat4 proj = glm::perspectiveRH_NO(glm::radians(67.5f), 4.0f / 3.0f, 1.0f, 2000.0f);
    cSettings* settings = cSettings::GetInstance();
    v.Update(true);
    EXPECT_EQ(v.Proj, plain);  // neither setting
    struct Case {
        bool right, left;
        float degrees;
    };
    for (Case c : {Case{true, false, -90}, Case{true, true, -90}, Case{false, true, 90}}) {
        settings->HomeButtonOnTheRight = c.right;
        settings->HomeButtonOnTheLeft = c.left;
        v.Update(true);
        // Turned in clip space: after the projection.
        glm::mat4 turned = glm::rotate(glm::mat4(1), glm::radians(c.degrees), glm::vec3(0, 0, 1)) * proj;
        ExpectMatrix(v.Proj, FromGlm(turned), 1e-6f, "turned Proj");
        v.Update(false);
        EXPECT_EQ(v.Proj, plain);
    }
    settings->HomeButtonOnTheRight = settings->HomeButtonOnTheLeft = false;
}

TEST(cViewer, ShiftMovesThePictureByAFractionOfTheViewport) {
    cViewer v(DefaultArgs());
    cVec3 before = ToWindow(v, cVec3(3, 2, -50));
    v.SetDXY(64, 48);
    // DX / width in clip space is half that in pixels: 32 and 24 pixels.
    cVec3 after = ToWindow(v, cVec3(3, 2, -50));
    EXPECT_NEAR(after.x - before.x, 32, 1e-3);
    EXPECT_NEAR(after.y - before.y, 24, 1e-3);
}

// The clip plane becomes the near plane: points on it get the device's near
// depth, -1 for OpenGL (0 without a device). Its normal is normalised and D
// kept, so the plane lies D from the origin along the unit normal; the camera
// is on its negative side and the kept side is the positive one.
TEST(cViewer, ObliqueClipPlaneBecomesTheNearPlane) {
    const cPlane plane(cVec3(-0.3f, -0.2f, -1), -20);
    cVec3 n = plane.Normal.Normalized();
    cVec3 u = n.Cross(cVec3::AxisX).Normalized(), w = n.Cross(u);
    for (int device = 0; device < 2; device++) {
        orvex_test::RecordingRenderer* render = device ? new orvex_test::RecordingRenderer() : nullptr;
        cViewer v(DefaultArgs());
        v.UseClipPlane = true;
        v.ClipPlane = plane;
        v.Update(false);
        const float nearDepth = device ? -1.0f : 0.0f;
        for (float a : {-5.0f, 0.0f, 7.0f})
            for (float b : {-3.0f, 4.0f}) {
                cVec3 p = n * -plane.D + u * a + w * b;
                EXPECT_NEAR(ToWindow(v, p).z, nearDepth, 1e-3) << device << " " << a << " " << b;
            }
        if (device) {
            EXPECT_FALSE(v.CullPoint(cVec3(0, 0, -30)));  // beyond the plane
            EXPECT_TRUE(v.CullPoint(cVec3(0, 0, -10)));   // between the eye and the plane
        }
        delete render;
    }
}

// Settings that would divide by zero keep the last good projection: nothing
// derived turns into inf or NaN.
TEST(cViewer, BadSettingsKeepTheLastGoodProjection) {
    struct Case {
        const char* name;
        void (*apply)(cViewer*);
    };
    const Case cases[] = {
        {"zero-area viewport", [](cViewer* v) { v->Viewport = cRect(5, 5, 5, 5); }},
        {"zero-height viewport", [](cViewer* v) { v->Viewport = cRect(0, 0, 640, 0); }},
        {"zero-area ortho", [](cViewer* v) { v->Viewport = cRect(0, 0, 0, 0), v->Ortho = true; }},
        {"zero-area shifted", [](cViewer* v) { v->Viewport = cRect(0, 0, 0, 0), v->Aspect = 1, v->DXY = cVec2(1, 1); }},
        {"fov 0", [](cViewer* v) { v->Fov = 0; }},
        {"fov 180", [](cViewer* v) { v->Fov = 180; }},
        {"fov NaN", [](cViewer* v) { v->Fov = std::nanf(""); }},
        {"near = far", [](cViewer* v) { v->ZNear = v->ZFar = 10; }},
        {"near 0", [](cViewer* v) { v->ZNear = 0; }},
        {"near 0 infinite", [](cViewer* v) { v->ZNear = 0, v->Infinite = true; }},
        {"ortho zoom 0", [](cViewer* v) { v->Ortho = true, v->OrthoZoom = 0; }},
        {"ortho depth 0", [](cViewer* v) { v->Ortho = true, v->OrthoDepth = 0; }},
        {"clip plane through the eye along the view",
         [](cViewer* v) { v->UseClipPlane = true, v->ClipPlane = cPlane(cVec3(1, 0, 0), -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cViewer v(DefaultArgs());
        v.Pos = cVec3(1, 2, 3);
        v.Update(false);
        cMat4 proj = v.Proj, projInverse = v.ProjInverse, viewportMat = v.ViewportMat;
        float aspect = v.EffectiveAspect;
        c.apply(&v);
        v.Update(false);
        EXPECT_EQ(v.Proj, proj);
        EXPECT_EQ(v.ProjInverse, projInverse);
        EXPECT_EQ(v.EffectiveAspect, aspect);
        for (const cMat4* m : {&v.ViewportMat, &v.ViewportMatInverse, &v.ViewProj, &v.ViewProjInverse,
                               &v.ViewProjViewport, &v.ViewProjViewportInverse, &v.ProjViewport,
                               &v.ProjViewportInverse})
            EXPECT_TRUE(IsFinite(*m));
        if (v.Viewport.Width() <= 0) {
            EXPECT_EQ(v.ViewportMat, viewportMat);
        }
        for (const cPlane& plane : v.Planes) {
            EXPECT_TRUE(std::isfinite(plane.Normal.Length()) && std::isfinite(plane.D));
        }
        cSeg ray = v.GetPickRay(cVec2(100, 100));
        EXPECT_TRUE(std::isfinite(ray.Start.Length()) && std::isfinite(ray.Dir.Length()));
        EXPECT_FALSE(v.CullPoint(cVec3(1, 2, -20)));
        EXPECT_TRUE(v.CullPoint(cVec3(1, 2, 30)));
    }
}
