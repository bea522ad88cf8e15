// Lines, outlines and flat fills through the recording back end: what each
// call hands to the device (vertices, topology, shader, states).
#include <gtest/gtest.h>

#include "foundation/cBounds.h"
#include "render/cRender.h"
#include "tests/render/DrawRecording.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Vertex with a position and a packed colour, the layout the line, outline, dot and solid-fill
// draws hand to the device.
typedef cVertex::PositionColored PC;

// Packed colours that vertices carry when a draw is given cColor::Red or cColor::Blue; the tests
// compare vertex Color fields against them.
const uint32_t Red = 0xFF0000FFu, Blue = 0xFFFF0000u;

// Checks the count with ASSERT first, so the loop below cannot index past either vector; each
// failure names the vertex index.
void ExpectPoints(const std::vector<PC>& v, const std::vector<cVec3>& expected) {
    ASSERT_EQ(v.size(), expected.size());
    for (size_t i = 0; i < v.size(); i++) EXPECT_EQ(v[i].Pos, expected[i]) << i;
}

}  // namespace

// Outlines, lines, bounds and dots leave blend, depth and cull state alone, and each call makes
// exactly one draw, checked in call order.
TEST(cRenderShapes, LinesAndOutlinesSetNoState) {
    RecordingRenderer render;
    render->Clear();
    cRender::DrawRectangle(10, 20, 20, 20, cColor::Red);  // the rectangle (10, 20, 30, 40)
    cRender::DrawLine(1.5f, 2.0f, 3.0f, 4.0f, cColor::Blue);
    cRender::DrawLine(cVec3(1, 2, 3), cVec3(4, 5, 6), cColor::Blue);
    cRender::DrawBounds(cBounds(cVec3(0, 0, 0), cVec3(1, 1, 1)), cColor::Red);
    const cRect dotted[2] = {cRect(0, 0, 3, 3), cRect(10, 10, 10, 10)};
    cRender::DrawRectanglesDot(dotted, 2, cColor::Red);
    // Sums the three state-call counts so one expectation covers all of them.
    EXPECT_EQ(render->Count("SetBlendState") + render->Count("SetDepthState") + render->Count("SetCullMode"), 0);

    ASSERT_EQ(render->Draws.size(), 5u);
    const RecordingRender::Draw& outline = render->Draws[0];
    EXPECT_EQ(outline.Topology, cTopology::Lines);
    EXPECT_EQ(ShaderOf(*render, outline), "LinesPointsUI");
    std::vector<PC> v = VerticesOf<PC>(outline);
    // Four two-point segments that keep inside the rectangle: the right and bottom edges sit at 30
    // - 1 = 29 and 40 - 1 = 39, the top runs from 11 so it does not redraw the corner, and the
    // bottom runs on to 30.
    ExpectPoints(v, {cVec3(10, 20, 0), cVec3(10, 39, 0), cVec3(11, 20, 0), cVec3(29, 20, 0), cVec3(29, 20, 0),
                     cVec3(29, 39, 0), cVec3(10, 39, 0), cVec3(30, 39, 0)});
    EXPECT_EQ(v[0].Color, Red);

    EXPECT_EQ(ShaderOf(*render, render->Draws[1]), "LinesPointsUI");
    // The float overload keeps the fractional 1.5, sets z to 0 and uses the UI shader.
    ExpectPoints(VerticesOf<PC>(render->Draws[1]), {cVec3(1.5f, 2, 0), cVec3(3, 4, 0)});
    EXPECT_EQ(ShaderOf(*render, render->Draws[2]), "Colored");
    // The cVec3 overload keeps z and uses the "Colored" shader instead of the UI one.
    ExpectPoints(VerticesOf<PC>(render->Draws[2]), {cVec3(1, 2, 3), cVec3(4, 5, 6)});

    const RecordingRender::Draw& box = render->Draws[3];
    EXPECT_EQ(ShaderOf(*render, box), "Colored");
    EXPECT_EQ(box.Topology, cTopology::Lines);
    // Eight box corners shared through 24 indices, two per edge for the twelve edges.
    EXPECT_EQ(box.VertexCount, 8);
    EXPECT_EQ(IndicesOf(box).size(), 24u);

    const RecordingRender::Draw& dots = render->Draws[4];
    EXPECT_EQ(dots.Topology, cTopology::Points);
    // The 3 x 3 rectangle yields these four points; the zero-sized second rectangle adds none.
    ExpectPoints(VerticesOf<PC>(dots), {cVec3(1, 2, 0), cVec3(1, 0, 0), cVec3(0, 1, 0), cVec3(2, 1, 0)});
}

// Each call below is given nothing to draw and must return before issuing a draw.
TEST(cRenderShapes, NothingToDrawMakesNoDrawCall) {
    RecordingRenderer render;
    render->Clear();
    cRender::DrawBounds(cBounds::Empty, cColor::Red);
    // cRect takes left, top, right, bottom: the first has zero size and the second is inverted
    // (left 9, right 1).
    const cRect empty[2] = {cRect(5, 5, 5, 5), cRect(9, 0, 1, 4)};
    cRender::DrawRectanglesDot(empty, 2, cColor::Red);
    // Only the inverted rectangle is passed.
    cRender::FillRectanglesSolid(empty + 1, 1, cColor::Red, -1);
    cRender::FillRectangleDither(cRect(9, 0, 1, 4), cVec2(0, 0), cColor::Red, cColor::Blue);
    // A count of zero with a valid array.
    cRender::FillRectanglesLinearGradient(empty, 0, cColor::Red, cColor::Blue, cRender::LinearGradient::Vertical);
    EXPECT_TRUE(render->Draws.empty());
}

TEST(cRenderShapes, SolidFillsShareOneDrawAndKeepTheBlendState) {
    RecordingRenderer render;
    render->Clear();
    const cRect rects[3] = {cRect(0, 0, 10, 10), cRect(20, 0, 10, 10), cRect(0, 20, 5, 30)};  // the second inverted
    cRender::FillRectanglesSolid(rects, 3, cColor::Red, -1);
    ASSERT_EQ(render->Draws.size(), 1u);
    const RecordingRender::Draw& d = render->Draws[0];
    EXPECT_EQ(ShaderOf(*render, d), "SolidUI");
    EXPECT_EQ(d.Topology, cTopology::Triangles);
    std::vector<PC> v = VerticesOf<PC>(d);
    // Corners come as (left, bottom), (left, top), (right, top), (right, bottom); the inverted
    // rectangle is skipped, so the third rectangle's corners are vertices 4 to 7.
    ExpectPoints(v, {cVec3(0, 10, 0), cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0), cVec3(0, 30, 0),
                     cVec3(0, 20, 0), cVec3(5, 20, 0), cVec3(5, 30, 0)});
    for (const PC& p : v) EXPECT_EQ(p.Color, Red);
    // Two triangles per kept quad, 0 1 2 and 0 2 3, offset by 4 for each kept quad.
    EXPECT_EQ(IndicesOf(d), (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(d.IndexSize, 4);
    EXPECT_EQ(render->Count("SetBlendState"), 0) << "fills blend by the current state";
    EXPECT_EQ(render->Count("SetCullMode"), 0) << "already none after start";

    // Cull and depth are moved away from what fills use, so the next fill must set them itself.
    cRender::SetCullMode(cCullMode::Back);
    cRender::SetDepthState(cRender::GetDepthStateID(true, true, cDepthFunc::Less));
    // Cleared after the state changes so only the fill's own calls are counted.
    render->Clear();
    cRender::FillRectangleSolid(1.0f, 2.0f, 3.0f, 4.0f, cColor::Blue);
    // The fill replaces the depth state set above with the one the recorder prints as -1.
    EXPECT_EQ(render->Matching("SetDepthState"), std::vector<std::string>{"SetDepthState(-1)"});
    EXPECT_EQ(render->Count("SetCullMode"), 1);
    // The single fill takes x, y, width, height: (1, 2, 3, 4) gives left 1, top 2, right 4, bottom
    // 6.
    ExpectPoints(VerticesOf<PC>(render->Draws[0]), {cVec3(1, 6, 0), cVec3(1, 2, 0), cVec3(4, 2, 0), cVec3(4, 6, 0)});

    // A shader id passed by the caller takes the place of SolidUI; -1 above chose the default.
    int own = render->GetShaderID("Colored", cVertex::PositionColored::FormatID, nullptr, nullptr);
    render->Clear();
    cRender::FillRectanglesSolid(rects, 1, cColor::Blue, own);
    EXPECT_EQ(render->Draws[0].Shader, own);
}

TEST(cRenderShapes, DitherGivesTheShaderItsOriginAndColours) {
    RecordingRenderer render;
    render->Clear();
    cRender::FillRectangleDither(cRect(0, 0, 8, 4), cVec2(2.5f, 3.4f), cColor(1, 0, 0, 1), cColor(0, 0, 1, 0.5f));
    ASSERT_EQ(render->Draws.size(), 1u);
    const RecordingRender::Draw& d = render->Draws[0];
    EXPECT_EQ(ShaderOf(*render, d), "DitherUI");
    EXPECT_EQ(d.VertexCount, 4);
    // The origin reaches the shader rounded to whole pixels: 2.5 becomes 3 and 3.4 becomes 3.
    EXPECT_EQ(render->ConstValues(d.Shader, "c_Orig"), std::vector<std::string>{"3 3"});
    EXPECT_EQ(render->ConstValues(d.Shader, "c_Color0"), std::vector<std::string>{"1 0 0 1"});
    EXPECT_EQ(render->ConstValues(d.Shader, "c_Color1"), std::vector<std::string>{"0 0 1 0.5"});
    // Unlike solid fills, dither sets the blend state itself, once.
    EXPECT_EQ(render->Count("SetBlendState"), 1);
}

TEST(cRenderShapes, LinearGradientsColourTheCornersAndDrawInvertedRectangles) {
    RecordingRenderer render;
    render->Clear();
    const cRect rects[2] = {cRect(0, 0, 10, 10), cRect(30, 0, 20, 10)};
    // Unlike solid fills, the gradient draws the inverted second rectangle as well.
    cRender::FillRectanglesLinearGradient(rects, 2, cColor::Red, cColor::Blue, cRender::LinearGradient::Vertical);
    ASSERT_EQ(render->Draws.size(), 1u);
    EXPECT_EQ(ShaderOf(*render, render->Draws[0]), "SolidUI");
    std::vector<PC> v = VerticesOf<PC>(render->Draws[0]);
    ASSERT_EQ(v.size(), 8u) << "the inverted rectangle is drawn too";
    // Vertical: vertices on y 10, the bottom edge of both rectangles, get the first colour, and
    // those on y 0 get the second.
    for (const PC& p : v) EXPECT_EQ(p.Color, p.Pos.y == 10 ? Red : Blue) << p.Pos.x << " " << p.Pos.y;
    EXPECT_EQ(render->Count("SetBlendState"), 1);
}
