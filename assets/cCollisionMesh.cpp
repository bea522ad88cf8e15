// cCollisionMesh: the mesh's triangles and tree, and the sweep (Collide, its
// slide loop and the swept-sphere test against one triangle). Fix is in
// cCollisionMeshFix.cpp, adding models in cCollisionMeshModel.cpp.
#include "assets/cCollisionMesh.h"

#include <algorithm>
#include <cmath>

#include "foundation/cMath.h"
#include "foundation/cSolver.h"

namespace orvex {

namespace {

constexpr float kMinMove = 0.001f;  // shorter moves and slides are not made
constexpr float kGap = 0.001f;      // kept between the sphere and a surface it met
constexpr float kPlaneTolerance = 0.001f;  // the tree's build: corners this near a plane lie on it

cVec3 DivideBy(const cVec3& v, const cVec3& r) { return cVec3(v.x / r.x, v.y / r.y, v.z / r.z); }

// An ellipsoid-space normal as a unit world normal; AxisY when it vanishes.
cVec3 ToWorldNormal(const cVec3& n, const cVec3& radius) {
    cVec3 world = DivideBy(n, radius);
    float length = world.Length();
    return length > cMath::EpsilonSq ? world / length : cVec3::AxisY;
}

}  // namespace

/*
================================================================================
cCollisionMesh: triangles and tree
================================================================================
*/
bool cCollisionMesh::HasValidRadius() const {
    // Written so that NaN fails too.
    return Radius.x > 0 && Radius.y > 0 && Radius.z > 0;
}

void cCollisionMesh::AddTriangle(const cVec3& a, const cVec3& b, const cVec3& c, int value) {
    Triangle t;
    t.A = DivideBy(a, Radius);
    t.B = DivideBy(b, Radius);
    t.C = DivideBy(c, Radius);
    t.Plane = cBsp::Triangle::FacePlane(t.A, t.B, t.C);
    t.Value = value;
    Triangles.Add(t);
}

// The tree is tagged with indices into Triangles rather than with the
// triangles' values: the candidates it finds are then the whole triangles in
// their own order, not the pieces the build cut them into, whose inner cut
// edges would stop and push the sphere where no edge is.
void cCollisionMesh::BuildBsp() {
    Bsp.Free();
    for (int i = 0; i < Triangles.Count(); i++) {
        const Triangle& t = Triangles[i];
        Bsp.AddTriangle(t.A, t.B, t.C, i);
    }
    // Refused memory leaves the tree empty (Build warns): the candidates are
    // then every triangle, slower but the same answers.
    Bsp.Build(3, 1, kPlaneTolerance);
}

void cCollisionMesh::Free() {
    Triangles.Clear();
    Bsp.Free();
}

const cList<cCollisionMesh::Triangle>* cCollisionMesh::GatherCandidates(const cVec3& centre, float radius,
                                                                       cList<Triangle>* storage) const {
    if (!Bsp.Root) return &Triangles;
    // The tree sorts a triangle up to kPlaneTolerance to the other side of a
    // plane, so a triangle that near the limit could be passed by.
    cList<cBsp::Triangle> near;
    Bsp.GetTrianglesWithinRadius(centre, radius + kPlaneTolerance, &near);
    cList<int> indices;
    for (int i = 0; i < near.Count(); i++) {
        // A tree loaded from elsewhere may hold any tag.
        int index = near[i].Value;
        if (index >= 0 && index < Triangles.Count()) indices.Add(index);
    }
    indices.Sort([](const int* a, const int* b) { return *a < *b ? -1 : *a > *b ? 1 : 0; });
    storage->Clear();
    for (int i = 0; i < indices.Count(); i++) {
        if (i > 0 && indices[i] == indices[i - 1]) continue;  // pieces of one triangle
        storage->Add(Triangles[indices[i]]);
    }
    return storage;
}

/*
================================================================================
cCollisionMesh: sweep
================================================================================
*/
bool cCollisionMesh::Collide(const cVec3& from, cVec3* to, cVec3* velocity, float bounce, float slide,
                             cVec3* slideNormal, cVec3* triangleNormal, int* value) const {
    if (!HasValidRadius()) return false;
    const cVec3 start = DivideBy(from, Radius);
    const cVec3 target = DivideBy(*to, Radius);
    cVec3 reached = target;
    cVec3 v = velocity ? DivideBy(*velocity, Radius) : cVec3::Zero;

    cList<Triangle> storage;
    CollisionArgs args = {};
    args.Bounce = bounce;
    args.Slide = slide;
    args.Collisions = 0;
    // Each contact leaves a gap and the slide that follows is no longer than
    // the rest of the move, so the path stays within the move's length plus
    // one gap a contact of the start.
    float contacts = float(MaxIterations < 0 ? 0 : MaxIterations) + 1;
    args.Candidates = GatherCandidates(start, (target - start).Length() + 1 + kGap * (contacts + 1), &storage);
    ProcessCollision(&args, start, &reached, &v, slideNormal, triangleNormal, value);

    if (args.Collisions == 0) {
        // The sphere reached the target or, for a move under kMinMove, stayed:
        // the caller gets its own point back, not one rounded through Radius.
        if (reached != target) *to = from;
        return false;
    }
    *to = reached.Mul(Radius);
    if (velocity) *velocity = v.Mul(Radius);
    if (slideNormal) *slideNormal = ToWorldNormal(*slideNormal, Radius);
    if (triangleNormal) *triangleNormal = ToWorldNormal(*triangleNormal, Radius);
    return true;
}

void cCollisionMesh::ProcessCollision(CollisionArgs* args, cVec3 position, cVec3* destination, cVec3* velocity,
                                      cVec3* slideNormal, cVec3* triangleNormal, int* value) const {
    cVec3 p = position;
    for (;;) {
        // At the limit the last response stands untested.
        if (args->Collisions > MaxIterations) return;
        args->Position = p;
        args->Destination = *destination;
        args->Move = args->Destination - p;
        if (args->Move.Length() < kMinMove) break;
        args->Direction = args->Move.Normalized();
        args->Velocity = *velocity;
        args->Found = false;
        const cList<Triangle>& candidates = *args->Candidates;
        for (int i = 0; i < candidates.Count(); i++) TestTriangle(args, candidates[i]);
        if (!args->Found) return;  // the rest of the move is free

        args->Collisions++;
        p += args->Direction * args->NearestDistance;
        cVec3 n = p - args->IntersectionPoint;  // from the contact to the centre
        n.Normalize();
        if (args->Collisions == 1) {
            if (slideNormal) *slideNormal = n;
            if (triangleNormal) *triangleNormal = args->TriangleNormal;
            if (value) *value = args->Value;
        }
        p += n * kGap;

        // Reflect the rest of the move off the slide plane, scaling its
        // tangential part by Slide and its normal part by Bounce.
        cVec3 r = args->Direction - n * (2 * args->Direction.Dot(n));
        float k = n.Dot(r);
        float d = (*destination - p).Length();
        float w = velocity->Length();
        *destination = p + (r * d - n * (d * k)) * args->Slide + n * (d * k) * args->Bounce;
        *velocity = (r * w - n * (w * k)) * args->Slide + n * (w * k) * args->Bounce;
        if ((*destination - p).Length() < kMinMove) break;
    }
    *destination = p;
}

void cCollisionMesh::TestTriangle(CollisionArgs* args, const Triangle& triangle) const {
    const cVec3& n = triangle.Plane.Normal;
    if (n.Dot(args->Direction) > 0) return;  // faces away from the move
    const cVec3& position = args->Position;
    const cVec3& move = args->Move;
    float d = triangle.Plane.SignedDistance(position);
    float nv = n.Dot(move);

    bool found = false;
    float t = 1;
    cVec3 contact;
    if (nv == 0) {
        if (std::fabs(d) >= 1) return;  // moving parallel, apart from the plane
        // Embedded in the plane: only the corners and edges can stop it.
    } else {
        float t0 = (-1 - d) / nv;
        float t1 = (1 - d) / nv;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > 1 || t1 < 0) return;
        t0 = std::max(t0, 0.0f);
        cVec3 q = position - n + move * t0;
        if (cVec3::PointInTriangle(q, triangle.A, triangle.B, triangle.C)) {
            found = true;
            t = t0;
            contact = q;
        }
    }
    if (!found) {
        float moveSq = move.LengthSq();
        float root;
        for (const cVec3* corner : {&triangle.A, &triangle.B, &triangle.C}) {
            float b = 2 * move.Dot(position - *corner);
            float c = (*corner - position).LengthSq() - 1;
            if (cSolver::GetLowestPositiveRoot2(moveSq, b, c, t, &root)) {
                t = root;
                found = true;
                contact = *corner;
            }
        }
        const cVec3* edges[3][2] = {{&triangle.A, &triangle.B}, {&triangle.B, &triangle.C}, {&triangle.C, &triangle.A}};
        for (const auto& edge : edges) {
            cVec3 e = *edge[1] - *edge[0];
            cVec3 w = *edge[0] - position;
            float eSq = e.LengthSq();
            float eMove = e.Dot(move);
            float eW = e.Dot(w);
            float a = eMove * eMove - moveSq * eSq;
            float b = 2 * eSq * move.Dot(w) - 2 * eMove * eW;
            float c = eSq * (1 - w.LengthSq()) + eW * eW;
            if (!cSolver::GetLowestPositiveRoot2(a, b, c, t, &root)) continue;
            float f = (eMove * root - eW) / eSq;
            if (f >= 0 && f <= 1) {
                t = root;
                found = true;
                contact = *edge[0] + e * f;
            }
        }
    }
    if (!found) return;
    float distance = t * move.Length();
    if (args->Found && !(distance < args->NearestDistance)) return;  // the first of equals stays
    args->NearestDistance = distance;
    args->IntersectionPoint = contact;
    args->Found = true;
    args->TriangleNormal = n;
    args->Value = triangle.Value;
}

}  // namespace orvex
