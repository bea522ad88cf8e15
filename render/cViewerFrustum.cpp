// cViewer's frustum operations: the volume between two distances and the
// closest window position of a world point.
#include <cmath>

#include "foundation/cVec4.h"
#include "render/cFrustum.h"
#include "render/cViewer.h"

namespace orvex {

void cViewer::CalcFrustum(cFrustum* f, float nearDist, float farDist) const {
    *f = cFrustum::Zero;
    // Kept inside 0..180 so that a bad setting gives a thin or wide volume, never inf.
    const float lowest = cMath::Epsilon, highest = 180 - cMath::Epsilon;
    float fov = Fov;
    if (!(fov > lowest)) fov = lowest;
    if (!(fov < highest)) fov = highest;
    float t = std::tan(fov * cMath::RadsPerDeg * 0.5f);
    // Each quad from its own distance: a near distance of 0 puts the near
    // quad at the eye instead of dividing by it.
    float hN = t * nearDist, wN = EffectiveAspect * hN;
    float hF = t * farDist, wF = EffectiveAspect * hF;
    cVec3* p = f->Points;
    p[0] = cVec3(-wN, -hN, -nearDist);
    p[1] = cVec3(wN, -hN, -nearDist);
    p[2] = cVec3(wN, hN, -nearDist);
    p[3] = cVec3(-wN, hN, -nearDist);
    p[4] = cVec3(-wF, -hF, -farDist);
    p[5] = cVec3(wF, -hF, -farDist);
    p[6] = cVec3(wF, hF, -farDist);
    p[7] = cVec3(-wF, hF, -farDist);
    cVec3::TransformCoordinate(p, 8, ViewInverse);
    f->CalcPlanes();
}

void cViewer::CalcFrustum(cFrustum* f, float farDist) const { CalcFrustum(f, ZNear, farDist); }

// World to window; x and y divided by w unless w is exactly 1 (or 0, which
// only a point in the eye's plane gives).
static cVec2 ToWindow(const cVec3& p, const cMat4& m) {
    cVec4 q = cVec4(p.x, p.y, p.z, 1) * m;
    if (q.w == 1 || q.w == 0) return cVec2(q.x, q.y);
    return cVec2(q.x / q.w, q.y / q.w);
}

bool cViewer::WorldToClosestScreenPoint(const cVec3& point, cVec2* closest, cVec2* nearOnly) const {
    cFrustum f;
    CalcFrustum(&f, ZNear, ZFar);
    bool result = true;
    cVec3 p = point;
    const cVec3& nearNormal = f.Planes[0].Normal;
    float e0 = f.Planes[0].SignedDistance(p);
    if (e0 > 0) {
        p -= nearNormal * e0;
        result = false;
    }
    if (nearOnly) *nearOnly = ToWindow(p, ViewProjViewport);
    // The side planes; the far plane is not considered.
    for (int i = 2; i < 6; i++) {
        const cPlane& plane = f.Planes[i];
        float e = plane.SignedDistance(p);
        if (e <= 0) continue;
        // Move within the near plane: the part of the side normal that lies in it.
        cVec3 v = plane.Normal - nearNormal * nearNormal.Dot(plane.Normal);
        v.Normalize();
        float q = plane.Normal.Dot(v);
        if (q != 0) p += v * (-e / q);
        result = false;
    }
    if (closest) *closest = ToWindow(p, ViewProjViewport);
    return result;
}

}  // namespace orvex
