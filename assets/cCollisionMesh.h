// cCollisionMesh: moves an ellipsoid through static triangles taken from
// models, stopping, sliding or bouncing at contacts (Collide), and pushes an
// overlapping ellipsoid out of them (Fix). All work is in ellipsoid space,
// every coordinate divided by Radius, where the ellipsoid is a unit sphere.
#pragma once

#include "assets/cBsp.h"
#include "foundation/cList.h"
#include "foundation/cMat4.h"
#include "foundation/cPlane.h"
#include "foundation/cVec3.h"

namespace orvex {

class cModel;

/*
================================================================================
cCollisionMesh

The owner sets Radius and MaxIterations before adding models: triangles are
stored divided by Radius. A Radius without three positive components (as in
a mesh left zero-filled) would divide by zero: AddModel then adds nothing, and
Collide and Fix leave the position as given and return false.
================================================================================
*/
class cCollisionMesh {
public:
    // A triangle in ellipsoid space with its unit face plane (all zero when it
    // has no area) and the tag of its source.
    struct Triangle {
        cVec3 A, B, C;
        cPlane Plane;
        int Value;
    };

    // The working record of one sweep.
    struct CollisionArgs {
        cVec3 Position;         // sphere centre at the start of the step
        cVec3 Destination;      // target of the step
        cVec3 Move;             // Destination - Position
        cVec3 Velocity;         // the caller's velocity, carried along
        cVec3 Direction;        // Move normalised
        bool Found;             // a contact was found in this step
        cVec3 TriangleNormal;   // plane normal of the nearest contact's triangle
        int Value;              // Value of that triangle
        float NearestDistance;  // distance along Move to the nearest contact
        cVec3 IntersectionPoint;  // contact point on the triangle
        float Bounce;           // factor on the normal part of the response
        float Slide;            // factor on the tangential part of the response
        int Collisions;         // contacts handled so far
        const cList<Triangle>* Candidates;  // the triangles tested
    };

    cVec3 Radius = cVec3::Zero;  // the ellipsoid's radii along X, Y and Z
    cList<Triangle> Triangles;   // in ellipsoid space
    cBsp Bsp;                    // built from Triangles by BuildBsp; empty until then
    int MaxIterations = 0;       // slide steps of Collide, push-out passes of Fix

    // Adds the triangles of every mesh with static vertices, mapped through m
    // into ellipsoid space; mesh i's triangles get values[i]. Only complete
    // index triples are read and a triangle with an index outside its vertices
    // is skipped. False, adding nothing, when values is shorter than the
    // meshes or Radius is not positive.
    bool AddModel(const cModel& model, const cMat4& m, const cList<int>& values);
    bool AddModel(const cModel& model, const cMat4& m, int value);
    // Rebuilds Bsp from Triangles; needed again after further AddModel calls.
    void BuildBsp();
    void Free();

    // Sweeps the ellipsoid from from towards *to and writes the reached
    // position into *to; true when at least one contact happened. The first
    // contact's normals and Value go through the pointers that are not null.
    bool Collide(const cVec3& from, cVec3* to, cVec3* velocity, float bounce, float slide, cVec3* slideNormal,
                 cVec3* triangleNormal, int* value) const;
    // Pushes the ellipsoid at *position out of the triangles it overlaps, at
    // most MaxIterations passes; true when it moved.
    bool Fix(cVec3* position) const;

    // The steps of Collide and Fix, in ellipsoid space.
    void ProcessCollision(CollisionArgs* args, cVec3 position, cVec3* destination, cVec3* velocity,
                          cVec3* slideNormal, cVec3* triangleNormal, int* value) const;
    // Sweeps the unit sphere along args->Move against one triangle, keeping
    // the nearest contact in args.
    void TestTriangle(CollisionArgs* args, const Triangle& triangle) const;
    // Pushes the unit sphere at *position out of one triangle.
    bool FixTriangle(const Triangle& triangle, cVec3* position) const;
    // FixTriangle on the candidates in order until one moves the sphere.
    bool ProcessFix(CollisionArgs* args, cVec3* position) const;

private:
    bool HasValidRadius() const;
    // The triangles near the sphere at centre: from the tree when there is
    // one (into storage), else all of them.
    const cList<Triangle>* GatherCandidates(const cVec3& centre, float radius, cList<Triangle>* storage) const;
    void AddTriangle(const cVec3& a, const cVec3& b, const cVec3& c, int value);
};

}  // namespace orvex
