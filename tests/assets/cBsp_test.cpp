#include "assets/cBsp.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "foundation/cBytes.h"
#include "foundation/cFile.h"
#include "foundation/cLog.h"
#include "foundation/cMat4.h"
#include "tests/assets/TriangleSoup.h"
#include "tests/foundation/ExpectNear.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/LogDialog.h"
#include "tests/support/NodeMemory.h"

using namespace orvex;
using orvex_test::ExpectNear;

namespace {

cBsp::Triangle MakeTriangle(const cVec3& a, const cVec3& b, const cVec3& c, int value = 0) {
    cBsp::Triangle t;
    t.A = a;
    t.B = b;
    t.C = c;
    t.Value = value;
    t.CalcPlanes();
    return t;
}

// A large triangle facing +Z at height z, covering the square -10..10.
void AddFloor(cBsp* bsp, float z, int value) {
    bsp->AddTriangle(cVec3(-30, -30, z), cVec3(30, -30, z), cVec3(0, 40, z), value);
}

float Area(const cBsp::Triangle& t) { return 0.5f * (t.B - t.A).Cross(t.C - t.A).Length(); }

void ExpectSamePlane(const cPlane& a, const cPlane& b) {
    EXPECT_EQ(a.Normal, b.Normal);
    EXPECT_EQ(a.D, b.D);
}

void ExpectSameTriangle(const cBsp::Triangle& a, const cBsp::Triangle& b) {
    EXPECT_EQ(a.A, b.A);
    EXPECT_EQ(a.B, b.B);
    EXPECT_EQ(a.C, b.C);
    EXPECT_EQ(a.Value, b.Value);
    for (int i = 0; i < 4; i++) ExpectSamePlane(a.Planes[i], b.Planes[i]);
}

void BuildSoup(cBsp* bsp, const char* name) {
    std::vector<orvex_test::SoupTriangle> soup = orvex_test::ReadSoup(name);
    ASSERT_FALSE(soup.empty());
    for (size_t i = 0; i < soup.size(); i++) bsp->AddTriangle(soup[i].A, soup[i].B, soup[i].C, int(i));
    bsp->Build(3, 1, 0.001f);
}

// A dump of records whose masks are given; corners from the index.
cFile Dump(const std::vector<unsigned char>& masks) {
    cList<unsigned char> bytes;
    bytes.SetCount(int(masks.size()) * cBsp::RecordSize);
    for (size_t i = 0; i < masks.size(); i++) {
        unsigned char* p = bytes.Ptr() + i * cBsp::RecordSize;
        float corners[9] = {float(i), 0, 0, float(i) + 1, 0, 0, float(i), 1, 0};
        memcpy(p, corners, 36);  // the machine is little-endian, like the dump
        cBytes::PutU32(p + 36, uint32_t(i));
        p[40] = masks[i];
    }
    cFile file;
    file.Set(&bytes, "dump");
    return file;
}

}  // namespace

/*
================================================================================
Triangles
================================================================================
*/
TEST(cBspTriangle, PlanesPointIntoTheTriangle) {
    cBsp::Triangle t = MakeTriangle(cVec3(0, 0, 0), cVec3(2, 0, 0), cVec3(0, 2, 0));
    ExpectSamePlane(t.Planes[0], cPlane(cVec3(0, 0, 1), 0));
    // Edge normals: face normal × edge, as long as the edge.
    ExpectSamePlane(t.Planes[1], cPlane(cVec3(2, 0, 0), 0));   // C→A
    ExpectSamePlane(t.Planes[2], cPlane(cVec3(0, 2, 0), 0));   // A→B
    ExpectSamePlane(t.Planes[3], cPlane(cVec3(-2, -2, 0), 4));  // B→C
    EXPECT_TRUE(t.IsAbove(cVec3(0.5f, 0.5f, 7)));  // the side along the normal does not matter
    EXPECT_TRUE(t.IsAbove(cVec3(1, 1, 0)));        // on an edge
    EXPECT_FALSE(t.IsAbove(cVec3(1.1f, 1, 0)));
    EXPECT_FALSE(t.IsAbove(cVec3(-0.1f, 1, 0)));

    cBsp::Triangle moved = MakeTriangle(cVec3(0, 0, 3), cVec3(0, 2, 3), cVec3(2, 0, 3));  // other winding, z = 3
    ExpectSamePlane(moved.Planes[0], cPlane(cVec3(0, 0, -1), 3));

    // Collinear corners, or an area below the threshold: every plane zero.
    for (const cBsp::Triangle& flat : {MakeTriangle(cVec3(0, 0, 0), cVec3(1, 1, 1), cVec3(2, 2, 2)),
                                       MakeTriangle(cVec3(0, 0, 0), cVec3(1e-3f, 0, 0), cVec3(0, 5e-4f, 0))}) {
        for (int i = 0; i < 4; i++) ExpectSamePlane(flat.Planes[i], cPlane(cVec3::Zero, 0));
    }
}

TEST(cBspTriangle, SplitCoversTheTriangleWithItsWinding) {
    const cPlane plane(cVec3(0, 0, 1), 0);
    const float epsilon = 0.001f;
    struct Case {
        cVec3 a, b, c;
        int front, back;
    } cases[] = {
        {{0, 0, 1}, {1, 0, -1}, {0, 1, -1}, 1, 2},       // one corner in front
        {{0, 0, 1}, {1, 0, 1}, {0, 1, -1}, 2, 1},        // two in front
        {{1, 0, -1}, {0, 1, -1}, {0, 0, 1}, 1, 2},       // the front corner last
        {{0, 0, 0}, {1, 0, 1}, {0, 1, -1}, 1, 1},        // one on the plane
        {{1, 0, 1}, {0, 1, -1}, {0, 0, 0.0005f}, 1, 1},  // one within epsilon of it
        {{1, 0, -1}, {0, 0, 0}, {0, 1, 1}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.ToString(4).Ptr() << " / " << c.c.ToString(4).Ptr());
        cBsp::Triangle parent = MakeTriangle(c.a, c.b, c.c, 77);
        cBsp::Triangle pieces[3];
        int front = -1, back = -1;
        parent.Split(pieces, front, back, plane, epsilon);
        ASSERT_EQ(front, c.front);
        ASSERT_EQ(back, c.back);
        float area = 0;
        for (int i = 0; i < front + back; i++) {
            const cBsp::Triangle& piece = pieces[i];
            EXPECT_EQ(piece.Value, 77);
            EXPECT_GT(piece.Planes[0].Normal.Dot(parent.Planes[0].Normal), 0.9999f);
            for (const cVec3& v : {piece.A, piece.B, piece.C}) {
                float d = plane.SignedDistance(v);
                if (i < front) EXPECT_GE(d, -epsilon);
                else EXPECT_LE(d, epsilon);
            }
            area += Area(piece);
        }
        EXPECT_NEAR(area, Area(parent), 1e-5f);
        // Every point of the parent lies in a piece, so with the areas equal
        // the pieces cover it without overlap.
        for (float u = 0.05f; u < 1; u += 0.1f) {
            for (float v = 0.05f; u + v < 1; v += 0.1f) {
                cVec3 p = parent.A + (parent.B - parent.A) * u + (parent.C - parent.A) * v;
                bool inside = false;
                for (int i = 0; i < front + back && !inside; i++) {
                    inside = pieces[i].Planes[1].SignedDistance(p) >= -1e-5f &&
                             pieces[i].Planes[2].SignedDistance(p) >= -1e-5f &&
                             pieces[i].Planes[3].SignedDistance(p) >= -1e-5f;
                }
                EXPECT_TRUE(inside) << u << " " << v;
            }
        }
    }
    // A triangle that does not span the plane comes back whole.
    cBsp::Triangle above = MakeTriangle(cVec3(0, 0, 1), cVec3(1, 0, 1), cVec3(0, 1, 0), 5);
    cBsp::Triangle pieces[3];
    int front, back;
    above.Split(pieces, front, back, plane, epsilon);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    ExpectSameTriangle(pieces[0], above);
}

TEST(cBspTriangle, PlaneHit) {
    cPlane plane(cVec3(0, 1, 0), -2);  // y = 2
    ExpectNear(PlaneHit(cVec3(1, 0, 3), cVec3(1, 4, 7), plane), cVec3(1, 2, 5), 1e-6f);
    ExpectNear(PlaneHit(cVec3(1, 4, 7), cVec3(1, 3, 6), plane), cVec3(1, 2, 5), 1e-6f);  // beyond b
}

/*
================================================================================
Building
================================================================================
*/
TEST(cBspBuild, OneTriangleIsALeafRoot) {
    cBsp bsp;
    bsp.Build(3, 1, 0.001f);
    EXPECT_EQ(bsp.Root, nullptr);

    bsp.AddTriangle(cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0), 9);
    bsp.Build(3, 1, 0.001f);
    ASSERT_NE(bsp.Root, nullptr);
    EXPECT_EQ(bsp.Root->Back, nullptr);
    EXPECT_EQ(bsp.Root->Front, nullptr);
    EXPECT_TRUE(bsp.Triangles.IsEmpty());
    cList<cBsp::Triangle> all;
    bsp.GetAllTriangles(&all);
    ASSERT_EQ(all.Count(), 1);
    ExpectSameTriangle(all[0], MakeTriangle(cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0), 9));

    bsp.Free();
    EXPECT_EQ(bsp.Root, nullptr);
    bsp.GetAllTriangles(&all);
    EXPECT_TRUE(all.IsEmpty());
}

TEST(cBspBuild, CheapestSplitterWinsAndStaysOutOfTheInput) {
    cBsp bsp;
    AddFloor(&bsp, 0, 0);
    AddFloor(&bsp, 5, 1);
    bsp.Build(3, 1, 0.001f);
    // As a candidate the lower floor has both in front (cost 2), the upper
    // one has the lower behind (cost 0).
    ASSERT_NE(bsp.Root, nullptr);
    EXPECT_EQ(bsp.Root->Value, 1);
    ASSERT_NE(bsp.Root->Back, nullptr);
    EXPECT_EQ(bsp.Root->Back->Value, 0);
    EXPECT_EQ(bsp.Root->Front, nullptr);
    ASSERT_EQ(bsp.Triangles.Count(), 1);
    EXPECT_EQ(bsp.Triangles[0].Value, 0);

    // Equal costs: the first candidate; a second Build replaces the tree.
    AddFloor(&bsp, 5, 2);
    bsp.Build(0, 0, 0.001f);
    EXPECT_EQ(bsp.Root->Value, 0);
    EXPECT_EQ(bsp.Triangles.Count(), 1);

    cBsp soup;
    BuildSoup(&soup, "bsp_soup.txt");
    EXPECT_EQ(soup.Triangles.Count(), 299);
    cList<cBsp::Triangle> all;
    soup.GetAllTriangles(&all);
    EXPECT_GT(all.Count(), 300);  // spanning triangles were cut
    std::set<int> values;
    for (int i = 0; i < all.Count(); i++) values.insert(all[i].Value);
    EXPECT_EQ(values.size(), 300u);
}

TEST(cBspBuild, SpanningTrianglesAreCutIntoBothSides) {
    cBsp bsp;
    AddFloor(&bsp, 0, 0);
    AddFloor(&bsp, -3, 1);
    AddFloor(&bsp, 3, 2);
    // A wall through the floor: split by it, or splitting all three.
    bsp.AddTriangle(cVec3(0, -1, -1), cVec3(0, 1, -1), cVec3(0, 0, 1), 3);
    bsp.Build(3, 1, 0.001f);
    // The upper floor has the rest behind it (cost 2); below it the middle
    // floor cuts the wall (cost 3, ahead of the lowest floor's equal cost).
    ASSERT_EQ(bsp.Root->Value, 2);
    ASSERT_EQ(bsp.Root->Back->Value, 0);
    cList<cBsp::Triangle> all;
    bsp.GetAllTriangles(&all);
    float wallArea = 0;
    int wallPieces = 0;
    for (int i = 0; i < all.Count(); i++) {
        if (all[i].Value != 3) continue;
        wallPieces++;
        wallArea += Area(all[i]);
    }
    EXPECT_EQ(wallPieces, 3);
    EXPECT_NEAR(wallArea, 2, 1e-5f);
}

// Node memory running out at every point of a build: the build fails with a
// warning, the tree empty and the input whole, or, given enough, makes the
// tree an unlimited build makes.
TEST(cBspBuild, RefusedNodesLeaveTheTreeEmptyWithAWarning) {
    static_assert(sizeof(cBsp::Node) > orvex_test::NodeBlockBytes / 2 && sizeof(cBsp::Node) <= orvex_test::NodeBlockBytes,
                  "a node takes one of the limited blocks");
    auto addInput = [](cBsp* bsp) {
        for (int z = 0; z < 6; z++) AddFloor(bsp, float(z), z);
        for (int x = -2; x <= 2; x++) bsp->AddTriangle(cVec3(float(x), -1, -1), cVec3(float(x), 1, -1), cVec3(float(x), 0, 9), 10 + x);
    };
    auto dump = [](const cBsp& bsp) {
        cFile file;
        EXPECT_TRUE(bsp.Save(&file));
        return std::string(reinterpret_cast<const char*>(file.Data.Ptr()), size_t(file.Size()));
    };
    ORVEX_IN_FRESH_PROCESS({
        cBsp unlimited;
        addInput(&unlimited);
        unlimited.Build(3, 1, 0.001f);
        ORVEX_CHILD_CHECK(!unlimited.MemoryRefused() && unlimited.Root != nullptr);
        const std::string whole = dump(unlimited);
        orvex_test::LogDialogAnswer answer("Ignore");
        int refusals = 0;
        for (int left = 8; left <= 200; left++) {
            orvex_test::LimitNodeBlocks(left);
            cBsp bsp;
            addInput(&bsp);
            bsp.Build(3, 1, 0.001f);
            if (!bsp.MemoryRefused()) {
                ORVEX_CHILD_CHECK(dump(bsp) == whole);
                break;
            }
            refusals++;
            ORVEX_CHILD_CHECK(bsp.Root == nullptr && bsp.Triangles.Count() == 11);
            for (int i = 0; i < 11; i++) ORVEX_CHILD_CHECK(bsp.Triangles[i].Value == (i < 6 ? i : i + 2));
            ORVEX_CHILD_CHECK(answer.Count() == refusals && answer.Last().Mode == cLog::Mode::Warning);
            const std::string line = "cBsp: Out of memory for the nodes of a tree of 11 triangles; the tree is left empty.\r\n";
            const std::string log = cLog::s_LogForDialog.Ptr();
            ORVEX_CHILD_CHECK(log.size() > line.size() && log.compare(log.size() - line.size(), line.size(), line) == 0);
        }
        ORVEX_CHILD_CHECK(refusals > 0 && refusals < 200 - 8);
    });
}

/*
================================================================================
Queries
================================================================================
*/
TEST(cBspQuery, SegmentReportsTheNearerOfStackedTriangles) {
    cBsp bsp;
    cVec3 point;
    const cBsp::Triangle* hit = nullptr;
    EXPECT_FALSE(bsp.Intersects(cVec3(0, 0, 10), cVec3(0, 0, -10), &point, &hit));
    AddFloor(&bsp, 0, 0);
    AddFloor(&bsp, 5, 1);
    bsp.Build(3, 1, 0.001f);

    struct Case {
        cVec3 start, end;
        bool hits;
        int value;
        float z;
    } cases[] = {
        {{1, 2, 10}, {1, 2, -10}, true, 1, 5},
        {{1, 2, -10}, {1, 2, 10}, true, 0, 0},
        {{1, 2, 3}, {1, 2, -1}, true, 0, 0},     // from between them
        {{1, 2, 3}, {1, 2, 8}, true, 1, 5},
        {{1, 2, 10}, {1, 2, 5}, false, 0, 0},    // the end only reaches a plane
        {{1, 2, 5}, {1, 2, 1}, false, 0, 0},     // a start on a plane counts as behind it
        {{1, 2, 10}, {1, 2, 6}, false, 0, 0},
        {{50, 2, 10}, {50, 2, -10}, false, 0, 0},  // beside the triangles
        {{-40, 2, 7}, {0, 2, -1}, true, 0, 0},     // slanted: past the upper one's edge, into the lower
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.ToString(1).Ptr() << " -> " << c.end.ToString(1).Ptr());
        hit = nullptr;
        ASSERT_EQ(bsp.Intersects(c.start, c.end, &point, &hit), c.hits);
        if (!c.hits) continue;
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Value, c.value);
        EXPECT_NEAR(point.z, c.z, 1e-5f);
    }
    EXPECT_TRUE(bsp.Intersects(cVec3(1, 2, 10), cVec3(1, 2, -10), nullptr, nullptr));
}

TEST(cBspQuery, TriangleWithoutAreaHidesNothing) {
    cBsp bsp;
    // The zero-area triangle is the cheapest splitter (all in front, nothing
    // cut); the two walls cut each other.
    bsp.AddTriangle(cVec3(10, 10, 0), cVec3(11, 11, 0), cVec3(12, 12, 0), 0);
    bsp.AddTriangle(cVec3(0, -5, -5), cVec3(0, 5, -5), cVec3(0, 0, 5), 1);
    bsp.AddTriangle(cVec3(-5, 0, -5), cVec3(5, 0, -5), cVec3(0, 0, 5), 2);
    bsp.Build(3, 1, 0.001f);
    ASSERT_EQ(bsp.Root->Value, 0);
    cVec3 point;
    const cBsp::Triangle* hit = nullptr;
    ASSERT_TRUE(bsp.Intersects(cVec3(-10, 2, 0), cVec3(10, 2, 0), &point, &hit));
    EXPECT_EQ(hit->Value, 1);
    ExpectNear(point, cVec3(0, 2, 0), 1e-6f);
    ASSERT_TRUE(bsp.Intersects(cVec3(2, 10, 0), cVec3(2, -10, 0), &point, &hit));
    EXPECT_EQ(hit->Value, 2);
}

TEST(cBspQuery, GatherTestsFacePlanesStrictly) {
    cBsp bsp;
    cList<cBsp::Triangle> out;
    out.Add(MakeTriangle(cVec3::Zero, cVec3::AxisX, cVec3::AxisY));
    bsp.GetTrianglesWithinRadius(cVec3::Zero, 1, &out);
    EXPECT_TRUE(out.IsEmpty());

    AddFloor(&bsp, 0, 0);
    AddFloor(&bsp, 5, 1);
    bsp.Build(3, 1, 0.001f);
    bsp.GetTrianglesWithinRadius(cVec3(1, 1, 0), 0, &out);
    EXPECT_TRUE(out.IsEmpty());  // on the plane, but not strictly within 0
    bsp.GetTrianglesWithinRadius(cVec3(1, 1, 5), 1e-3f, &out);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out[0].Value, 1);
    // The plane passes near, the triangle itself is far away.
    bsp.GetTrianglesWithinRadius(cVec3(500, 500, 1), 2, &out);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out[0].Value, 0);
    bsp.GetTrianglesWithinRadius(cVec3(0, 0, 2.5f), 2.5f, &out);
    EXPECT_TRUE(out.IsEmpty());
    bsp.GetTrianglesWithinRadius(cVec3(0, 0, 2.5f), 2.6f, &out);
    EXPECT_EQ(out.Count(), 2);
}

TEST(cBspQuery, TransformMovesTheTreeOnly) {
    cBsp bsp;
    AddFloor(&bsp, 0, 0);
    AddFloor(&bsp, 3, 1);
    bsp.AddTriangle(cVec3(0, -1, -1), cVec3(0, 1, -1), cVec3(0, 0, 4), 2);
    bsp.AddTriangle(cVec3(-1, 0, -1), cVec3(0, 0, 4), cVec3(1, 0, -1), 3);
    bsp.Build(3, 1, 0.001f);
    cList<cBsp::Triangle> before, after;
    bsp.GetAllTriangles(&before);
    cList<cBsp::Triangle> input = bsp.Triangles;
    const cVec3 shift(1, -2, 3);
    bsp.Transform(cMat4::Translation(shift));
    bsp.GetAllTriangles(&after);
    ASSERT_EQ(after.Count(), before.Count());
    for (int i = 0; i < after.Count(); i++) {
        ExpectNear(after[i].A, before[i].A + shift, 1e-5f);
        ExpectNear(after[i].C, before[i].C + shift, 1e-5f);
        ExpectNear(after[i].Planes[0].Normal, before[i].Planes[0].Normal, 1e-5f);
    }
    ASSERT_EQ(bsp.Triangles.Count(), input.Count());
    for (int i = 0; i < input.Count(); i++) ExpectSameTriangle(bsp.Triangles[i], input[i]);

    // A projective matrix divides by w.
    cMat4 halve = cMat4::Identity;
    halve(3, 3) = 2;
    bsp.Transform(halve);
    bsp.GetAllTriangles(&before);
    ExpectNear(before[0].B, after[0].B * 0.5f, 1e-5f);
}

// The nearest hit of 1000 segments against ray/triangle tests over every
// triangle of the soup (numpy).
TEST(cBspQuery, SegmentsMatchBruteForce) {
    cBsp bsp;
    BuildSoup(&bsp, "bsp_soup.txt");
    FILE* file = fopen(orvex_test::AssetDataPath("bsp_segments.txt").c_str(), "r");
    ASSERT_NE(file, nullptr);
    cVec3 s, e, p;
    int hit, index, rows = 0, hits = 0;
    while (fscanf(file, "%f %f %f %f %f %f %d %d %f %f %f", &s.x, &s.y, &s.z, &e.x, &e.y, &e.z, &hit, &index, &p.x,
                  &p.y, &p.z) == 11) {
        SCOPED_TRACE(testing::Message() << "row " << rows);
        cVec3 point;
        const cBsp::Triangle* triangle = nullptr;
        bool found = bsp.Intersects(s, e, &point, &triangle);
        rows++;
        EXPECT_EQ(found, hit != 0);
        if (!found || !hit) continue;
        hits++;
        EXPECT_EQ(triangle->Value, index);
        ExpectNear(point, p, 1e-4f);
    }
    fclose(file);
    EXPECT_EQ(rows, 1000);
    EXPECT_GT(hits, 300);
}

// Every triangle within the radius is gathered, and no triangle whose plane
// passes farther away (numpy distances).
TEST(cBspQuery, GatherMatchesBruteForce) {
    cBsp bsp;
    BuildSoup(&bsp, "bsp_soup.txt");
    FILE* file = fopen(orvex_test::AssetDataPath("bsp_radius.txt").c_str(), "r");
    ASSERT_NE(file, nullptr);
    cVec3 centre;
    float radius;
    int rows = 0, count;
    cList<cBsp::Triangle> out;
    while (fscanf(file, "%f %f %f %f %d", &centre.x, &centre.y, &centre.z, &radius, &count) == 5) {
        SCOPED_TRACE(testing::Message() << "row " << rows++);
        std::set<int> must, may, got;
        for (int i = 0, v; i < count && fscanf(file, "%d", &v) == 1; i++) must.insert(v);
        ASSERT_EQ(fscanf(file, "%d", &count), 1);
        for (int i = 0, v; i < count && fscanf(file, "%d", &v) == 1; i++) may.insert(v);
        bsp.GetTrianglesWithinRadius(centre, radius, &out);
        for (int i = 0; i < out.Count(); i++) {
            got.insert(out[i].Value);
            // Slivers cut off by splits may lose their area, and with it
            // their plane, which then passes through every point.
            if (out[i].Planes[0].Normal != cVec3::Zero) {
                EXPECT_TRUE(may.count(out[i].Value)) << "extra " << out[i].Value;
            }
        }
        for (int v : must) EXPECT_TRUE(got.count(v)) << "missing " << v;
    }
    fclose(file);
    EXPECT_EQ(rows, 200);
}

/*
================================================================================
Node dump
================================================================================
*/
TEST(cBspDump, RecordsInPreOrder) {
    cBsp bsp;
    cFile file;
    EXPECT_TRUE(bsp.Save(&file));
    EXPECT_EQ(file.Size(), 0);

    bsp.AddTriangle(cVec3(1, 2, 3), cVec3(-4, 5.5f, 6), cVec3(7, 8, -9.25f), -2);
    bsp.Build(3, 1, 0.001f);
    ASSERT_TRUE(bsp.Save(&file));
    ASSERT_EQ(file.Size(), 41);
    const unsigned char* p = file.Data.Ptr();
    const float corners[9] = {1, 2, 3, -4, 5.5f, 6, 7, 8, -9.25f};
    for (int i = 0; i < 9; i++) {
        uint32_t bits;
        memcpy(&bits, &corners[i], 4);
        EXPECT_EQ(cBytes::GetU32(p + 4 * i), bits) << i;
    }
    EXPECT_EQ(cBytes::GetU32(p + 36), 0xFFFFFFFEu);
    EXPECT_EQ(p[40], 0);

    // Equal costs keep the first candidate: the lower floor, the upper one in front.
    cBsp two;
    AddFloor(&two, 0, 10);
    AddFloor(&two, 5, 11);
    two.Build(0, 0, 0.001f);
    file.Clear();
    ASSERT_TRUE(two.Save(&file));
    ASSERT_EQ(file.Size(), 82);
    EXPECT_EQ(file.Data[40], 2);
    EXPECT_EQ(cBytes::GetU32(file.Data.Ptr() + 41 + 36), 11u);
    EXPECT_EQ(file.Data[81], 0);

    // Back subtree before front subtree: root (back and front), back, front.
    cBsp three;
    AddFloor(&three, 0, 20);
    AddFloor(&three, -5, 21);
    AddFloor(&three, 5, 22);
    three.Build(3, 1, 0.001f);
    file.Clear();
    ASSERT_TRUE(three.Save(&file));
    ASSERT_EQ(file.Size(), 123);
    EXPECT_EQ(file.Data[40], 3);
    EXPECT_EQ(cBytes::GetU32(file.Data.Ptr() + 41 + 36), 21u);
    EXPECT_EQ(cBytes::GetU32(file.Data.Ptr() + 82 + 36), 22u);

    // Written where the position stands, the rest moved up.
    cFile framed;
    framed.WriteString("headtail");
    framed.Pos = 4;
    ASSERT_TRUE(bsp.Save(&framed));
    EXPECT_EQ(framed.Size(), 49);
    EXPECT_EQ(framed.Pos, 45);
    EXPECT_EQ(memcmp(framed.Data.Ptr() + 45, "tail", 4), 0);
}

TEST(cBspDump, SavedTreeLoadsAndAnswersAlike) {
    cBsp bsp;
    BuildSoup(&bsp, "bsp_soup.txt");
    cFile file;
    file.WriteString("xy");
    ASSERT_TRUE(bsp.Save(&file));
    file.WriteString("trailing");

    cBsp loaded;
    loaded.AddTriangle(cVec3::Zero, cVec3::AxisX, cVec3::AxisY, 0);
    file.Pos = 2;
    ASSERT_TRUE(loaded.Load(file));
    EXPECT_TRUE(loaded.Triangles.IsEmpty());
    EXPECT_EQ(file.Pos, file.Size() - 8);  // what follows the dump is not read

    cList<cBsp::Triangle> a, b;
    bsp.GetAllTriangles(&a);
    loaded.GetAllTriangles(&b);
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); i++) ExpectSameTriangle(a[i], b[i]);

    cMath::Randomize(43);
    for (int i = 0; i < 300; i++) {
        cVec3 s = cVec3::RandRange1() * 12, e = cVec3::RandRange1() * 12;
        cVec3 pa(0, 0, 0), pb(0, 0, 0);
        const cBsp::Triangle *ta = nullptr, *tb = nullptr;
        ASSERT_EQ(bsp.Intersects(s, e, &pa, &ta), loaded.Intersects(s, e, &pb, &tb));
        EXPECT_EQ(pa, pb);
        if (ta) {
            EXPECT_EQ(ta->Value, tb->Value);
        }
        bsp.GetTrianglesWithinRadius(s, 2, &a);
        loaded.GetTrianglesWithinRadius(s, 2, &b);
        ASSERT_EQ(a.Count(), b.Count());
        for (int k = 0; k < a.Count(); k++) EXPECT_EQ(a[k].Value, b[k].Value);
    }

    // Read again, the dump writes the same bytes.
    cFile again;
    ASSERT_TRUE(loaded.Save(&again));
    EXPECT_EQ(again.Size(), file.Size() - 10);
    EXPECT_EQ(memcmp(again.Data.Ptr(), file.Data.Ptr() + 2, again.Size()), 0);
}

TEST(cBspDump, ShortDumpFailsAndLeavesOnlyWholeNodes) {
    struct Case {
        std::vector<unsigned char> masks;
        int cut;        // bytes taken off the end
        int nodesLeft;  // complete nodes read before the failure
    } cases[] = {
        {{}, 0, 0},          // an empty dump
        {{0}, 1, 0},         // the mask missing
        {{0}, 20, 0},
        {{2, 1, 0}, 1, 2},   // the last record cut
        {{2, 0}, 41, 1},     // an announced front subtree missing
        {{1, 0}, 41, 1},
        {{3, 0, 0}, 41, 2},  // the front after the back missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.masks.size() << " records, cut " << c.cut);
        cFile file = Dump(c.masks);
        file.Data.SetCount(file.Size() - c.cut);
        cBsp bsp;
        bsp.AddTriangle(cVec3::Zero, cVec3::AxisX, cVec3::AxisY, 0);
        bsp.AddTriangle(cVec3::Zero, cVec3::AxisY, cVec3::AxisZ, 1);
        bsp.Build(3, 1, 0.001f);
        EXPECT_FALSE(bsp.Load(file));
        EXPECT_FALSE(bsp.MemoryRefused());
        EXPECT_TRUE(bsp.Triangles.IsEmpty());
        cList<cBsp::Triangle> all;
        bsp.GetAllTriangles(&all);
        EXPECT_EQ(all.Count(), c.nodesLeft);
        bsp.Free();
        EXPECT_EQ(bsp.Root, nullptr);
    }
}

TEST(cBspDump, UnknownMaskBitsAreIgnoredAndNotWritten) {
    cFile file = Dump({0xFE, 0xFC, 0x01, 0xF0});  // front; none; back; none
    cBsp bsp;
    ASSERT_TRUE(bsp.Load(file));
    ASSERT_NE(bsp.Root->Front, nullptr);
    EXPECT_EQ(bsp.Root->Back, nullptr);
    EXPECT_EQ(file.Pos, 82);  // the third and fourth records are not part of the dump
    cFile saved;
    ASSERT_TRUE(bsp.Save(&saved));
    ASSERT_EQ(saved.Size(), 82);
    EXPECT_EQ(saved.Data[40], 2);
    EXPECT_EQ(saved.Data[81], 0);
}

namespace {

// Runs fn on a thread with a 256 KB stack: a walk that recursed once per
// level of a deep tree would overflow it.
template <class Fn>
void OnSmallStack(Fn fn) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    auto body = [](void* arg) -> void* {
        (*static_cast<Fn*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, body, &fn), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

}  // namespace

TEST(cBspDeepTrees, ChainsWalkWithoutRecursion) {
    const int depth = 100000;
    std::vector<unsigned char> masks(depth, 2);
    masks.back() = 0;
    cFile dump = Dump(masks);
    bool loaded = false, saved = false, found = false;
    int all = 0, near = 0;
    cFile again;
    OnSmallStack([&] {
        cBsp bsp;
        loaded = bsp.Load(dump);
        saved = bsp.Save(&again);
        cList<cBsp::Triangle> out;
        bsp.GetAllTriangles(&out);
        all = out.Count();
        bsp.Transform(cMat4::Translation(0, 0, 1));
        bsp.GetTrianglesWithinRadius(cVec3(5, 5, 1), 0.5f, &out);
        near = out.Count();
        // Every record lies in z = 0 (now 1): the segment crosses them all and
        // the nearest is the deepest one that covers x = 99999.2.
        const cBsp::Triangle* hit = nullptr;
        found = bsp.Intersects(cVec3(99999.2f, 0.2f, 5), cVec3(99999.2f, 0.2f, -5), nullptr, &hit) &&
                hit->Value == 99999;
        bsp.Free();
    });
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(saved);
    EXPECT_EQ(all, depth);
    EXPECT_EQ(near, depth);
    EXPECT_TRUE(found);
    ASSERT_EQ(again.Size(), dump.Size());
    EXPECT_EQ(memcmp(again.Data.Ptr(), dump.Data.Ptr(), again.Size()), 0);

    // Parallel triangles with no weights: each is the first candidate, so the
    // tree is a chain of front children as long as the input.
    const int count = 600;
    int chain = 0;
    OnSmallStack([&] {
        cBsp bsp;
        for (int i = 0; i < count; i++) AddFloor(&bsp, float(i), i);
        bsp.Build(0, 0, 0.001f);
        for (const cBsp::Node* node = bsp.Root; node; node = node->Front) chain++;
    });
    EXPECT_EQ(chain, count);
}
