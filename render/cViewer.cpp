// cViewer: construction, Update with its projection, the state stack,
// look-at, culling and picking. The frustum operations are in
// cViewerFrustum.cpp.
#include "render/cViewer.h"

#include <cmath>

#include "app/cSettings.h"
#include "foundation/cMat3.h"
#include "foundation/cVec4.h"
#include "render/cRender.h"

namespace orvex {

/* ==== cViewer::CtorArgs ==== */

void cViewer::CtorArgs::SetDefaults() {
    // CtorArgs' member initialisers leave Fov and ZNear at 0, which UpdateProjection refuses, so
    // callers need these values.
    Pos = cVec3::Zero;
    Angles = cAngles::Zero;
    Fov = 67.5f;
    ZNear = 1.0f;
    ZFar = 2000.0f;
    Infinite = false;
    OrthoDepth = 5000.0f;
}

/* ==== cViewer ==== */

cViewer::cViewer(const CtorArgs& args) {
    Pos = args.Pos;
    Orient = args.Angles.ToQuat();
    // The viewport is a fixed 640×480 until the caller sets one. Aspect keeps its default of 0, so
    // the first projection uses 640/480.
    Viewport = cRect(0, 0, 640, 480);
    Infinite = args.Infinite;
    Fov = args.Fov;
    ZNear = args.ZNear;
    ZFar = args.ZFar;
    OrthoDepth = args.OrthoDepth;
    // Fills the matrices and planes at once, so a new viewer is usable without a separate Update.
    Update(false);
}

static cViewer::CtorArgs DefaultArgs() {
    cViewer::CtorArgs args;
    args.SetDefaults();
    return args;
}

// Delegation runs SetDefaults first, giving the values listed in the header.
cViewer::cViewer() : cViewer(DefaultArgs()) {}

cViewer::~cViewer() = default;

static bool IsFinite(const cMat4& m) {
    for (float e : m.m)
        if (!std::isfinite(e)) return false;
    return true;
}

static bool IsGoodSize(float width, float height) {
    // Zero, negative, NaN and infinite sizes all fail.
    return width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
}

// Makes the world-space plane the near clipping plane of proj: clip-space
// depth becomes C.x·x + C.y·y + z + C.w·w.
static cMat4 ObliqueNearPlane(const cMat4& view, const cMat4& proj, const cPlane& plane) {
    cMat4 inverse;
    // When view·proj is singular, the identity stands in for its inverse, so the plane's
    // coefficients pass through unchanged.
    if (!cMat4::Invert(view * proj, &inverse)) inverse = cMat4::Identity;
    cVec3 n = plane.Normal.Normalized();
    const float p[4] = {n.x, n.y, n.z, plane.D};
    float c[4];
    // Carries the plane into clip space through the inverse of view·proj, using one row of the
    // inverse per coefficient.
    for (int i = 0; i < 4; i++)
        c[i] = inverse.m[4 * i] * p[0] + inverse.m[4 * i + 1] * p[1] + inverse.m[4 * i + 2] * p[2] +
               inverse.m[4 * i + 3] * p[3];
    // Scaling by 1/|c.z| makes the depth coefficient ±1. A plane that gives c.z 0 makes s
    // infinite, and the IsFinite check in UpdateProjection then refuses the result.
    float s = 1.0f / std::fabs(c[2]);
    c[0] *= s;
    c[1] *= s;
    c[3] *= s;
    if (cRender::GetType() == 1) c[3] -= 1.0f;  // OpenGL's depth starts at -1
    // When c.z is negative, the other coefficients are negated so they stay consistent with the +1
    // that k keeps on z.
    if (c[2] < 0) {
        c[0] = -c[0];
        c[1] = -c[1];
        c[3] = -c[3];
    }
    // k is the identity with its third column replaced, so for a row vector the new z is c.x·x +
    // c.y·y + z + c.w·w, while x, y and w pass through.
    cMat4 k = cMat4::Identity;
    k.m[2] = c[0];
    k.m[6] = c[1];
    k.m[14] = c[3];
    return proj * k;
}

// Steps 5 to 8 of Update into *proj; false when the settings give no usable
// (finite, invertible-sized) projection.
bool cViewer::UpdateProjection(bool turn, float width, float height) {
    bool goodViewport = IsGoodSize(width, height);
    // A nonzero Aspect overrides the viewport. With Aspect 0 and a zero-area viewport the aspect
    // is 0, and the next test fails.
    float aspect = Aspect != 0 ? Aspect : (goodViewport ? width / height : 0.0f);
    if (!std::isfinite(aspect) || aspect == 0) return false;
    cMat4 proj;
    if (Ortho) {
        if (!goodViewport || OrthoZoom == 0 || OrthoDepth == 0) return false;
        // The volume is the viewport size in world units: a 640-pixel width at zoom 2 spans 320
        // units.
        proj = cMat4::Ortho(width / OrthoZoom, height / OrthoZoom, -OrthoDepth, OrthoDepth);
    } else {
        // Negated tests so that NaN settings fail too.
        if (!(Fov > 0 && Fov < 180) || !(ZNear > 0)) return false;
        if (Infinite) {
            proj = cMat4::PerspectiveInf(Fov, aspect, ZNear);
        } else {
            // Only equal distances are refused here.
            if (ZFar == ZNear) return false;
            proj = cMat4::Perspective(Fov, aspect, ZNear, ZFar);
        }
    }
    if (turn) {
        const cSettings* settings = cSettings::GetInstance();
        // The right-hand setting wins when both are set.
        if (settings->HomeButtonOnTheRight)
            proj = proj * cMat4::RotationZ(-90);
        else if (settings->HomeButtonOnTheLeft)
            proj = proj * cMat4::RotationZ(90);
    }
    if (DXY.x != 0 || DXY.y != 0) {
        if (!goodViewport) return false;
        // Dividing by the viewport size means dx 1 on a 640-wide viewport translates x by 1/640.
        proj = proj * cMat4::Translation(DXY.x / width, DXY.y / height, 0);
    }
    // Applied last, after the turn and the shift. It reads View, which Update computes before
    // calling here.
    if (UseClipPlane) proj = ObliqueNearPlane(View, proj, ClipPlane);
    // On any refusal, Proj and EffectiveAspect keep their previous values.
    if (!IsFinite(proj)) return false;
    EffectiveAspect = aspect;
    Proj = proj;
    return true;
}

void cViewer::Update(bool turn) {
    Orient.ToMat3().ToVectors(&Forward, &Right, &Up);
    // Row-vector convention: the first three columns are Right, Up and -Forward, so Forward maps
    // to camera -Z, and the last row carries -Pos into that frame.
    View = cMat4(Right.x, Up.x, -Forward.x, 0, Right.y, Up.y, -Forward.y, 0, Right.z, Up.z, -Forward.z, 0,
                 -Right.Dot(Pos), -Up.Dot(Pos), Forward.Dot(Pos), 1);
    ViewInverse = cMat4(Right.x, Right.y, Right.z, 0, Up.x, Up.y, Up.z, 0, -Forward.x, -Forward.y, -Forward.z, 0,
                        Pos.x, Pos.y, Pos.z, 1);

    float width = Viewport.Width(), height = Viewport.Height();
    // A bad setting keeps the last good projection.
    if (UpdateProjection(turn, width, height)) cMat4::Invert(Proj, &ProjInverse);
    if (IsGoodSize(width, height)) {
        // For a viewport of (0, 0, 640, 480), NDC (-1, -1) maps to (0, 0) and (1, 1) to (640,
        // 480). On a bad size both viewport matrices keep their last values.
        ViewportMat = cMat4(width / 2, 0, 0, 0, 0, height / 2, 0, 0, 0, 0, 1, 0, Viewport.Left + width / 2,
                            Viewport.Top + height / 2, 0, 1);
        ViewportMatInverse = cMat4(2 / width, 0, 0, 0, 0, 2 / height, 0, 0, 0, 0, 1, 0,
                                   -1 - 2 * Viewport.Left / width, -1 - 2 * Viewport.Top / height, 0, 1);
    }

    // A world point is multiplied by View, then Proj, then ViewportMat, so each inverse chain runs
    // the other way.
    ViewProj = View * Proj;
    ViewProjInverse = ProjInverse * ViewInverse;
    ViewProjViewport = ViewProj * ViewportMat;
    ViewProjViewportInverse = ViewportMatInverse * ViewProjInverse;
    ProjViewport = Proj * ViewportMat;
    ProjViewportInverse = ViewportMatInverse * ProjInverse;

    // Columns of ViewProj: c3 - c0, c3 + c0, c3 - c1, c3 + c1, c3 - c2, c3 + c2.
    const float* m = ViewProj.m;
    for (int i = 0; i < 6; i++) {
        int column = i / 2;
        float sign = i % 2 == 0 ? -1.0f : 1.0f;
        // An even i subtracts column i/2 from column 3 and an odd i adds it. The first three rows
        // give the normal and the fourth gives d.
        cVec3 normal(m[3] + sign * m[column], m[7] + sign * m[column + 4], m[11] + sign * m[column + 8]);
        float d = m[15] + sign * m[column + 12];
        float length = normal.Length();
        // Normalising makes SignedDistance return world units; a zero-length plane is left
        // unnormalised.
        if (length != 0) {
            normal /= length;
            d /= length;
        }
        Planes[i] = cPlane(normal, d);
    }
}

void cViewer::SetLookAtViewProjection(const cVec3& eye, const cVec3& target, float fov, const cRect& viewport,
                                      float zNear, float zFar) {
    Pos = eye;
    cViewer_CalcOrientFromForwardDir(&Orient, target - eye);
    Fov = fov;
    Viewport = viewport;
    ZNear = zNear;
    ZFar = zFar;
    // These resets make the call independent of earlier aspect, clip-plane and ortho settings.
    Aspect = 0;
    Infinite = false;
    UseClipPlane = false;
    ClipPlane = cPlane(cVec3::Zero, 0);
    Ortho = false;
    OrthoZoom = 1;
    OrthoDepth = 20000;
    Update(false);
}

void cViewer::SetDXY(float dx, float dy) {
    DXY = cVec2(dx, dy);
    Update(false);
}

// Slicing to State saves only the cViewerState fields, not the derived matrices; PopState
// recomputes those.
void cViewer::PushState() { States.Add(*static_cast<State*>(this)); }

void cViewer::PopState() {
    if (States.IsEmpty()) return;
    *static_cast<State*>(this) = States.Last();
    States.SetCount(States.Count() - 1);
    Update(false);
}

bool cViewer::CullPoint(const cVec3& p) const {
    for (const cPlane& plane : Planes)
        if (plane.SignedDistance(p) < 0) return true;
    return false;
}

cSeg cViewer::GetPickRay(const cVec2& p) const {
    // Window depth 0 is mapped back to world space; the w divide is skipped when w is already 1.
    cVec4 q = cVec4(p.x, p.y, 0, 1) * ViewProjViewportInverse;
    cVec3 start(q.x, q.y, q.z);
    if (q.w != 1) start /= q.w;
    // Perspective rays fan out from the eye through the point; orthographic rays are parallel.
    cVec3 direction = Ortho ? Forward : start - Pos;
    cSeg ray;
    // A point at infinity (only from a degenerate projection): look ahead from the eye.
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(start.z)) {
        start = Pos;
        direction = Forward;
    }
    ray.SetFromRay(start, direction, 0.001f);
    return ray;
}

/* ==== look-at orientation ==== */

void cViewer_CalcOrientFromForwardDir(cQuat* out, const cVec3& dir) {
    cVec3 f = dir.Normalized();
    cVec3 r = f.Cross(cVec3::AxisY);
    // |f × Y| is the sine of the angle between f and Y. Below 0.1 (about 6 degrees) the cross
    // product is too short to use, so X is taken instead.
    if (r.Length() < 0.1f) r = f.Cross(cVec3::AxisX);
    r.Normalize();
    // u = r × f is perpendicular to both, finishing the three axes given to FromVectors.
    cVec3 u = r.Cross(f).Normalized();
    *out = cMat3::FromVectors(f, r, u).ToQuat();
}

}  // namespace orvex
