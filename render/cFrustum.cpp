// cFrustum: its tables, planes from corners, point and box culling, and
// scaling about the quads' centres.
#include "render/cFrustum.h"

#include "foundation/cBounds.h"
#include "foundation/cMath.h"

namespace orvex {

const cFrustum cFrustum::Zero{};

const int32_t cFrustum::Triangles[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 7, 5}, {5, 7, 6}, {0, 4, 1}, {1, 4, 5},
                                            {3, 2, 7}, {2, 6, 7}, {3, 7, 4}, {3, 4, 0}, {2, 5, 6}, {2, 1, 5}};

const int32_t cFrustum::Segments[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                           {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

void cFrustum::CalcPlanes() {
    for (int i = 0; i < 6; i++) {
        const int32_t* t = Triangles[2 * i];
        const cVec3& a = Points[t[0]];
        cVec3 n = (Points[t[1]] - a).Cross(Points[t[2]] - a);
        if (n.LengthSq() < cMath::EpsilonSq) {
            Planes[i] = cPlane(cVec3::Zero, 0);
            continue;
        }
        n.Normalize();
        Planes[i] = cPlane(n, -n.Dot(a));
    }
}

bool cFrustum::CullPoint(const cVec3& p) const {
    for (const cPlane& plane : Planes)
        if (plane.SignedDistance(p) > 0) return true;
    return false;
}

/* ==== box culling ==== */

// Whether one plane of the volume has all eight points above it.
static bool AllAboveOnePlane(const cFrustum& volume, const cVec3* points) {
    for (const cPlane& plane : volume.Planes) {
        int above = 0;
        for (int k = 0; k < 8; k++) above += plane.SignedDistance(points[k]) > 0;
        if (above == 8) return true;
    }
    return false;
}

static bool AnyPointInside(const cFrustum& volume, const cVec3* points) {
    for (int k = 0; k < 8; k++)
        if (!volume.CullPoint(points[k])) return true;
    return false;
}

// Whether an edge of the eight points crosses two planes of the volume with
// the midpoint of the two crossings inside it: the bodies overlap although
// no corner of either lies in the other.
static bool AnyEdgeCrossingInside(const cFrustum& volume, const cVec3* points) {
    for (const int32_t* segment : cFrustum::Segments) {
        const cVec3& a = points[segment[0]];
        const cVec3& b = points[segment[1]];
        cVec3 crossing[6];
        bool crosses[6];
        for (int i = 0; i < 6; i++) {
            float da = volume.Planes[i].SignedDistance(a);
            float db = volume.Planes[i].SignedDistance(b);
            crosses[i] = false;
            if ((da > 0 && db > 0) || (da < 0 && db < 0)) continue;
            float t = da / (da - db);  // NaN when both are 0: no crossing
            if (!(t >= 0 && t <= 1)) continue;
            crossing[i] = a + (b - a) * t;
            crosses[i] = true;
        }
        for (int j = 0; j < 6; j++)
            for (int k = j + 1; k < 6; k++)
                if (crosses[j] && crosses[k] && !volume.CullPoint((crossing[j] + crossing[k]) * 0.5f)) return true;
    }
    return false;
}

bool cFrustum::CullBounds(const cBounds& box, const cMat4& m) const {
    cFrustum boxVolume;
    box.ToPoints(boxVolume.Points);
    cVec3::TransformCoordinate(boxVolume.Points, 8, m);
    if (AllAboveOnePlane(*this, boxVolume.Points)) return true;
    if (AnyPointInside(*this, boxVolume.Points)) return false;
    boxVolume.CalcPlanes();
    if (AnyPointInside(boxVolume, Points)) return false;
    if (AnyEdgeCrossingInside(*this, boxVolume.Points)) return false;
    if (AnyEdgeCrossingInside(boxVolume, Points)) return false;
    return true;
}

/* ==== scaling ==== */

void cFrustum::Scale(const cVec2& s) {
    float kx = (1 - s.x) / 2, ky = (1 - s.y) / 2;
    for (int quad = 0; quad < 8; quad += 4) {
        cVec3* p = Points + quad;
        cVec3 ex = (p[1] - p[0]) * kx;
        cVec3 ey = (p[3] - p[0]) * ky;
        p[0] += ex + ey;
        p[1] += -ex + ey;
        p[2] += -ex - ey;
        p[3] += ex - ey;
    }
    CalcPlanes();
}

}  // namespace orvex
