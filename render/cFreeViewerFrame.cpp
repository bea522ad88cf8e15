// cFreeViewer's programmatic camera operations: framing a box, moving the
// orbit centre under a fixed eye, panning in a plane, look-at, transforms
// and snapping the camera axes.
#include <cmath>

#include "foundation/cMat3.h"
#include "foundation/cMath.h"
#include "foundation/cSphere.h"
#include "render/cFreeViewer.h"
#include "render/cFrustum.h"

namespace orvex {

namespace {

bool IsFinite(const cVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Whether the right and up rows of an orientation matrix span a plane, so
// that its quaternion is a real turn: rows of zero length or parallel rows
// (or NaN) would give an arbitrary one.
bool SpansFrame(const cMat3& m) {
    cVec3 right = m.ToRight().Normalized(), up = m.ToUp().Normalized();
    return right.Cross(up).Length() > cMath::Epsilon;
}

cMat3 FromRows(const cVec3& r0, const cVec3& r1, const cVec3& r2) {
    return cMat3(r0.x, r0.y, r0.z, r1.x, r1.y, r1.z, r2.x, r2.y, r2.z);
}

cVec3 Row(const cMat3& m, int row) { return cVec3(m(row, 0), m(row, 1), m(row, 2)); }

// The row's greatest component alone, as a unit vector; unchanged on a tie.
cVec3 SnapToAxis(const cVec3& row) {
    float x = std::fabs(row.x), y = std::fabs(row.y), z = std::fabs(row.z);
    cVec3 out = row;
    if (x > y && x > z) out = cVec3(row.x, 0, 0);
    if (y > x && y > z) out = cVec3(0, row.y, 0);
    if (z > x && z > y) out = cVec3(0, 0, row.z);
    return out.Normalized();
}

// The nearest direction of one candidate set: x and z from {-1, 0, 1}, y
// from {-ys, 0, ys}, normalised; a candidate wins only when strictly nearer.
void NearestCandidate(const cVec3& row, float ys, cVec3* best, float* bestDistance) {
    const float xz[3] = {-1, 0, 1};
    const float y[3] = {-ys, 0, ys};
    for (float cx : xz)
        for (float cy : y)
            for (float cz : xz) {
                cVec3 candidate = cVec3(cx, cy, cz).Normalized();
                float distance = row.Distance(candidate);
                if (distance < *bestDistance) {
                    *bestDistance = distance;
                    *best = candidate;
                }
            }
}

}  // namespace

/* ==== framing ==== */

void cFreeViewer::Frame(const cBounds& box, const cMat4& m, const cRect& rect) {
    // Negated tests, so that NaN bounds or rectangles change nothing either.
    if (!(box.Min.x <= box.Max.x) || !(box.Min.y <= box.Max.y)) return;
    if (!(rect.Left <= rect.Right) || !(rect.Width() >= 1)) return;
    if (!(rect.Top <= rect.Bottom) || !(rect.Height() >= 1)) return;
    cVec3 corners[8];
    box.ToPoints(corners);
    cVec3::TransformCoordinate(corners, 8, m);
    // A projective m can send corners to infinity; nothing sensible to frame then.
    for (const cVec3& c : corners)
        if (!IsFinite(c)) return;

    cQuat orient = Orient;
    bool ortho = OrthoMode;
    Home();
    Center = cSphere::FromPoints(corners, 8).Center;
    Orient = orient;
    if (ortho) {
        OrthoMode = true;
        Update();
        float sx = 1, sy = 1;
        for (const cVec3& c : corners) {
            sx = std::fmax(sx, std::fabs(c.Dot(Right) - Center.Dot(Right)));
            sy = std::fmax(sy, std::fabs(c.Dot(Up) - Center.Dot(Up)));
        }
        Zoom = std::fmin(rect.Width() / (2 * sx), rect.Height() / (2 * sy));
        Update();
        return;
    }
    Update();
    float viewportWidth = Viewport.Width(), viewportHeight = Viewport.Height();
    // Without a viewport there is no scale to fit to: the home distance stays.
    if (!(viewportWidth > 0) || !(viewportHeight > 0)) return;
    cFrustum f;
    CalcFrustum(&f, 1000);
    f.Scale(cVec2(rect.Width() / viewportWidth, rect.Height() / viewportHeight));
    float distance = -1;
    for (int i = 2; i < 6; i++) {
        cPlane plane = f.Planes[i];
        for (const cVec3& c : corners)
            if (plane.Normal.Dot(c) + plane.D < 0) plane.D = -plane.Normal.Dot(c);
        // A side plane along the view (a zero plane of a flattened frustum)
        // never meets the view line.
        float along = plane.Normal.Dot(Forward);
        if (std::fabs(along) < cMath::MatrixEpsilon) continue;
        float t = std::fabs((plane.Normal.Dot(Center) + plane.D) / along);
        if (std::isfinite(t) && t > distance) distance = t;
    }
    if (distance >= 0) Distance = distance;
    Update();
}

/* ==== centre, pan, look-at, transform ==== */

void cFreeViewer::OverrideCenter(const cVec3& p) {
    cVec3 eye = Center - Forward * Distance;
    if (UseShift) eye += Right * Shift.x + Up * Shift.y;
    Center = p;
    // p's foot on the plane through the eye across the view.
    cVec3 foot = p - Forward * Forward.Dot(p - eye);
    cVec3 offset = eye - foot;
    Shift = cVec2(Right.Dot(offset), Up.Dot(offset));
    float along = Forward.Dot(p - foot);
    Distance = along < 0 ? -p.Distance(foot) : p.Distance(foot);
    UseShift = true;
    Update();
}

void cFreeViewer::PlaneTrack(const cVec2& delta, const cVec3& normal) {
    cVec3 u = normal.Cross(Right).Cross(normal);
    u.Normalize();
    cVec3 w = normal.Cross(u);
    w.Normalize();
    Pan(delta, u, w);
}

void cFreeViewer::LookAt(const cVec3& center, const cVec3& dir) {
    Center = center;
    if (dir.Length() > 0 && IsFinite(dir)) cViewer_CalcOrientFromForwardDir(&Orient, dir);
    Aimed = false;
    UseShift = false;
    Shift = cVec2::Zero;
    Update();
}

void cFreeViewer::Transform(const cMat4& m) {
    cMat3 turn(m(0, 0), m(0, 1), m(0, 2), m(1, 0), m(1, 1), m(1, 2), m(2, 0), m(2, 1), m(2, 2));
    if (SpansFrame(turn)) Orient = TurnLocal(Orient, turn);
    Center += m.GetTranslation();
    Update();
}

/* ==== snapping ==== */

void cFreeViewer::SnapAxis() {
    cMat3 r = Orient.ToMat3();
    r = FromRows(SnapToAxis(Row(r, 0)), SnapToAxis(Row(r, 1)), SnapToAxis(Row(r, 2)));
    // Right and up can both snap to one axis (each nearest to it): no frame,
    // so the orientation stays.
    if (SpansFrame(r)) Orient = r.ToQuat();
    Update();
}

void cFreeViewer::SnapAxisEx(bool a, bool b, bool c) {
    if (!a && !b && !c) {
        SnapAxis();
        return;
    }
    cMat3 r = Orient.ToMat3();
    cVec3 rows[3];
    for (int i = 0; i < 3; i++) {
        cVec3 row = Row(r, i).Normalized();
        cVec3 best = row;
        float bestDistance = 2;
        if (b) NearestCandidate(row, 2, &best, &bestDistance);
        if (c) NearestCandidate(row, 2.45f, &best, &bestDistance);
        if (a) NearestCandidate(row, 1, &best, &bestDistance);
        rows[i] = best;
    }
    r = FromRows(rows[0], rows[1], rows[2]);
    if (SpansFrame(r)) Orient = r.ToQuat();
    Update();
}

void cFreeViewer::SnapAxisEx2(bool resetCenter, bool lookDown, bool resetHeading) {
    if (resetCenter) {
        Center = cVec3::Zero;
        Distance = 0;
        Shift = cVec2::Zero;
        Update();
    }
    if (!lookDown && !resetHeading) return;
    // The heading is where the camera's up points across the vertical.
    cVec3 right = Orient.ToMat3().ToUp().Cross(cVec3::AxisY);
    if (resetHeading || right.Length() < 0.1f) right = cVec3::AxisX;
    right.Normalize();
    cVec3 up = cVec3::AxisY.Cross(right).Normalized();
    Orient = FromRows(right, up, cVec3::AxisY).ToQuat();
    Aimed = false;
    UseShift = false;
    Shift = cVec2::Zero;
    Update();
}

}  // namespace orvex
