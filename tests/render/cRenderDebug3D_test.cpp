// The 3D debug shapes through the recording back end: vertices against
// positions worked out in double with GLM, triangles against the side they
// must face, and the inputs that must draw nothing rather than NaN or
// indices out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "foundation/cQuat.h"
#include "render/cRender.h"
#include "tests/render/Draw3D.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// The packed colours the recorded PC vertices must carry for cColor::Red and cColor::Blue,
// compared as raw values with each vertex's Color field.
const uint32_t Red = 0xFF0000FFu, Blue = 0xFFFF0000u;

// Every index of an indexed draw names one of its vertices.
void ExpectIndicesInRange(const RecordingRender::Draw& d) {
    // Each index must lie in [0, VertexCount); a draw with no indices passes without any check.
    for (int index : IndicesOf(d)) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, d.VertexCount);
    }
}

// Triangles of an indexed draw whose right-hand normal points away from the
// inside point (outward) by a positive amount.
int OutwardTriangles(const RecordingRender::Draw& d, const glm::dvec3& inside) {
    std::vector<cVec3> v = PositionsOf(d);
    std::vector<int> idx = IndicesOf(d);
    int outward = 0;
    // The t + 2 guard stops at the last whole triangle, so one or two trailing indices are skipped
    // rather than read past the end.
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        glm::dvec3 a = ToD(v[idx[t]]), b = ToD(v[idx[t + 1]]), c = ToD(v[idx[t + 2]]);
        // The cross product of the edges from a is the right-hand normal; its dot with the vector
        // from the inside point to the centroid is positive only when the triangle faces away.
        // Degenerate triangles give a zero normal and, like those within 1e-6, are not counted.
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0 - inside) > 1e-6) outward++;
    }
    return outward;
}

}  // namespace

/* ==== sector ==== */

TEST(cRenderDebug3D, SectorFanAndOutlineFollowTheArc) {
    RecordingRenderer render;
    // The eye is 17 units along +Z from the sector's centre, so it looks down -Z onto the XY plane
    // that the sector lies in.
    LookingViewer eye(cVec3(1, 2, 20), cVec3(1, 2, 3));  // looking down -Z
    // Clearing first leaves in Draws only the draws made below.
    render->Clear();
    // A quarter turn in the XY plane at 30 degrees a step. The two directions have different
    // lengths, yet the expected points all use the radius 2. Blue is passed before Red, and the
    // fan must carry Red while the outline starts in Blue.
    cRender::DrawSector(cVec3(1, 2, 3), 2, cVec3(3, 0, 0), cVec3(0, 0.5f, 0), cColor::Blue, cColor::Red, 30);
    ASSERT_EQ(render->Draws.size(), 2u);
    const RecordingRender::Draw& fan = render->Draws[0];
    const RecordingRender::Draw& outline = render->Draws[1];
    EXPECT_EQ(ShaderOf(*render, fan), "Colored");
    EXPECT_EQ(fan.Topology, cTopology::Triangles);
    EXPECT_EQ(outline.Topology, cTopology::LineStrip);
    // The fan's indices are expected to be 4 bytes each.
    EXPECT_EQ(fan.IndexSize, 4);

    // 90 degrees at 30 a segment: centre, then the arc at 0, 30, 60, 90 degrees.
    std::vector<cVec3> v = PositionsOf(fan);
    // The centre plus 90 / 30 + 1 = 4 arc points.
    ASSERT_EQ(v.size(), 5u);
    ExpectAt(v[0], glm::dvec3(1, 2, 3), 1e-6, 0);
    for (int i = 1; i <= 4; i++) {
        double a = glm::radians(30.0 * (i - 1));
        // Arc point i sits at 30 * (i - 1) degrees from +X on a circle of radius 2 about (1, 2,
        // 3); for i = 2 that is (1 + 2 cos 30, 2 + 2 sin 30, 3) = (2.732, 3, 3).
        ExpectAt(v[i], glm::dvec3(1 + 2 * std::cos(a), 2 + 2 * std::sin(a), 3), 1e-5, i);
    }
    for (const PC& p : VerticesOf<PC>(fan)) EXPECT_EQ(p.Color, Red);

    std::vector<PC> line = VerticesOf<PC>(outline);
    // The outline repeats the fan's 5 vertices in order and adds one more point to close the
    // shape.
    ASSERT_EQ(line.size(), 6u);
    for (int i = 0; i < 5; i++) EXPECT_EQ(line[i].Pos, v[i]);
    EXPECT_EQ(line[5].Pos, v[0]) << "the outline closes at the centre";
    EXPECT_EQ(line[0].Color, Blue);
    // Three segments give three triangles of three indices each.
    EXPECT_EQ(IndicesOf(fan).size(), 9u);
    ExpectIndicesInRange(fan);
}

// Whichever order the two directions come in, and from whichever side the sector is seen, every
// fan triangle must wind positively against the viewer's forward direction.
TEST(cRenderDebug3D, SectorFacesTheViewerWhicheverWayItTurns) {
    struct Case {
        cVec3 Eye, From, To;
    };
    // The last case has an eye off every axis and a To direction more than a right angle from
    // From, with a small Z part.
    const Case cases[] = {
        {cVec3(0, 0, 10), cVec3(1, 0, 0), cVec3(0, 1, 0)},
        {cVec3(0, 0, 10), cVec3(0, 1, 0), cVec3(1, 0, 0)},   // swapped
        {cVec3(0, 0, -10), cVec3(1, 0, 0), cVec3(0, 1, 0)},  // seen from behind
        {cVec3(0, 0, -10), cVec3(0, 1, 0), cVec3(1, 0, 0)},
        {cVec3(7, 5, 3), cVec3(1, 0, 0), cVec3(-1, 0.2f, 0.1f)},
    };
    std::vector<int> first;
    for (const Case& c : cases) {
        RecordingRenderer render;
        LookingViewer eye(c.Eye, cVec3::Zero);
        render->Clear();
        // A 5-degree step over a quarter turn gives several triangles to check per case.
        cRender::DrawSector(cVec3::Zero, 1, c.From, c.To, cColor::Blue, cColor::Red, 5);
        ASSERT_EQ(render->Draws.size(), 2u);
        std::vector<cVec3> v = PositionsOf(render->Draws[0]);
        std::vector<int> idx = IndicesOf(render->Draws[0]);
        for (size_t t = 0; t < idx.size(); t += 3)
            EXPECT_GT(Winding(v[idx[t]], v[idx[t + 1]], v[idx[t + 2]], eye.Viewer.Forward), 0)
                << "eye " << c.Eye.x << " " << c.Eye.z << ", triangle " << t / 3;
        // Comparing addresses picks out the first two cases. The second swaps From and To for the
        // same eye, so its triangles must come out in a different index order to face the same
        // way.
        if (&c == &cases[0]) first = idx;
        if (&c == &cases[1]) {
            EXPECT_NE(idx, first) << "the swapped sector winds the other way";
        }
    }
}

// Parallel directions, a zero or negative step, and zero-length directions must all fall back to
// one segment. That gives a fan of centre and two arc points (3 vertices, one triangle) and an
// outline of 4 points, all finite.
TEST(cRenderDebug3D, SectorOfOneSegmentForEqualOrDegenerateDirections) {
    struct Case {
        const char* Name;
        cVec3 From, To;
        float Degrees;
    };
    // "equal" uses two directions along +Y of different lengths, so only their directions match.
    const Case cases[] = {
        {"equal", cVec3(0, 2, 0), cVec3(0, 1, 0), 5},
        {"no step", cVec3(1, 0, 0), cVec3(0, 1, 0), 0},
        {"negative step", cVec3(1, 0, 0), cVec3(0, 1, 0), -5},
        {"zero from", cVec3::Zero, cVec3(0, 1, 0), 5},
        {"both zero", cVec3::Zero, cVec3::Zero, 5},
    };
    for (const Case& c : cases) {
        RecordingRenderer render;
        LookingViewer eye(cVec3(0, 0, 10), cVec3::Zero);
        render->Clear();
        cRender::DrawSector(cVec3(1, 1, 1), 3, c.From, c.To, cColor::Blue, cColor::Red, c.Degrees);
        ASSERT_EQ(render->Draws.size(), 2u) << c.Name;
        EXPECT_EQ(render->Draws[0].VertexCount, 3) << c.Name;
        EXPECT_EQ(IndicesOf(render->Draws[0]).size(), 3u) << c.Name;
        EXPECT_EQ(render->Draws[1].VertexCount, 4) << c.Name;
        EXPECT_TRUE(AllFinite(PositionsOf(render->Draws[0]))) << c.Name;
    }
    // A tiny step asks for a smooth arc, not for an unbounded list.
    RecordingRenderer render;
    LookingViewer eye(cVec3(0, 0, 10), cVec3::Zero);
    render->Clear();
    // About a 179.4-degree turn at a 1e-30-degree step would ask for an enormous number of
    // segments. The fan must stop at 65536 segments: the centre plus 65536 + 1 arc points.
    cRender::DrawSector(cVec3::Zero, 1, cVec3(1, 0, 0), cVec3(-1, 0.01f, 0), cColor::Blue, cColor::Red, 1e-30f);
    ASSERT_EQ(render->Draws.size(), 2u);
    EXPECT_EQ(render->Draws[0].VertexCount, (1 << 16) + 2);
}

/* ==== cubes ==== */

TEST(cRenderDebug3D, SolidCubeIsTurnedAndItsTrianglesFaceOutward) {
    RecordingRenderer render;
    render->Clear();
    // A 30-degree turn about the normalised (1, 2, 3) axis, built in double so the expected
    // corners are exact. It is handed to cQuat in x, y, z, w order.
    const glm::dquat q = glm::angleAxis(glm::radians(30.0), glm::normalize(glm::dvec3(1, 2, 3)));
    cRender::DrawCubeSolid(cVec3(5, 6, 7), 2, cColor::Red, cQuat(float(q.x), float(q.y), float(q.z), float(q.w)));
    ASSERT_EQ(render->Draws.size(), 1u);
    const RecordingRender::Draw& d = render->Draws[0];
    EXPECT_EQ(ShaderOf(*render, d), "Colored");
    EXPECT_EQ(d.Topology, cTopology::Triangles);
    std::vector<cVec3> v = PositionsOf(d);
    ASSERT_EQ(v.size(), 8u);
    // The corners in the order the vertices must come: the y = -1 face, then the y = +1 face, each
    // going round the same way.
    const double corners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1},
                                  {-1, 1, -1},  {1, 1, -1},  {1, 1, 1},  {-1, 1, 1}};
    for (int i = 0; i < 8; i++)
        ExpectAt(v[i], glm::dvec3(5, 6, 7) + q * glm::dvec3(corners[i][0], corners[i][1], corners[i][2]), 1e-5, i);
    // 6 faces of 2 triangles of 3 indices each.
    EXPECT_EQ(IndicesOf(d).size(), 36u);
    // All 12 triangles must face away from the cube's centre.
    EXPECT_EQ(OutwardTriangles(d, glm::dvec3(5, 6, 7)), 12);
}

TEST(cRenderDebug3D, WireCubeAndManyCubes) {
    RecordingRenderer render;
    // The shader for position-only vertices, made current before the batched cubes so they use it.
    int flat = render->GetShaderID("Flat", cVertex::PositionOnly::FormatID, nullptr, nullptr);
    render->Clear();
    cRender::DrawCubeWire(cVec3(1, 0, 0), 4, cColor::Blue);
    cRender::SetShader(flat);
    const cVec3 centers[2] = {cVec3(0, 0, 0), cVec3(10, 0, 0)};
    const float edges[2] = {2, 6};
    // Two cubes in one draw; the counts 0 and -1 below must record nothing.
    cRender::DrawCubesCurShader(centers, edges, 2);
    cRender::DrawCubesCurShader(centers, edges, 0);
    cRender::DrawCubesCurShader(centers, edges, -1);
    ASSERT_EQ(render->Draws.size(), 2u) << "no draw without cubes";

    // The twelve edges, each of the edge length, none twice.
    const RecordingRender::Draw& wire = render->Draws[0];
    EXPECT_EQ(wire.Topology, cTopology::Lines);
    std::vector<cVec3> v = PositionsOf(wire);
    std::vector<int> idx = IndicesOf(wire);
    ASSERT_EQ(idx.size(), 24u);
    std::set<std::pair<int, int>> edgesSeen;
    // Every index pair must be an edge 4 long. The set is keyed on the smaller index first, so an
    // edge drawn twice in either direction counts once.
    for (size_t i = 0; i < idx.size(); i += 2) {
        EXPECT_NEAR(v[idx[i]].Distance(v[idx[i + 1]]), 4, 1e-6);
        edgesSeen.insert({std::min(idx[i], idx[i + 1]), std::max(idx[i], idx[i + 1])});
    }
    EXPECT_EQ(edgesSeen.size(), 12u);
    // With centre (1, 0, 0) and half edge 2, each corner has |x - 1| + |y| + |z| = 2 + 2 + 2 = 6.
    // The exact compare holds because the values are small whole numbers.
    for (const cVec3& p : v) EXPECT_EQ(std::fabs(p.x - 1) + std::fabs(p.y) + std::fabs(p.z), 6) << "a corner";

    // Position-only vertices, the second cube's indices after the first's vertices.
    const RecordingRender::Draw& many = render->Draws[1];
    EXPECT_EQ(many.Shader, flat);
    // 8 vertices for each of the two cubes.
    EXPECT_EQ(many.VertexCount, 16);
    std::vector<cVec3> pos = VerticesOf<cVec3>(many);
    std::vector<int> manyIdx = IndicesOf(many);
    ASSERT_EQ(manyIdx.size(), 72u);
    // Indices 0 to 35 must name vertices 0 to 7, and 36 to 71 vertices 8 to 15: the second cube's
    // indices are offset by 8.
    for (int i = 0; i < 72; i++) EXPECT_EQ(manyIdx[i] / 8, i / 36) << i;
    // The second cube has edge 6, so its corners lie sqrt(3 * 3 * 3) = sqrt(27) from its centre.
    for (int i = 8; i < 16; i++) EXPECT_EQ(pos[i].Distance(centers[1]), std::sqrt(27.0f));
}

/* ==== cross-hair, normals, facing squares ==== */

TEST(cRenderDebug3D, CrossHairNormalsAndTheirEmptyInputs) {
    RecordingRenderer render;
    render->Clear();
    // Size 0.5 is the half-length of each arm: on X the arm runs from 0.5 to 1.5 about x = 1.
    cRender::DrawCrossHair(cVec3(1, 2, 3), 0.5f, cColor::Red);
    cList<cVec3> points, normals;
    points.Add(cVec3(0, 0, 0));
    points.Add(cVec3(1, 1, 1));
    normals.Add(cVec3(0, 1, 0));
    normals.Add(cVec3(0, 0, -2));
    // Each normal runs from its point to point + normal * 3, unnormalised: (0, 0, -2) from (1, 1,
    // 1) ends at (1, 1, -5).
    cRender::DrawNormals(points, normals, cColor::Blue, 3);
    normals.Add(cVec3(1, 0, 0));
    // Three normals for two points, and then the empty lists, must each draw nothing, which leaves
    // two draws in all.
    cRender::DrawNormals(points, normals, cColor::Blue, 3);  // counts differ
    cRender::DrawNormals(cList<cVec3>(), cList<cVec3>(), cColor::Blue, 3);
    ASSERT_EQ(render->Draws.size(), 2u);

    EXPECT_EQ(render->Draws[0].Topology, cTopology::Lines);
    std::vector<cVec3> cross = PositionsOf(render->Draws[0]);
    // One pair per axis, X then Y then Z, lower end first.
    EXPECT_EQ(cross, (std::vector<cVec3>{cVec3(0.5f, 2, 3), cVec3(1.5f, 2, 3), cVec3(1, 1.5f, 3), cVec3(1, 2.5f, 3),
                                         cVec3(1, 2, 2.5f), cVec3(1, 2, 3.5f)}));
    EXPECT_EQ(PositionsOf(render->Draws[1]),
              (std::vector<cVec3>{cVec3(0, 0, 0), cVec3(0, 3, 0), cVec3(1, 1, 1), cVec3(1, 1, -5)}));
    EXPECT_EQ(VerticesOf<PC>(render->Draws[1])[3].Color, Blue);
}

TEST(cRenderDebug3D, BillboardSquaresFaceTheViewer) {
    RecordingRenderer render;
    // The eye is off every axis, so the viewer's Right and Up are oblique and the test is not
    // passed by axis-aligned squares.
    LookingViewer eye(cVec3(4, 6, 9), cVec3::Zero);
    const cViewer& viewer = eye.Viewer;
    render->Clear();
    const cVec3 centers[2] = {cVec3(0, 0, 0), cVec3(1, 2, 3)};
    cRender::DrawBillboardQuadsSolid(centers, 2, 0.5f, cColor::Red);
    // A count of 0 must record nothing.
    cRender::DrawBillboardQuadsSolid(centers, 0, 0.5f, cColor::Red);
    ASSERT_EQ(render->Draws.size(), 1u);
    const RecordingRender::Draw& d = render->Draws[0];
    std::vector<cVec3> v = PositionsOf(d);
    std::vector<int> idx = IndicesOf(d);
    ASSERT_EQ(v.size(), 8u);
    ASSERT_EQ(idx.size(), 12u);
    for (int q = 0; q < 2; q++) {
        // Top left, bottom left, top right, bottom right as the viewer sees them.
        const double signs[4][2] = {{-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
        for (int k = 0; k < 4; k++)
            ExpectAt(v[4 * q + k],
                     ToD(centers[q]) + 0.25 * (signs[k][0] * ToD(viewer.Right) + signs[k][1] * ToD(viewer.Up)), 1e-5,
                     4 * q + k);
    }
    // Both quads' triangles must wind positively against the viewer's forward direction.
    for (size_t t = 0; t < idx.size(); t += 3)
        EXPECT_GT(Winding(v[idx[t]], v[idx[t + 1]], v[idx[t + 2]], viewer.Forward), 0) << t / 3;
    ExpectIndicesInRange(d);
}

/* ==== cones ==== */

TEST(cRenderDebug3D, ConesStandOnTheirBaseAndFaceOutward) {
    RecordingRenderer render;
    render->Clear();
    const cVec3 apex(1, 2, 3), direction(0, 0, 2);  // not of unit length
    // Height 4 and radius 1.5 with 12 segments. The base centre lies 4 units back along the
    // normalised direction from the apex: (1, 2, 3 - 4) = (1, 2, -1).
    cRender::DrawConeSolid(apex, direction, 1.5f, 4, cColor::Red, 12);
    cRender::DrawConeWire(apex, direction, 1.5f, 4, cColor::Red, 12);
    ASSERT_EQ(render->Draws.size(), 2u);

    const RecordingRender::Draw& solid = render->Draws[0];
    std::vector<cVec3> v = PositionsOf(solid);
    // The base centre, the apex and 12 rim points.
    ASSERT_EQ(v.size(), 14u);
    const glm::dvec3 base(1, 2, -1), axis(0, 0, 1);
    ExpectAt(v[0], base, 1e-6, 0);
    ExpectAt(v[1], ToD(apex), 1e-6, 1);
    // The rim starts at the axis's ToPerp scaled to the radius. Each further point is turned
    // another 360 / 12 = 30 degrees about the axis through the base centre.
    const glm::dvec3 rim = base + 1.5 * ToD(cVec3(0, 0, 1).ToPerp().Normalized());
    for (int i = 0; i < 12; i++) ExpectAt(v[2 + i], Turned(rim, base, axis, 30.0 * i), 1e-5, 2 + i);
    // 12 side triangles and 12 base triangles of 3 indices each.
    EXPECT_EQ(IndicesOf(solid).size(), 72u);
    // The point (1, 2, 0.5) is 1.5 above the base, where the cone's radius is still about 0.94, so
    // it is inside. Every side and base triangle must face away from it.
    EXPECT_EQ(OutwardTriangles(solid, glm::dvec3(1, 2, 0.5)), 24);
    ExpectIndicesInRange(solid);

    // Wire: apex, the same rim; each rim point to the apex and to the next.
    const RecordingRender::Draw& wire = render->Draws[1];
    EXPECT_EQ(wire.Topology, cTopology::Lines);
    std::vector<cVec3> w = PositionsOf(wire);
    // The apex and 12 rim points; the wire has no base centre.
    ASSERT_EQ(w.size(), 13u);
    EXPECT_EQ(w[0], apex);
    for (int i = 0; i < 12; i++) EXPECT_EQ(w[1 + i], v[2 + i]);
    std::vector<int> idx = IndicesOf(wire);
    // Two lines per rim point: one to the apex and one to the next rim point, 12 * 2 * 2 indices.
    ASSERT_EQ(idx.size(), 48u);
    for (int i = 0; i < 12; i++) {
        EXPECT_EQ(idx[4 * i + 1], 0);
        // The last rim point (12) joins the first (1).
        EXPECT_EQ(idx[4 * i + 3], (i + 1) % 12 + 1) << "the rim closes";
    }
}

TEST(cRenderDebug3D, ConesOfTooFewSegmentsOrNoDirection) {
    RecordingRenderer render;
    render->Clear();
    // One segment gives one rim point (2) beside base centre 0 and apex 1. The base and side
    // triangles, 0-2-2 and 2-2-1, both collapse to lines.
    cRender::DrawConeSolid(cVec3::Zero, cVec3(0, 1, 0), 1, 1, cColor::Red, 1);  // two degenerate triangles
    ASSERT_EQ(render->Draws.size(), 1u);
    EXPECT_EQ(render->Draws[0].VertexCount, 3);
    EXPECT_EQ(IndicesOf(render->Draws[0]), (std::vector<int>{0, 2, 2, 2, 2, 1}));
    render->Clear();
    const float nan = std::nanf("");
    // Zero, negative and 2^30 segments must all draw nothing, unlike the sector, which caps its
    // count.
    for (int segments : {0, -3, 1 << 30}) {
        cRender::DrawConeSolid(cVec3::Zero, cVec3(0, 1, 0), 1, 1, cColor::Red, segments);
        cRender::DrawConeWire(cVec3::Zero, cVec3(0, 1, 0), 1, 1, cColor::Red, segments);
    }
    // A zero, a vanishingly small and a NaN direction give no axis to build on and must draw
    // nothing.
    for (const cVec3& direction : {cVec3::Zero, cVec3(1e-30f, 0, 0), cVec3(nan, 0, 0)}) {
        cRender::DrawConeSolid(cVec3::Zero, direction, 1, 1, cColor::Red, 8);
        cRender::DrawConeWire(cVec3::Zero, direction, 1, 1, cColor::Red, 8);
    }
    EXPECT_TRUE(render->Draws.empty());
}

/* ==== wire sphere ==== */

TEST(cRenderDebug3D, SphereVerticesLieOnMeridiansFromPoleToPole) {
    RecordingRenderer render;
    render->Clear();
    const glm::dvec3 axis = glm::normalize(glm::dvec3(1, 2, 2));
    const cVec3 axisF(float(axis.x), float(axis.y), float(axis.z));
    // 4 meridians and 3 divisions from pole to pole: each meridian has 3 - 1 = 2 inner points,
    // plus two poles, giving 10 vertices.
    cRender::DrawSphereWire(cVec3(1, 2, 3), 2, cColor::Red, 4, 3, axisF);
    ASSERT_EQ(render->Draws.size(), 1u);
    std::vector<cVec3> v = PositionsOf(render->Draws[0]);
    ASSERT_EQ(v.size(), 4u * 2 + 2);
    // The first meridian starts from the axis's ToPerp at radius 2.
    const glm::dvec3 center(1, 2, 3), start = 2.0 * ToD(axisF.ToPerp().Normalized());
    for (int j = 0; j < 4; j++) {
        // Meridian j is the start turned 90 * j degrees about the axis.
        glm::dvec3 s = Turned(start, glm::dvec3(0), axis, 90.0 * j);
        glm::dvec3 normal = glm::cross(axis, s);
        // Point k of meridian j is s turned 60k - 90 degrees, that is -30 and 30, about the axis ×
        // s normal. The points are stored meridian by meridian.
        for (int k = 1; k <= 2; k++) ExpectAt(v[j * 2 + k - 1], center + Turned(s, glm::dvec3(0), normal, 60.0 * k - 90), 1e-5, j * 2 + k - 1);
    }
    // The poles come last: +axis, then -axis.
    ExpectAt(v[8], center + 2.0 * axis, 1e-5, 8);
    ExpectAt(v[9], center - 2.0 * axis, 1e-5, 9);
}

TEST(cRenderDebug3D, SphereLinesJoinNeighboursOnly) {
    struct Case {
        int M, N;
    };
    for (const Case& c : {Case{4, 2}, Case{6, 5}, Case{3, 3}}) {
        RecordingRenderer render;
        render->Clear();
        cRender::DrawSphereWire(cVec3::Zero, 1, cColor::Red, c.M, c.N, cVec3(0, 1, 0));
        ASSERT_EQ(render->Draws.size(), 1u);
        const RecordingRender::Draw& d = render->Draws[0];
        EXPECT_EQ(d.Topology, cTopology::Lines);
        // M meridians of N - 1 inner points, plus the two poles.
        ASSERT_EQ(d.VertexCount, c.M * (c.N - 1) + 2) << c.M << "x" << c.N;
        std::vector<int> idx = IndicesOf(d);
        // Per meridian, N lines along it (N - 2 between inner points plus one to each pole) and N
        // - 1 across to the next meridian: M(2N - 1) lines of 2 indices each.
        ASSERT_EQ(int(idx.size()), c.M * (4 * c.N - 2)) << c.M << "x" << c.N;
        ExpectIndicesInRange(d);

        // A line runs one division along a meridian or one meridian step
        // along a parallel; none twice; the poles meet every meridian.
        std::vector<cVec3> v = PositionsOf(d);
        std::set<std::pair<int, int>> lines;
        std::map<int, int> degree;
        const double division = glm::radians(180.0 / c.N), meridian = glm::radians(360.0 / c.M);
        for (size_t i = 0; i < idx.size(); i += 2) {
            int a = idx[i], b = idx[i + 1];
            lines.insert({std::min(a, b), std::max(a, b)});
            degree[a]++;
            degree[b]++;
            // On a unit sphere the dot of two vertices is the cosine of the angle between them. It
            // is clamped to [-1, 1] so float rounding cannot make acos return NaN.
            double along = std::acos(std::max(-1.0, std::min(1.0, glm::dot(ToD(v[a]), ToD(v[b])))));
            bool sameHeight = std::fabs(v[a].y - v[b].y) < 1e-5;
            // The radius of the parallel at height y on a unit sphere about the +Y axis.
            double ring = std::sqrt(std::max(0.0, 1.0 - double(v[a].y) * v[a].y));
            double across = 2 * ring * std::sin(meridian / 2);  // chord between neighbouring meridians
            // A line must either span one division (180 / N degrees) of a meridian, or join two
            // points at the same height one meridian apart.
            EXPECT_TRUE(std::fabs(along - division) < 1e-4 || (sameHeight && std::fabs(v[a].Distance(v[b]) - across) < 1e-4))
                << c.M << "x" << c.N << ": " << a << "-" << b;
        }
        // As many distinct lines as lines drawn, so none repeats.
        EXPECT_EQ(int(lines.size()), c.M * (2 * c.N - 1));
        // The first pole comes right after the M(N - 1) inner points, the second after it, and
        // each meets one line from every meridian.
        int plus = c.M * (c.N - 1);
        EXPECT_EQ(degree[plus], c.M);
        EXPECT_EQ(degree[plus + 1], c.M);
        EXPECT_NEAR(v[plus].y, 1, 1e-6);
    }
}

TEST(cRenderDebug3D, SphereOfBadCountsOrNoAxisDrawsNothing) {
    RecordingRenderer render;
    render->Clear();
    struct Case {
        int M, N;
    };
    // Fewer than one meridian or two divisions must draw nothing. So must 2^20 by 2^20, whose M(4N
    // - 2) indices, about 2^42, are beyond int range.
    for (const Case& c : {Case{0, 4}, Case{-1, 4}, Case{4, 1}, Case{4, 0}, Case{4, -7}, Case{1 << 20, 1 << 20}})
        cRender::DrawSphereWire(cVec3::Zero, 1, cColor::Red, c.M, c.N, cVec3(0, 0, 1));
    // A zero axis must also draw nothing.
    cRender::DrawSphereWire(cVec3::Zero, 1, cColor::Red, 8, 8, cVec3::Zero);
    EXPECT_TRUE(render->Draws.empty());
    // One meridian and two divisions: inner point 0 and poles 1 and 2. The lines are 1-0 and 2-0
    // along the meridian, and 0-0 across, since the next meridian is the same one.
    cRender::DrawSphereWire(cVec3::Zero, 1, cColor::Red, 1, 2, cVec3(0, 0, 1));  // the least sphere
    ASSERT_EQ(render->Draws.size(), 1u);
    EXPECT_EQ(IndicesOf(render->Draws[0]), (std::vector<int>{1, 0, 2, 0, 0, 0}));
}
