// Circles and discs through the recording back end: rim points against
// angles worked out in double, fans that face the viewer, the near half of
// a gizmo's ring, and the counts and normals that must draw nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "render/cRender.h"
#include "tests/render/Draw3D.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Packed RGBA value the recorded vertices carry for cColor::Red.
const uint32_t Red = 0xFF0000FFu;

// Reference rim point in double: degrees count from +x toward +y, and z is always 0.
glm::dvec3 OnCircle(double cx, double cy, double r, double degrees) {
    double a = glm::radians(degrees);
    return glm::dvec3(cx + r * std::cos(a), cy + r * std::sin(a), 0);
}

}  // namespace

/* ==== 2D ==== */

TEST(cRenderCircles, FourSegmentsMakeASquareOfLines) {
    RecordingRenderer render;
    render->Clear();
    // Four segments over 0..360 give 90-degree steps; the counts 0 and -2 add no draws.
    cRender::DrawCircle(cVec2(10, 20), 5, 0, 360, cColor::Red, 4);
    cRender::DrawCircle(cVec2(10, 20), 5, 0, 360, cColor::Red, 0);
    cRender::DrawCircle(cVec2(10, 20), 5, 0, 360, cColor::Red, -2);
    // Each segment is recorded as its own two-vertex draw.
    ASSERT_EQ(render->Draws.size(), 4u) << "one line a segment";
    for (int i = 0; i < 4; i++) {
        const RecordingRender::Draw& d = render->Draws[i];
        EXPECT_EQ(ShaderOf(*render, d), "LinesPointsUI");
        std::vector<cVec3> v = PositionsOf(d);
        ASSERT_EQ(v.size(), 2u);
        // Segment i runs from 90 * i to 90 * (i + 1) degrees, so the last one closes at 360 on the
        // first point.
        ExpectAt(v[0], OnCircle(10, 20, 5, 90.0 * i), 1e-5, 0);
        ExpectAt(v[1], OnCircle(10, 20, 5, 90.0 * (i + 1)), 1e-5, 1);
    }
}

TEST(cRenderCircles, FilledSectorsFanFromTheirCentres) {
    RecordingRenderer render;
    render->Clear();
    const cVec2 centers[2] = {cVec2(0, 0), cVec2(100, 50)};
    const float radii[2] = {10, 4};
    // 180 is a sweep, not an end angle: three segments of 60 degrees put rim points at 30, 90, 150
    // and 210.
    cRender::FillCirclesSolid(centers, radii, 2, cColor::Red, 30, 180, 3);  // half discs from 30 degrees
    ASSERT_EQ(render->Draws.size(), 1u);
    const RecordingRender::Draw& d = render->Draws[0];
    EXPECT_EQ(ShaderOf(*render, d), "SolidUI");
    EXPECT_EQ(d.Topology, cTopology::Triangles);
    std::vector<PC> v = VerticesOf<PC>(d);
    // Each disc is its centre plus segments + 1 rim points, 5 each, all in one draw.
    ASSERT_EQ(v.size(), 10u);
    for (int c = 0; c < 2; c++) {
        ExpectAt(v[5 * c].Pos, glm::dvec3(centers[c].x, centers[c].y, 0), 1e-6, 5 * c);
        for (int j = 0; j <= 3; j++)
            ExpectAt(v[5 * c + 1 + j].Pos, OnCircle(centers[c].x, centers[c].y, radii[c], 30 + 60.0 * j), 1e-4,
                     5 * c + 1 + j);
    }
    for (const PC& p : v) EXPECT_EQ(p.Color, Red);
    // Each disc's triangles fan from its centre index, 0 or 5, over consecutive rim pairs.
    EXPECT_EQ(IndicesOf(d), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 5, 6, 7, 5, 7, 8, 5, 8, 9}));

    // The one-radius, single and integer forms draw the same disc.
    render->Clear();
    const float radius = 4;
    cRender::FillCirclesSolid(centers + 1, radius, 1, cColor::Red, 30, 180, 3);
    cRender::FillCirclesSolid(centers + 1, &radius, 1, cColor::Red, 30, 180, 3);
    cRender::FillCircleSolid(100.0f, 50.0f, 4.0f, cColor::Red, 30.0f, 180.0f, 3);
    cRender::FillCircleSolid(100, 50, 4, cColor::Red, 30, 180, 3);
    ASSERT_EQ(render->Draws.size(), 4u);
    // The other three calls must record the same vertex bytes as the one-radius call.
    for (int i = 1; i < 4; i++) EXPECT_EQ(render->Draws[i].Vertices, render->Draws[0].Vertices) << i;
    // The second vertex of the lone disc equals the first rim point of the batch's second disc.
    EXPECT_EQ(PositionsOf(render->Draws[0])[1], v[6].Pos);
}

TEST(cRenderCircles, FillsOfNoSegmentsOrNoCirclesDrawNothing) {
    RecordingRenderer render;
    int own = render->GetShaderID("Own", cVertex::PositionColored::FormatID, nullptr, nullptr);
    render->Clear();
    const cVec2 center(5, 5);
    const float radius = 3;
    // Segment counts of 0, -4 and 1 << 30 record nothing, and so do circle counts of 0 and -2.
    for (int segments : {0, -4, 1 << 30}) cRender::FillCirclesSolid(&center, &radius, 1, cColor::Red, 0, 360, segments);
    cRender::FillCirclesSolid(&center, &radius, 0, cColor::Red, 0, 360, 12);
    cRender::FillCirclesSolid(&center, 3.0f, -2, cColor::Red, 0, 360, 12);
    EXPECT_TRUE(render->Draws.empty());
    cRender::SetShader(own);
    cRender::FillCirclesColoredCurShader(&center, &radius, 1, cColor::Red, 0, 360, 12);
    ASSERT_EQ(render->Draws.size(), 1u);
    EXPECT_EQ(render->Draws[0].Shader, own);
    // Twelve segments over 360 degrees give a centre and 13 rim points, 14 vertices, drawn with
    // whichever shader is set.
    EXPECT_EQ(render->Draws[0].VertexCount, 14);
}

/* ==== 3D ==== */

TEST(cRenderCircles, OutlineOfOneDegreeStepsAboutTheNormalOrFacingTheViewer) {
    RecordingRenderer render;
    LookingViewer eye(cVec3(3, 4, 12), cVec3(1, 2, 3));
    render->Clear();
    const cVec3 normal(0, 0, 5);
    // The normal (0, 0, 5) is not unit length; the expected points use only its direction.
    cRender::DrawCircle(cVec3(1, 2, 3), 2, cColor::Red, &normal);
    // With no normal the circle lies across the view, turning about Forward and starting at Up.
    cRender::DrawCircle(cVec3(1, 2, 3), 2, cColor::Red, nullptr);
    const cVec3 zero = cVec3::Zero;
    cRender::DrawCircle(cVec3(1, 2, 3), 2, cColor::Red, &zero);  // no plane: nothing
    ASSERT_EQ(render->Draws.size(), 2u);
    for (int k = 0; k < 2; k++) {
        const RecordingRender::Draw& d = render->Draws[k];
        EXPECT_EQ(ShaderOf(*render, d), "Colored");
        EXPECT_EQ(d.Topology, cTopology::Lines);
        std::vector<cVec3> v = PositionsOf(d);
        // 360 one-degree segments, two vertices each.
        ASSERT_EQ(v.size(), 720u);
        const glm::dvec3 center(1, 2, 3);
        const glm::dvec3 axis = k == 0 ? glm::dvec3(0, 0, 1) : ToD(eye.Viewer.Forward);
        const glm::dvec3 first =
            center + 2.0 * (k == 0 ? ToD(cVec3(0, 0, 1).ToPerp().Normalized()) : ToD(eye.Viewer.Up));
        // Every 45th segment is checked; it starts i degrees and ends i + 1 degrees turned from
        // the first point about the axis.
        for (int i = 0; i < 360; i += 45) {
            ExpectAt(v[2 * i], Turned(first, center, axis, i), 1e-4, 2 * i);
            ExpectAt(v[2 * i + 1], Turned(first, center, axis, i + 1), 1e-4, 2 * i + 1);
        }
        // The last vertex returns to the first point, closing the ring.
        ExpectAt(v[719], first, 1e-4, 719);
    }
}

TEST(cRenderCircles, DiscFacesTheViewer) {
    RecordingRenderer render;
    LookingViewer eye(cVec3(-5, 8, 2), cVec3::Zero);
    render->Clear();
    cRender::FillCircleSolid(cVec3(0, 1, 0), 3, cColor::Red);
    ASSERT_EQ(render->Draws.size(), 1u);
    const RecordingRender::Draw& d = render->Draws[0];
    std::vector<cVec3> v = PositionsOf(d);
    std::vector<int> idx = IndicesOf(d);
    // 362 vertices are the centre and 361 rim points, the last repeating the first; 1080 indices
    // make 360 triangles.
    ASSERT_EQ(v.size(), 362u);
    ASSERT_EQ(idx.size(), 1080u);
    ExpectAt(v[1], ToD(cVec3(0, 1, 0)) + 3.0 * ToD(eye.Viewer.Up), 1e-5, 1);
    ExpectAt(v[361], ToD(v[1]), 1e-4, 361);
    for (size_t t = 0; t < idx.size(); t += 3) {
        // Every triangle must wind the same way relative to Forward, and its middle index must be
        // a rim point 3 from the centre.
        ASSERT_GT(Winding(v[idx[t]], v[idx[t + 1]], v[idx[t + 2]], eye.Viewer.Forward), 0) << t / 3;
        EXPECT_NEAR(v[idx[t + 1]].Distance(cVec3(0, 1, 0)), 3, 1e-5);
    }
}

TEST(cRenderCircles, DiscsAboutANormal) {
    RecordingRenderer render;
    int flat = render->GetShaderID("Flat", cVertex::PositionOnly::FormatID, nullptr, nullptr);
    cRender::SetShader(flat);
    render->Clear();
    const cVec3 centers[2] = {cVec3(0, 0, 0), cVec3(5, 5, 5)};
    const float radii[2] = {1, 2};
    const cVec3 normal(1, 1, 0);
    // Three segments draw; two segments, zero circles and a zero normal each record nothing, so
    // one draw remains.
    cRender::FillCirclesCurShader(centers, radii, 2, normal, 3);
    cRender::FillCirclesCurShader(centers, radii, 2, normal, 2);
    cRender::FillCirclesCurShader(centers, radii, 0, normal, 8);
    cRender::FillCirclesCurShader(centers, radii, 2, cVec3::Zero, 8);
    ASSERT_EQ(render->Draws.size(), 1u);
    const RecordingRender::Draw& d = render->Draws[0];
    EXPECT_EQ(d.Shader, flat);
    std::vector<cVec3> v = VerticesOf<cVec3>(d);
    // Two discs of a centre and 3 rim points, with no closing duplicate: each fan's last triangle
    // wraps back to index 1 or 5.
    ASSERT_EQ(v.size(), 8u);
    const glm::dvec3 axis = glm::normalize(glm::dvec3(1, 1, 0));
    // The first rim direction is a perpendicular of the unit normal; each further rim point turns
    // 120 degrees about that normal.
    const glm::dvec3 start = ToD(cVec3(normal).Normalized().ToPerp().Normalized());
    for (int c = 0; c < 2; c++) {
        glm::dvec3 center = ToD(centers[c]), first = center + double(radii[c]) * start;
        ExpectAt(v[4 * c], center, 1e-6, 4 * c);
        for (int j = 0; j < 3; j++) ExpectAt(v[4 * c + 1 + j], Turned(first, center, axis, 120.0 * j), 1e-5, 4 * c + 1 + j);
    }
    EXPECT_EQ(IndicesOf(d), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 1, 4, 5, 6, 4, 6, 7, 4, 7, 5}));
}

TEST(cRenderCircles, FacingRingShowsOnlyItsNearHalf) {
    // Orthographic from +Z: the near half of a ring about Y is its z > 0 half.
    RecordingRenderer render;
    cViewer viewer;
    LookOrtho(&viewer, cVec3(0, 0, 10), cQuat(0, 0, 0, 1), cRect(0, 0, 640, 480), 50);
    render->Clear();
    const int segments = 16;
    cRender::DrawFacingCircle(cVec3::Zero, 2, cVec3(0, 1, 0), cColor::Red, segments);
    const glm::dvec3 first = 2.0 * ToD(cVec3(0, 1, 0).ToPerp().Normalized());
    int expected = 0;
    // Each of the 16 segments spans 22.5 degrees; it counts as near when its midpoint has z > 0.
    for (int i = 1; i <= segments; i++) {
        glm::dvec3 middle = (Turned(first, glm::dvec3(0), glm::dvec3(0, 1, 0), 22.5 * (i - 1)) +
                             Turned(first, glm::dvec3(0), glm::dvec3(0, 1, 0), 22.5 * i)) / 2.0;
        if (middle.z >= 1e-6) expected++;
        // No midpoint may sit on the dividing plane, so the expected count does not hang on
        // rounding.
        ASSERT_GT(std::fabs(middle.z), 1e-6) << "no midpoint on the edge of the half";
    }
    // Each near segment is its own draw, and far ones are not recorded.
    ASSERT_EQ(int(render->Draws.size()), expected);
    for (const RecordingRender::Draw& d : render->Draws) {
        std::vector<cVec3> v = PositionsOf(d);
        // A positive z sum puts the drawn segment's midpoint on the eye's side.
        EXPECT_GT(v[0].z + v[1].z, 0);
        EXPECT_EQ(ShaderOf(*render, d), "Colored");
    }

    // A perspective eye on the ring's axis sees every midpoint beyond the centre.
    LookingViewer above(cVec3(0, 10, 0), cVec3::Zero);
    render->Clear();
    // From above on the axis no midpoint is nearer than the centre, so 48 segments draw nothing; 0
    // segments and a zero normal also draw nothing.
    cRender::DrawFacingCircle(cVec3::Zero, 2, cVec3(0, 1, 0), cColor::Red, 48);
    cRender::DrawFacingCircle(cVec3::Zero, 2, cVec3(0, 0, 1), cColor::Red, 0);
    cRender::DrawFacingCircle(cVec3::Zero, 2, cVec3::Zero, cColor::Red, 48);
    EXPECT_TRUE(render->Draws.empty());
}
