/*
 * Sphere queries on Center and Radius: distance to a plane, line crossings, the first hit in a
 * strided sphere array, segment overlap and bounding spheres around point sets. The static methods
 * write their reference outputs only when they return true.
 */
#include "foundation/cSphere.h"

#include <cmath>
#include <initializer_list>

#include "foundation/cBounds.h"
#include "foundation/cMath.h"
#include "foundation/cPlane.h"
#include "foundation/cSeg.h"

namespace orvex {

// Centre distance pulled toward zero by the radius: Radius 2 and distance 5 give 3, distance -1
// gives 0.
float cSphere::SignedDistanceToPlane(const cPlane& plane) const {
    float s = plane.SignedDistance(Center);
    if (s > Radius) return s - Radius;
    if (s < -Radius) return s + Radius;
    return 0;
}

// Half-b quadratic a t^2 + 2b t + c = 0. Origin (0,0,-5), dir (0,0,1) and a unit sphere at the
// origin give b -5, c 24, disc 1, t1 6 and t2 4.
bool cSphere::RayIntersection(const cVec3& origin, const cVec3& dir, float& t1, float& t2) const {
    cVec3 m = origin - Center;
    float a = dir.Dot(dir);
    float b = m.Dot(dir);
    float c = m.Dot(m) - Radius * Radius;
    float disc = b * b - a * c;
    if (disc < 0) return false;
    float q = std::sqrt(disc);
    float r = 1 / a;
    t1 = (q - b) * r;
    t2 = (-b - q) * r;
    return true;
}

bool cSphere::RayIntersection(const cSphere* spheres, int count, unsigned long stride, const cVec3& origin,
                              const cVec3& dir, int& index, cVec3& point, cVec3& normal) {
    if (count <= 0 || !spheres) return false;
    // Entries are reached by byte offset, so a smaller stride is raised to the sphere size.
    if (stride < sizeof(cSphere)) stride = sizeof(cSphere);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(spheres);
    float best = cMath::FloatMaxValue;
    bool hit = false;
    int hitIndex = 0;
    cVec3 hitPoint, hitNormal;
    for (int i = 0; i < count; i++) {
        const cSphere& s = *reinterpret_cast<const cSphere*>(bytes + stride * (unsigned long)i);
        // Skips spheres whose centre projects behind the origin or beyond the nearest hit so far.
        float t = (s.Center - origin).Dot(dir);
        if (t <= 0 || t >= best) continue;
        cVec3 p = origin + dir * t;
        float hSq = s.Radius * s.Radius - p.DistanceSq(s.Center);
        if (hSq <= 0) continue;
        hitIndex = i;
        // Backs off by the half-chord to the entry point; best then becomes that point's distance
        // from the origin.
        hitPoint = p - dir * std::sqrt(hSq);
        hitNormal = hitPoint - s.Center;
        best = hitPoint.Distance(origin);
        hit = true;
    }
    if (!hit) return false;
    index = hitIndex;
    point = hitPoint;
    normal = hitNormal.Normalized();
    return true;
}

bool cSphere::LineIntersection(const cVec3& a, const cVec3& b) const {
    cSeg seg;
    seg.SetFromEnds(a, b, cMath::Epsilon);
    // A segment under Epsilon long counts as none, and a segment that only touches the surface
    // does not count.
    if (seg.IsZero()) return false;
    return Radius > cSeg::Distance(cSeg::Segment, seg, Center);
}

cSphere cSphere::FromPoints(const cVec3& a, const cVec3& b, const cVec3& c, const cVec3& d) {
    cSphere s(cVec3((a + b + c + d) * 0.25f), 0);
    for (const cVec3* p : {&a, &b, &c, &d}) {
        float distanceSq = p->DistanceSq(s.Center);
        if (distanceSq > s.Radius * s.Radius) s.Radius = std::sqrt(distanceSq);
    }
    return s;
}

cSphere cSphere::FromPoints(const cVec2* points, int count) {
    if (!points || count <= 0) return cSphere(cVec3::Zero, 0);
    cBounds box = cBounds::FromPoints(points, count);
    cVec2 center((box.Min.x + box.Max.x) * 0.5f, (box.Min.y + box.Max.y) * 0.5f);
    float farthestSq = 0;
    // The 2D sphere lies in the z = 0 plane and reaches the point farthest from the box centre.
    for (int i = 0; i < count; i++) farthestSq = std::fmax(farthestSq, points[i].DistanceSq(center));
    return cSphere(cVec3(center.x, center.y, 0), std::sqrt(farthestSq));
}

cSphere cSphere::FromPoints(const cVec3* points, int count) {
    if (!points || count <= 0) return cSphere(cVec3::Zero, 0);
    cBounds box = cBounds::FromPoints(points, count);
    cVec3 center = (box.Min + box.Max) * 0.5f;
    float farthestSq = 0;
    for (int i = 0; i < count; i++) farthestSq = std::fmax(farthestSq, points[i].DistanceSq(center));
    return cSphere(center, std::sqrt(farthestSq));
}

}  // namespace orvex
