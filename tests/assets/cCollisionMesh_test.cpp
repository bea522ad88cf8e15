#include "assets/cCollisionMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "assets/cModel.h"
#include "tests/assets/ModelTestUtil.h"
#include "tests/assets/TriangleSoup.h"
#include "tests/foundation/ExpectNear.h"

using namespace orvex;
using orvex_test::ExpectNear;

namespace {

// Adds a world-space triangle the way AddModel stores it: divided by Radius.
void AddWorldTriangle(cCollisionMesh* mesh, const cVec3& a, const cVec3& b, const cVec3& c, int value) {
    const cVec3& r = mesh->Radius;
    cCollisionMesh::Triangle t;
    t.A = cVec3(a.x / r.x, a.y / r.y, a.z / r.z);
    t.B = cVec3(b.x / r.x, b.y / r.y, b.z / r.z);
    t.C = cVec3(c.x / r.x, c.y / r.y, c.z / r.z);
    t.Plane = cBsp::Triangle::FacePlane(t.A, t.B, t.C);
    t.Value = value;
    mesh->Triangles.Add(t);
}

// A large triangle in the plane y = height, facing up (or down).
void AddFloor(cCollisionMesh* mesh, float height, int value, bool facingUp = true) {
    cVec3 a(-50, height, -50), b(0, height, 50), c(50, height, -50);
    if (facingUp) {
        AddWorldTriangle(mesh, a, b, c, value);
    } else {
        AddWorldTriangle(mesh, a, c, b, value);
    }
}

void AddSoup(cCollisionMesh* mesh, const char* name) {
    std::vector<orvex_test::SoupTriangle> soup = orvex_test::ReadSoup(name);
    ASSERT_FALSE(soup.empty());
    for (size_t i = 0; i < soup.size(); i++) AddWorldTriangle(mesh, soup[i].A, soup[i].B, soup[i].C, int(i));
}

struct Sweep {
    cVec3 To;
    cVec3 Velocity;
    cVec3 SlideNormal;
    cVec3 TriangleNormal;
    int Value;
    bool Hit;
};

Sweep Collide(const cCollisionMesh& mesh, const cVec3& from, const cVec3& to, float bounce, float slide,
              const cVec3& velocity = cVec3(0, 0, 0)) {
    Sweep s = {to, velocity, cVec3(9, 9, 9), cVec3(9, 9, 9), -1, false};
    s.Hit = mesh.Collide(from, &s.To, &s.Velocity, bounce, slide, &s.SlideNormal, &s.TriangleNormal, &s.Value);
    return s;
}

}  // namespace

/*
================================================================================
Collide
================================================================================
*/
TEST(cCollisionMeshCollide, DropOntoAFloor) {
    cCollisionMesh mesh;
    mesh.Radius = cVec3(1, 1, 1);
    mesh.MaxIterations = 5;
    AddFloor(&mesh, 0, 7);
    for (bool tree : {false, true}) {
        SCOPED_TRACE(tree ? "with the tree" : "without the tree");
        if (tree) mesh.BuildBsp();

        Sweep s = Collide(mesh, cVec3(0, 3, 0), cVec3(0, -3, 0), 0, 1, cVec3(0, -2, 0));
        EXPECT_TRUE(s.Hit);
        ExpectNear(s.To, cVec3(0, 1.001f, 0), 1e-5f);
        EXPECT_EQ(s.SlideNormal, cVec3(0, 1, 0));
        EXPECT_EQ(s.TriangleNormal, cVec3(0, 1, 0));
        EXPECT_EQ(s.Value, 7);
        ExpectNear(s.Velocity, cVec3(0, 0, 0), 1e-6f);

        // Slanted: after the contact at x = 4/3 the rest of the move is laid
        // onto the floor (worked out by hand: x = 4/3 + 4.80824 × 4/√52).
        s = Collide(mesh, cVec3(0, 3, 0), cVec3(4, -3, 0), 0, 1);
        EXPECT_TRUE(s.Hit);
        ExpectNear(s.To, cVec3(4.00046f, 1.001f, 0), 1e-4f);

        // Bounce: the remaining 4.001 below the contact go up again.
        s = Collide(mesh, cVec3(0, 3, 0), cVec3(0, -3, 0), 1, 1, cVec3(0, -2, 0));
        EXPECT_TRUE(s.Hit);
        ExpectNear(s.To, cVec3(0, 5.002f, 0), 1e-5f);
        ExpectNear(s.Velocity, cVec3(0, 2, 0), 1e-6f);

        // Slide and bounce 0: the sphere stays at the contact.
        s = Collide(mesh, cVec3(0, 3, 0), cVec3(2, -3, 0), 0, 0);
        ExpectNear(s.To, cVec3(2.0f / 3, 1.001f, 0), 1e-5f);

        // Level at 2 above the floor: never touches it.
        s = Collide(mesh, cVec3(-3, 2, 1), cVec3(3, 2, -1), 0, 1);
        EXPECT_FALSE(s.Hit);
        EXPECT_EQ(s.To, cVec3(3, 2, -1));

        // From below, the floor faces away: nothing stops the sphere.
        s = Collide(mesh, cVec3(0, -3, 0), cVec3(0, 3, 0), 0, 1);
        EXPECT_FALSE(s.Hit);
        EXPECT_EQ(s.To, cVec3(0, 3, 0));
        EXPECT_EQ(s.Value, -1);  // nothing reported
    }
}

TEST(cCollisionMeshCollide, FreeMovesReachTheirTargetExactly) {
    // Radii that do not divide evenly: the target must not come back rounded.
    cCollisionMesh mesh;
    mesh.Radius = cVec3(0.3f, 0.7f, 1.3f);
    mesh.MaxIterations = 5;
    AddFloor(&mesh, 0, 1);
    cVec3 velocity(0.1f, 0.2f, 0.3f);
    Sweep s = Collide(mesh, cVec3(0.1f, 2.1f, 0.2f), cVec3(7.3f, 2.1f, 1.1f), 0, 1, velocity);
    EXPECT_FALSE(s.Hit);
    EXPECT_EQ(s.To, cVec3(7.3f, 2.1f, 1.1f));
    EXPECT_EQ(s.Velocity, velocity);
    EXPECT_EQ(s.SlideNormal, cVec3(9, 9, 9));

    // A move under 0.001 (in ellipsoid space) leaves the sphere where it was.
    s = Collide(mesh, cVec3(0.1f, 2.1f, 0.2f), cVec3(0.1f, 2.1f, 0.2002f), 0, 1);
    EXPECT_FALSE(s.Hit);
    EXPECT_EQ(s.To, cVec3(0.1f, 2.1f, 0.2f));

    cCollisionMesh empty;
    empty.Radius = cVec3(1, 1, 1);
    s = Collide(empty, cVec3(0, 3, 0), cVec3(0, -3, 0), 0, 1);
    EXPECT_FALSE(s.Hit);
    EXPECT_EQ(s.To, cVec3(0, -3, 0));
    cVec3 to(0, -3, 0);
    EXPECT_FALSE(empty.Collide(cVec3(0, 3, 0), &to, nullptr, 0, 1, nullptr, nullptr, nullptr));
}

TEST(cCollisionMeshCollide, EllipsoidStopsAtItsOwnRadius) {
    cCollisionMesh mesh;
    mesh.Radius = cVec3(1, 2, 1);
    mesh.MaxIterations = 5;
    AddFloor(&mesh, 0, 3);
    Sweep s = Collide(mesh, cVec3(0, 6, 0), cVec3(0, -6, 0), 0, 1);
    EXPECT_TRUE(s.Hit);
    ExpectNear(s.To, cVec3(0, 2.002f, 0), 1e-5f);
    EXPECT_EQ(s.TriangleNormal, cVec3(0, 1, 0));

    // A slope of 45° in world space is flatter in ellipsoid space: the
    // reported normals are turned back into world normals.
    cCollisionMesh slope;
    slope.Radius = cVec3(1, 2, 1);
    slope.MaxIterations = 5;
    AddWorldTriangle(&slope, cVec3(-20, -20, -20), cVec3(-20, -20, 20), cVec3(20, 20, 0), 0);
    s = Collide(slope, cVec3(0, 10, 0), cVec3(0, -10, 0), 0, 1);
    EXPECT_TRUE(s.Hit);
    const float h = std::sqrt(0.5f);
    ExpectNear(s.TriangleNormal, cVec3(-h, h, 0), 1e-5f);
}

TEST(cCollisionMeshCollide, IterationLimitLeavesTheLastMoveUntested) {
    // Bouncing between a floor at 0 and a ceiling at 4.
    struct Case {
        int maxIterations;
        float y;
    } cases[] = {
        {-1, -10},      // no step at all
        {0, 12.002f},   // the bounce off the floor goes through the ceiling
        {1, -6.004f},   // the bounce off the ceiling goes through the floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxIterations);
        cCollisionMesh mesh;
        mesh.Radius = cVec3(1, 1, 1);
        mesh.MaxIterations = c.maxIterations;
        AddFloor(&mesh, 0, 0);
        AddFloor(&mesh, 4, 1, false);
        Sweep s = Collide(mesh, cVec3(0, 2, 0), cVec3(0, -10, 0), 1, 1);
        EXPECT_EQ(s.Hit, c.maxIterations >= 0);
        EXPECT_NEAR(s.To.y, c.y, 1e-4f);
    }
    cCollisionMesh mesh;
    mesh.Radius = cVec3(1, 1, 1);
    mesh.MaxIterations = 50;
    AddFloor(&mesh, 0, 0);
    AddFloor(&mesh, 4, 1, false);
    Sweep s = Collide(mesh, cVec3(0, 2, 0), cVec3(0, -10, 0), 1, 1);
    EXPECT_GE(s.To.y, 1.0009f);
    EXPECT_LE(s.To.y, 2.9991f);
}

TEST(cCollisionMeshCollide, TriangleWithoutAreaStopsAtItsEdges) {
    cCollisionMesh mesh;
    mesh.Radius = cVec3(1, 1, 1);
    mesh.MaxIterations = 5;
    AddWorldTriangle(&mesh, cVec3(-5, 0, 0), cVec3(5, 0, 0), cVec3(1, 0, 0), 4);  // a line along x
    ASSERT_EQ(mesh.Triangles[0].Plane.Normal, cVec3::Zero);
    Sweep s = Collide(mesh, cVec3(0, 5, 0), cVec3(0, -5, 0), 0, 0);
    EXPECT_TRUE(s.Hit);
    ExpectNear(s.To, cVec3(0, 1.001f, 0), 1e-5f);
    EXPECT_EQ(s.Value, 4);
    // The corner at the line's end stops a sphere coming along it.
    s = Collide(mesh, cVec3(9, 0, 0), cVec3(3, 0, 0), 0, 0);
    ExpectNear(s.To, cVec3(6.001f, 0, 0), 1e-5f);
}

// The first contact of 1000 sweeps (slide and bounce 0, so the sphere ends
// 0.001 off it) against the first touching found by numpy.
TEST(cCollisionMeshCollide, FirstContactsMatchReference) {
    cCollisionMesh mesh;
    mesh.Radius = cVec3(1, 1, 1);
    mesh.MaxIterations = 5;
    AddSoup(&mesh, "sweep_soup.txt");
    FILE* file = fopen(orvex_test::AssetDataPath("sweep_paths.txt").c_str(), "r");
    ASSERT_NE(file, nullptr);
    cVec3 from, to, end, normal;
    int hit, index, rows = 0, hits = 0;
    while (fscanf(file, "%f %f %f %f %f %f %d %d %f %f %f %f %f %f", &from.x, &from.y, &from.z, &to.x, &to.y, &to.z,
                  &hit, &index, &end.x, &end.y, &end.z, &normal.x, &normal.y, &normal.z) == 14) {
        SCOPED_TRACE(testing::Message() << "row " << rows++);
        Sweep s = Collide(mesh, from, to, 0, 0);
        ASSERT_EQ(s.Hit, hit != 0);
        ExpectNear(s.To, end, 1e-4f);
        if (!hit) continue;
        hits++;
        EXPECT_EQ(s.Value, index);
        ExpectNear(s.TriangleNormal, normal, 1e-5f);
    }
    fclose(file);
    EXPECT_EQ(rows, 1000);
    EXPECT_GT(hits, 300);
}

// The tree only narrows the candidates: sliding and bouncing sweeps and
// push-outs end where they end without it.
TEST(cCollisionMeshCollide, TreeChangesNoResult) {
    cCollisionMesh flat, tree;
    for (cCollisionMesh* mesh : {&flat, &tree}) {
        mesh->Radius = cVec3(1, 1, 1);
        mesh->MaxIterations = 4;
        AddSoup(mesh, "sweep_soup.txt");
    }
    tree.BuildBsp();
    ASSERT_NE(tree.Bsp.Root, nullptr);
    cMath::Randomize(4343);
    int hits = 0, fixes = 0;
    for (int i = 0; i < 1000; i++) {
        SCOPED_TRACE(i);
        cVec3 from = cVec3::RandRange1() * 11;
        cVec3 to = from + cVec3::RandRange1() * 8;
        Sweep a = Collide(flat, from, to, 0.3f, 1, cVec3(1, 2, 3));
        Sweep b = Collide(tree, from, to, 0.3f, 1, cVec3(1, 2, 3));
        ASSERT_EQ(a.Hit, b.Hit);
        ExpectNear(a.To, b.To, 1e-5f);
        ExpectNear(a.Velocity, b.Velocity, 1e-5f);
        EXPECT_EQ(a.Value, b.Value);
        hits += a.Hit;

        cVec3 pa = from, pb = from;
        bool movedA = flat.Fix(&pa), movedB = tree.Fix(&pb);
        ASSERT_EQ(movedA, movedB);
        ExpectNear(pa, pb, 1e-5f);
        fixes += movedA;
    }
    EXPECT_GT(hits, 300);
    EXPECT_GT(fixes, 50);
}

/*
================================================================================
Fix
================================================================================
*/
TEST(cCollisionMeshFix, PushesOutToTheFront) {
    cCollisionMesh mesh;
    mesh.Radius = cVec3(1, 1, 1);
    mesh.MaxIterations = 1;
    AddFloor(&mesh, 0, 0);
    for (bool tree : {false, true}) {
        SCOPED_TRACE(tree ? "with the tree" : "without the tree");
        if (tree) mesh.BuildBsp();
        for (float y : {0.5f, -0.5f, 0.0f, 1.0f}) {
            cVec3 p(1, y, 2);
            EXPECT_TRUE(mesh.Fix(&p));
            ExpectNear(p, cVec3(1, 1.002f, 2), 1e-6f);
        }
        cVec3 clear(1, 1.001f, 2);
        EXPECT_FALSE(mesh.Fix(&clear));
        EXPECT_EQ(clear, cVec3(1, 1.001f, 2));
    }
    mesh.MaxIterations = 0;
    cVec3 p(1, 0.5f, 2);
    EXPECT_FALSE(mesh.Fix(&p));
    EXPECT_EQ(p, cVec3(1, 0.5f, 2));

    cCollisionMesh ellipsoid;
    ellipsoid.Radius = cVec3(1, 2, 1);
    ellipsoid.MaxIterations = 1;
    AddFloor(&ellipsoid, 0, 0);
    p = cVec3(1, 0.5f, 2);
    EXPECT_TRUE(ellipsoid.Fix(&p));
    ExpectNear(p, cVec3(1, 2.004f, 2), 1e-5f);
}

TEST(cCollisionMeshFix, PushesAwayFromEdgesAndOneTrianglePerPass) {
    cCollisionMesh mesh;
    mesh.Radius = cVec3(1, 1, 1);
    mesh.MaxIterations = 1;
    AddWorldTriangle(&mesh, cVec3(0, 0, 0), cVec3(0, 0, 4), cVec3(4, 0, 0), 0);  // facing up, x, z >= 0
    // Beside the edge along x (z = 0): pushed straight away from its nearest point.
    cVec3 p(2, 0.3f, -0.4f);
    EXPECT_TRUE(mesh.Fix(&p));
    ExpectNear(p, cVec3(2, 0.3f / 0.5f * 1.002f, -0.4f / 0.5f * 1.002f), 1e-5f);
    // Off the corner at the origin.
    p = cVec3(-0.3f, 0, -0.4f);
    EXPECT_TRUE(mesh.Fix(&p));
    ExpectNear(p, cVec3(-0.3f / 0.5f * 1.002f, 0, -0.4f / 0.5f * 1.002f), 1e-5f);

    // Between a floor and a ceiling 1.5 apart, each pass corrects one.
    cCollisionMesh gap;
    gap.Radius = cVec3(1, 1, 1);
    AddFloor(&gap, 0, 0);
    AddFloor(&gap, 1.5f, 1, false);
    struct Case {
        int passes;
        float y;
    } cases[] = {{1, 1.002f}, {2, 1.5f - 1.002f}, {3, 1.002f}};
    for (const Case& c : cases) {
        gap.MaxIterations = c.passes;
        p = cVec3(0, 0.7f, 0);
        EXPECT_TRUE(gap.Fix(&p));
        EXPECT_NEAR(p.y, c.y, 1e-5f) << c.passes;
    }

    // From below the floor the first push lands near a ceiling that was out
    // of reach at the start; the tree must offer it to the second pass.
    cCollisionMesh high;
    high.Radius = cVec3(1, 1, 1);
    high.MaxIterations = 2;
    AddFloor(&high, 0, 0);
    AddFloor(&high, 2, 1, false);
    for (bool tree : {false, true}) {
        if (tree) high.BuildBsp();
        p = cVec3(0, -0.9f, 0);
        EXPECT_TRUE(high.Fix(&p));
        EXPECT_NEAR(p.y, 2 - 1.002f, 1e-5f) << (tree ? "with the tree" : "without");
    }
}

/*
================================================================================
Radius without three positive components
================================================================================
*/
TEST(cCollisionMeshRadius, ZeroOrNegativeRadiusLeavesPositionsAlone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const cVec3& radius : {cVec3(0, 0, 0), cVec3(1, 0, 1), cVec3(1, 1, -1), cVec3(nan, 1, 1)}) {
        SCOPED_TRACE(radius.ToString(1).Ptr());
        cCollisionMesh mesh;
        mesh.Radius = cVec3(1, 1, 1);
        mesh.MaxIterations = 3;
        AddFloor(&mesh, 0, 0);
        mesh.BuildBsp();
        mesh.Radius = radius;
        cVec3 velocity(1, 2, 3), normal(5, 5, 5);
        cVec3 to(0, -3, 0);
        int value = 8;
        EXPECT_FALSE(mesh.Collide(cVec3(0, 3, 0), &to, &velocity, 0, 1, &normal, &normal, &value));
        EXPECT_EQ(to, cVec3(0, -3, 0));
        EXPECT_EQ(velocity, cVec3(1, 2, 3));
        EXPECT_EQ(normal, cVec3(5, 5, 5));
        EXPECT_EQ(value, 8);
        cVec3 p(0, 0.5f, 0);
        EXPECT_FALSE(mesh.Fix(&p));
        EXPECT_EQ(p, cVec3(0, 0.5f, 0));
    }
}

/*
================================================================================
Models
================================================================================
*/
TEST(cCollisionMeshModels, StaticMeshesWholeTriplesInRange) {
    using orvex_test::BumpVertex;
    cModel model;
    // A 2 x 2 square at y = 0 facing up, with two stray indices after it.
    orvex_test::MakeStaticMesh(&model, {BumpVertex(cVec3(0, 0, 0)), BumpVertex(cVec3(0, 0, 2)),
                                        BumpVertex(cVec3(2, 0, 0)), BumpVertex(cVec3(2, 0, 2))},
                               {0, 1, 2, 2, 1, 3, 0, 1});
    // Far to the side: one triangle in range, one past the vertices, one
    // with a negative index.
    orvex_test::MakeStaticMesh(&model,
                               {BumpVertex(cVec3(20, 4, 0)), BumpVertex(cVec3(20, 4, 1)), BumpVertex(cVec3(21, 4, 0))},
                               {0, 1, 2, 0, 1, 3, -1, 1, 2});
    cCollisionMesh mesh;
    mesh.Radius = cVec3(1, 2, 4);
    mesh.MaxIterations = 4;
    cList<int> values;
    values.Add(5);
    values.Add(6);
    ASSERT_TRUE(mesh.AddModel(model, cMat4::Translation(10, 2, 0), values));
    ASSERT_EQ(mesh.Triangles.Count(), 3);
    const cCollisionMesh::Triangle& first = mesh.Triangles[0];
    EXPECT_EQ(first.A, cVec3(10, 1, 0));  // moved, then divided by Radius
    EXPECT_EQ(first.B, cVec3(10, 1, 0.5f));
    EXPECT_EQ(first.C, cVec3(12, 1, 0));
    EXPECT_EQ(first.Plane.Normal, cVec3(0, 1, 0));
    EXPECT_EQ(first.Plane.D, -1);
    EXPECT_EQ(first.Value, 5);
    EXPECT_EQ(mesh.Triangles[1].Value, 5);
    EXPECT_EQ(mesh.Triangles[2].Value, 6);
    EXPECT_EQ(mesh.Triangles[2].A, cVec3(30, 3, 0));

    // The square stops a sphere dropped onto it, with and without the tree.
    for (bool tree : {false, true}) {
        if (tree) mesh.BuildBsp();
        Sweep s = Collide(mesh, cVec3(11, 9, 1), cVec3(11, -9, 1), 0, 1);
        EXPECT_TRUE(s.Hit);
        ExpectNear(s.To, cVec3(11, 2 + 2.002f, 1), 1e-5f);
        EXPECT_EQ(s.Value, 5);
    }

    // One value for every mesh.
    mesh.Free();
    EXPECT_TRUE(mesh.AddModel(model, cMat4::Identity, 9));
    ASSERT_EQ(mesh.Triangles.Count(), 3);
    EXPECT_EQ(mesh.Triangles[2].Value, 9);
    EXPECT_EQ(mesh.Bsp.Root, nullptr);
}

TEST(cCollisionMeshModels, RefusedOrSkippedModelsAddNothing) {
    using orvex_test::AnimVertex;
    using orvex_test::BumpVertex;
    cModel skinned;
    skinned.IsStatic = false;
    cModel::Mesh& mesh0 = skinned.Meshes[skinned.Meshes.Add(cModel::Mesh())];
    for (const cVec3& p : {cVec3(0, 0, 0), cVec3(0, 0, 1), cVec3(1, 0, 0)}) mesh0.AnimVertices.Add(AnimVertex(p));
    for (int i : {0, 1, 2}) mesh0.Indices.Add(i);

    cModel two;
    for (float y : {0.0f, 1.0f}) {
        std::vector<cVertex::Bump> corners = {BumpVertex(cVec3(0, y, 0)), BumpVertex(cVec3(0, y, 1)),
                                               BumpVertex(cVec3(1, y, 0))};
        orvex_test::MakeStaticMesh(&two, corners, {0, 1, 2});
    }
    cList<int> oneValue;
    oneValue.Add(1);

    cCollisionMesh mesh;
    mesh.Radius = cVec3(1, 1, 1);
    EXPECT_TRUE(mesh.AddModel(skinned, cMat4::Identity, 3));
    EXPECT_FALSE(mesh.AddModel(two, cMat4::Identity, oneValue));  // a value short
    EXPECT_TRUE(mesh.Triangles.IsEmpty());

    for (const cVec3& radius : {cVec3(0, 0, 0), cVec3(1, -1, 1)}) {
        mesh.Radius = radius;
        EXPECT_FALSE(mesh.AddModel(two, cMat4::Identity, 3));
        EXPECT_TRUE(mesh.Triangles.IsEmpty());
    }
}
