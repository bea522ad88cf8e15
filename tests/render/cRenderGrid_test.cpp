// The grid, camera and frustum drawings through the recording back end:
// which lines the grid holds for its settings (and the settings it
// replaces), the matrix it hands its shader, the camera symbol's outline
// and the frustum's edges and faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <set>
#include <string>
#include <tuple>

#include "foundation/cBounds.h"
#include "render/cFrustum.h"
#include "render/cRender.h"
#include "tests/foundation/GlmReference.h"
#include "tests/render/Draw3D.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Packed colours compared against the grid's vertex colours: Gray for minor lines, DimGray for
// major lines and Black for the negative X and Z axis arms.
const uint32_t Gray = 0xFF808080u, DimGray = 0xFF696969u, Black = 0xFF000000u;

// Grid settings after SetDefaults; the first test's expectations match them: a size 20 grid with a
// major line every 5 units and a minor line at every unit between.
cRender::GridArgs Defaults() {
    cRender::GridArgs args;
    args.SetDefaults();
    return args;
}

// The grid's lines parallel to X or Z as (colour, distance from the axis),
// each found as all four lines it stands for; the axis lines apart.
struct GridLines {
    // Offsets holds one entry for each group of four matching lines. Axes holds each line that
    // starts at the origin as (start, end, colour). Lines counts every vertex pair.
    std::multiset<std::pair<uint32_t, float>> Offsets;
    std::vector<std::tuple<cVec3, cVec3, uint32_t>> Axes;
    int Lines = 0;
};

// Reads the draw's vertices two at a time as lines. A line starting exactly at the origin is an
// axis. Any other line must lie in y = 0 and run from -size to +size. Its side (0/1 for +/- z
// along X, 2/3 for +/- x along Z) is recorded, and the four sides are checked to appear together.
// Example: the default grid's major lines at z = ±5 and x = ±5 collapse to the single entry
// (DimGray, 5).
GridLines Classify(const RecordingRender::Draw& d, float size) {
    GridLines out;
    std::vector<PC> v = VerticesOf<PC>(d);
    std::multiset<std::tuple<uint32_t, float, int>> sides;  // colour, offset, which of the four
    // The condition i + 1 < size ignores a trailing unpaired vertex instead of reading past the
    // end.
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        out.Lines++;
        const cVec3 &a = v[i].Pos, &b = v[i + 1].Pos;
        EXPECT_EQ(v[i].Color, v[i + 1].Color);
        if (a == cVec3::Zero) {
            out.Axes.push_back({a, b, v[i].Color});
            continue;
        }
        EXPECT_EQ(a.y, 0);
        // Equal z at both ends means the line runs along X. The sign of z picks side 0 or 1, and
        // |z| is its distance from the axis.
        if (a.z == b.z) {  // along X
            EXPECT_EQ(a.x, -size);
            EXPECT_EQ(b.x, size);
            sides.insert({v[i].Color, std::fabs(a.z), a.z > 0 ? 0 : 1});
        } else {
            EXPECT_EQ(a.z, -size);
            EXPECT_EQ(b.z, size);
            sides.insert({v[i].Color, std::fabs(a.x), a.x > 0 ? 2 : 3});
        }
    }
    // Only side-0 entries drive this loop, so each group of four is counted once. A missing mate
    // fails with its offset printed.
    for (const auto& s : sides)
        if (std::get<2>(s) == 0) {
            for (int side = 1; side < 4; side++)
                EXPECT_EQ(sides.count({std::get<0>(s), std::get<1>(s), side}), 1u) << std::get<1>(s);
            out.Offsets.insert({std::get<0>(s), std::get<1>(s)});
        }
    return out;
}

std::multiset<std::pair<uint32_t, float>> Offsets(uint32_t color, std::initializer_list<float> at) {
    std::multiset<std::pair<uint32_t, float>> out;
    for (float t : at) out.insert({color, t});
    return out;
}

// Takes a by value, so the caller's sets are left unchanged.
std::multiset<std::pair<uint32_t, float>> Union(std::multiset<std::pair<uint32_t, float>> a,
                                               const std::multiset<std::pair<uint32_t, float>>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

}  // namespace

/* ==== grid ==== */

TEST(cRenderGrid, DefaultGridIsOneDrawOf170Vertices) {
    RecordingRenderer render;
    LookingViewer eye(cVec3(10, 20, 30), cVec3::Zero);
    cMat4 world = cMat4::Translation(1, 2, 3);
    cRender::SetWorldMatrix(world);
    render->Clear();
    cRender::DrawGrid(Defaults());
    ASSERT_EQ(render->Draws.size(), 1u);
    const RecordingRender::Draw& d = render->Draws[0];
    EXPECT_EQ(d.Topology, cTopology::Lines);
    // 170 vertices are 85 lines: 16 minor offsets × 4 = 64, plus 4 major offsets × 4 = 16, plus 5
    // axis arms.
    EXPECT_EQ(d.VertexCount, 170);
    EXPECT_EQ(ShaderOf(*render, d), "Grid");
    // The grid draw changes no blend, depth or cull state. Only calls recorded after Clear are
    // counted.
    EXPECT_EQ(render->Count("SetBlendState") + render->Count("SetDepthState") + render->Count("SetCullMode"), 0);

    GridLines lines = Classify(d, 20);
    EXPECT_EQ(lines.Lines, 85);
    EXPECT_EQ(lines.Offsets,
              Union(Offsets(Gray, {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 19}),
                    Offsets(DimGray, {5, 10, 15, 20})));
    // Only the Y axis lacks a negative arm. The negative X and Z arms are black, and each positive
    // arm has its own colour.
    const std::vector<std::tuple<cVec3, cVec3, uint32_t>> axes = {
        {cVec3::Zero, cVec3(-20, 0, 0), Black},       {cVec3::Zero, cVec3(0, 0, -20), Black},
        {cVec3::Zero, cVec3(20, 0, 0), 0xFF0000FFu},  {cVec3::Zero, cVec3(0, 20, 0), 0xFF00FF00u},
        {cVec3::Zero, cVec3(0, 0, 20), 0xFFFF0000u}};
    EXPECT_EQ(lines.Axes, axes);
    // Minor lines first, then the axes, then the major lines.
    EXPECT_EQ(VerticesOf<PC>(d)[0].Color, Gray);
    EXPECT_EQ(VerticesOf<PC>(d)[169].Color, DimGray);

    // World first, then the viewer's view-projection.
    std::vector<std::string> values = render->ConstValues(d.Shader, "c_WorldViewProjectionMatrix");
    ASSERT_EQ(values.size(), 1u);
    // ViewProj * world in glm's column-vector convention applies the world matrix first.
    const glm::dmat4 expected = glm::dmat4(ToGlm(eye.Viewer.ViewProj)) * glm::dmat4(ToGlm(world));
    std::istringstream in(values[0]);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            double value;
            in >> value;
            EXPECT_NEAR(value, expected[r][c], 1e-4 * std::max(1.0, std::fabs(expected[r][c]))) << r << "," << c;
        }
}

TEST(cRenderGrid, SettingsChooseAndReplaceTheLines) {
    struct Case {
        const char* Name;
        float Size, Step;
        int Subdivisions;
        bool Major, Minor, Axes;
        float Extent;  // the size the lines reach
        std::multiset<std::pair<uint32_t, float>> Expected;
        size_t AxisLines;
    };
    // Worked cases. Size 7 with step 5 and 5 subdivisions gives minors at 1–4, 6, 7 and one major
    // at 5, since 10 lies beyond 7. A size below 1, a NaN size and a zero step fall back to 20 and
    // 5. Step 2 with 2 subdivisions gives minors at 1, 3 and majors at 2, 4. Subdivisions of 0 or
    // below add no minor line.
    const Case cases[] = {
        {"size 7", 7, 5, 5, true, true, true, 7, Union(Offsets(Gray, {1, 2, 3, 4, 6, 7}), Offsets(DimGray, {5})), 5},
        {"size 0.5 becomes 20", 0.5f, 5, 5, true, false, false, 20, Offsets(DimGray, {5, 10, 15, 20}), 0},
        {"NaN size becomes 20", std::nanf(""), 5, 5, true, false, false, 20, Offsets(DimGray, {5, 10, 15, 20}), 0},
        {"step 0 becomes 5", 12, 0, 5, true, false, false, 12, Offsets(DimGray, {5, 10}), 0},
        {"subdivisions 0: no minor line", 10, 5, 0, true, true, false, 10, Offsets(DimGray, {5, 10}), 0},
        {"subdivisions -3: no minor line", 10, 5, -3, false, true, false, 10, {}, 0},
        {"no major lines leave their places empty", 10, 5, 5, false, true, true, 10,
         Offsets(Gray, {1, 2, 3, 4, 6, 7, 8, 9}), 5},
        {"two subdivisions", 4, 2, 2, true, true, false, 4, Union(Offsets(Gray, {1, 3}), Offsets(DimGray, {2, 4})), 0},
    };
    // Each case gets a fresh recording renderer and viewer, so records never carry over between
    // cases.
    for (const Case& c : cases) {
        RecordingRenderer render;
        LookingViewer eye(cVec3(10, 20, 30), cVec3::Zero);
        cRender::GridArgs args = Defaults();
        args.Size = c.Size;
        args.Step = c.Step;
        args.Subdivisions = c.Subdivisions;
        args.ShowMajorLines = c.Major;
        args.ShowMinorLines = c.Minor;
        args.ShowAxes = c.Axes;
        render->Clear();
        cRender::DrawGrid(args);
        // When nothing at all is visible, DrawGrid issues no draw and does not even look up its
        // shader.
        if (c.Expected.empty() && c.AxisLines == 0) {
            EXPECT_TRUE(render->Draws.empty()) << c.Name;
            EXPECT_EQ(render->Count("GetShaderID"), 0) << c.Name << ": no shader looked up for nothing";
            continue;
        }
        ASSERT_EQ(render->Draws.size(), 1u) << c.Name;
        GridLines lines = Classify(render->Draws[0], c.Extent);
        EXPECT_EQ(lines.Offsets, c.Expected) << c.Name;
        EXPECT_EQ(lines.Axes.size(), c.AxisLines) << c.Name;
    }
}

// Validate's limits as shown: a size below 1 becomes 20, while 1 is kept. An AxisYLength below
// 0.001 becomes 20. A negative or infinite step becomes 5. Subdivisions of 0 become 1.
TEST(cRenderGrid, ValidateReplacesWhatIsOutOfRange) {
    cRender::GridArgs args = Defaults();
    args.Size = 0.999f;
    args.AxisYLength = 0.0009f;
    args.Step = -1;
    args.Subdivisions = 0;
    args.Validate();
    EXPECT_EQ(args.Size, 20);
    EXPECT_EQ(args.AxisYLength, 20);
    EXPECT_EQ(args.Step, 5);
    EXPECT_EQ(args.Subdivisions, 1);
    args.Size = 1;
    args.AxisYLength = 0.001f;
    args.Step = std::numeric_limits<float>::infinity();
    args.Validate();
    EXPECT_EQ(args.Size, 1);
    EXPECT_EQ(args.AxisYLength, 0.001f);
    EXPECT_EQ(args.Step, 5);
}

TEST(cRenderGrid, OwnViewProjectionNeedsNoViewerAndHugeGridsStayBounded) {
    RecordingRenderer render;
    cRender::SetWorldMatrix(cMat4::Identity);
    render->Clear();
    cRender::GridArgs args = Defaults();
    // With its own view-projection the grid needs no viewer. Under an identity world matrix the
    // constant comes out as the identity.
    args.UseViewProjection = true;
    cRender::DrawGrid(args);
    ASSERT_EQ(render->Draws.size(), 1u);
    EXPECT_EQ(render->ConstValues(render->Draws[0].Shader, "c_WorldViewProjectionMatrix"),
              std::vector<std::string>{"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"});

    // A grid far finer than its size: capped, neither overflowing nor exhausting memory.
    render->Clear();
    args.Size = 1e30f;
    args.Subdivisions = 1 << 30;
    // Size 1e30 with 2^30 subdivisions must still produce one bounded draw. The bound, 1,048,586
    // vertices, allows 2 vertices × 4 sides × 2 line kinds × 2^16 offsets plus the 10 axis
    // vertices.
    cRender::DrawGrid(args);
    ASSERT_EQ(render->Draws.size(), 1u);
    EXPECT_LE(render->Draws[0].VertexCount, 2 * 4 * 2 * (1 << 16) + 10);
    EXPECT_TRUE(AllFinite(PositionsOf(render->Draws[0])));
}

/* ==== camera ==== */

TEST(cRenderGrid, CameraIsTwoClosedSidesJoinedPointByPoint) {
    RecordingRenderer render;
    render->Clear();
    // Three draws: two closed side outlines, then the lines joining them point by point.
    cRender::DrawCamera(cColor::Red);
    ASSERT_EQ(render->Draws.size(), 3u);
    // Each pair is (z, y) of one outline point, so a vertex is cVec3(x, pair[1], pair[0]).
    const float outline[10][2] = {{-0.3f, 0.55f}, {0, 0.45f},     {0, 0.75f},     {0.3f, 1.05f}, {2.0f, 1.05f},
                                  {2.0f, -0.45f}, {1.7f, -0.75f}, {0, -0.75f},    {0, -0.45f},   {-0.3f, -0.55f}};
    for (int s = 0; s < 2; s++) {
        const RecordingRender::Draw& d = render->Draws[s];
        EXPECT_EQ(ShaderOf(*render, d), "Colored");
        EXPECT_EQ(d.Topology, cTopology::LineStrip);
        std::vector<cVec3> v = PositionsOf(d);
        ASSERT_EQ(v.size(), 11u);
        float x = s == 0 ? 0.45f : -0.45f;
        // The strip has 11 points because i % 10 repeats the first point, which closes the
        // outline.
        for (int i = 0; i < 11; i++) EXPECT_EQ(v[i], cVec3(x, outline[i % 10][1], outline[i % 10][0])) << i;
    }
    const RecordingRender::Draw& joins = render->Draws[2];
    EXPECT_EQ(joins.Topology, cTopology::Lines);
    std::vector<cVec3> v = PositionsOf(joins);
    ASSERT_EQ(v.size(), 20u);
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(v[2 * i], cVec3(-0.45f, outline[i][1], outline[i][0]));
        EXPECT_EQ(v[2 * i + 1], cVec3(0.45f, outline[i][1], outline[i][0]));
    }
    // The join lines carry the requested colour, here cColor::Red in its packed vertex form.
    EXPECT_EQ(VerticesOf<PC>(joins)[7].Color, 0xFF0000FFu);
}

/* ==== frustum ==== */

TEST(cRenderGrid, FrustumEdgesAndOutwardFaces) {
    RecordingRenderer render;
    // The Flat shader is looked up before Clear, so its lookup is not among the recorded calls.
    int flat = render->GetShaderID("Flat", cVertex::PositionOnly::FormatID, nullptr, nullptr);
    cFrustum box;
    // The box from (-1,-2,-3) to (1,2,3) has edge lengths 2, 4 and 6, so each edge can be told
    // apart by length.
    cBounds(cVec3(-1, -2, -3), cVec3(1, 2, 3)).ToPoints(box.Points);
    render->Clear();
    cRender::DrawFrustumWire(box, cColor::Red);
    cRender::SetShader(flat);
    cRender::DrawFrustumWireCurShader(box);
    cRender::DrawFrustumSolidCurShader(box);
    ASSERT_EQ(render->Draws.size(), 3u);

    EXPECT_EQ(ShaderOf(*render, render->Draws[0]), "Colored");
    std::vector<cVec3> wire = PositionsOf(render->Draws[0]);
    ASSERT_EQ(wire.size(), 24u);
    // Drawing with the current shader must give the same 24 positions as the coloured wire,
    // without the colour.
    EXPECT_EQ(VerticesOf<cVec3>(render->Draws[1]), wire) << "the same edges without colour";
    EXPECT_EQ(render->Draws[1].Shader, flat);
    // The twelve edges of the box: four of each side length.
    std::multiset<float> lengths;
    for (int i = 0; i < 24; i += 2) lengths.insert(wire[i].Distance(wire[i + 1]));
    EXPECT_EQ(lengths, (std::multiset<float>{2, 2, 2, 2, 4, 4, 4, 4, 6, 6, 6, 6}));

    const RecordingRender::Draw& solid = render->Draws[2];
    EXPECT_EQ(solid.Topology, cTopology::Triangles);
    std::vector<cVec3> faces = VerticesOf<cVec3>(solid);
    ASSERT_EQ(faces.size(), 36u);
    for (int t = 0; t < 36; t += 3) {
        glm::dvec3 a = ToD(faces[t]), b = ToD(faces[t + 1]), c = ToD(faces[t + 2]);
        // The box is centred on the origin, so a triangle faces outward when its normal
        // (b-a)×(c-a) points the same way as its centroid.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0), 0) << "triangle " << t / 3 << " faces out";
    }
}
