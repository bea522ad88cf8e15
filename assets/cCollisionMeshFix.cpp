// cCollisionMesh: pushing an overlapping ellipsoid out of the triangles.
#include <cmath>

#include "assets/cCollisionMesh.h"
#include "foundation/cMath.h"
#include "foundation/cSeg.h"

namespace orvex {

namespace {

constexpr float kReach = 1.001f;                         // a unit sphere closer than this overlaps
constexpr float kPushedTo = kReach + cMath::Epsilon;     // where a push leaves it: 1.002 away

}  // namespace

/*
================================================================================
cCollisionMesh: fix
================================================================================
*/
bool cCollisionMesh::Fix(cVec3* position) const {
    if (!HasValidRadius()) return false;
    cVec3 q(position->x / Radius.x, position->y / Radius.y, position->z / Radius.z);
    cList<Triangle> storage;
    CollisionArgs args = {};
    bool moved = false;
    for (int pass = 0; pass < MaxIterations; pass++) {
        // Gathered where the sphere is now: a push can carry it up to two
        // units, near triangles the tree did not offer at the start, which
        // a mesh without a tree would correct.
        args.Candidates = GatherCandidates(q, kReach, &storage);
        if (!ProcessFix(&args, &q)) break;
        moved = true;
    }
    if (moved) *position = q.Mul(Radius);
    return moved;
}

bool cCollisionMesh::ProcessFix(CollisionArgs* args, cVec3* position) const {
    const cList<Triangle>& candidates = *args->Candidates;
    for (int i = 0; i < candidates.Count(); i++) {
        if (FixTriangle(candidates[i], position)) return true;
    }
    return false;
}

bool cCollisionMesh::FixTriangle(const Triangle& triangle, cVec3* position) const {
    const cVec3& n = triangle.Plane.Normal;
    cVec3 p = *position;
    float d = triangle.Plane.SignedDistance(p);
    if (std::fabs(d) >= kReach) return false;
    cVec3 foot = p - n * d;
    if (cVec3::PointInTriangle(foot, triangle.A, triangle.B, triangle.C)) {
        // Out to the front, whichever side the centre was on.
        *position = foot + n * kPushedTo;
        return true;
    }
    bool fixed = false;
    const cVec3* edges[3][2] = {{&triangle.A, &triangle.B}, {&triangle.B, &triangle.C}, {&triangle.C, &triangle.A}};
    for (const auto& edge : edges) {
        cSeg segment;
        segment.SetFromEnds(*edge[0], *edge[1], cMath::Epsilon);
        if (segment.IsZero()) continue;
        cVec3 nearest = segment.ProjectPoint(cSeg::Segment, p).Point;
        float distance = p.Distance(nearest);
        if (distance < kReach && distance != 0) {
            p = nearest + (p - nearest) / distance * kPushedTo;
            fixed = true;
        }
    }
    *position = p;
    return fixed;
}

}  // namespace orvex
