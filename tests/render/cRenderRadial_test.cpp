// Radial gradients and concave corners through the recording back end: the
// quad, variant, clip rectangle and constants each call hands over.
#include <gtest/gtest.h>

#include "render/cRender.h"
#include "tests/render/DrawRecording.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Position-only vertex, as the gradient quads use.
typedef cVertex::PositionOnly P;

// Constant values are recorded per shader in call order. The last one is the value in force for
// this draw; an empty string means it was never set.
std::string Const(const RecordingRender& render, const RecordingRender::Draw& d, const char* name) {
    std::vector<std::string> values = render.ConstValues(d.Shader, name);
    return values.empty() ? "" : values.back();
}

}  // namespace

TEST(cRenderRadial, ACircleDrawsItsQuadInsideItsClipBox) {
    RecordingRenderer render;
    render->Clear();
    // Centre (100, 100), radius 5, gradient radius 3, power 2.
    cRender::FillCircleRadialGradient(100, 100, 5, 3, 2, cColor::White, cColor::Black);
    ASSERT_EQ(render->Draws.size(), 1u);
    const RecordingRender::Draw& d = render->Draws[0];
    EXPECT_EQ(ShaderOf(*render, d), "RadialGradientUI [#define HORIZONTAL]");
    std::vector<P> v = VerticesOf<P>(d);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[1].Pos, cVec3(95, 95, 0));
    // The segment's end is nudged 0.001 along X so a circle is a very short bar. That nudge also
    // widens the quad to 105.001 and shows in c_SegTo.
    EXPECT_FLOAT_EQ(v[3].Pos.x, 105.001f);
    EXPECT_EQ(v[3].Pos.y, 105);
    EXPECT_EQ(render->Matching("SetClipRect"),
              (std::vector<std::string>{"SetClipRect(95, 95, 105, 105)", "SetClipRect(empty)"}))
        << "clipped to the box while drawing, then restored";
    EXPECT_EQ(Const(*render, d, "c_SegFrom"), "100 100");
    EXPECT_EQ(Const(*render, d, "c_SegTo"), "100.001 100");
    EXPECT_EQ(Const(*render, d, "c_SegRadius"), "5");
    EXPECT_EQ(Const(*render, d, "c_GradRadius"), "3");
    EXPECT_EQ(Const(*render, d, "c_Power"), "2");
    EXPECT_EQ(Const(*render, d, "c_CenterColor"), "1 1 1 1");
    EXPECT_EQ(Const(*render, d, "c_BoundColor"), "0 0 0 1");
    EXPECT_EQ(Const(*render, d, "c_HalfFrom"), "95 95");
    EXPECT_EQ(Const(*render, d, "c_CaveFrom"), "0");
}

TEST(cRenderRadial, FlagsReachTheShader) {
    RecordingRenderer render;
    render->Clear();
    // Vertical bar at x = 5 from y 0 to 50, radius 4. These flags together set CaveFrom, FlatTo
    // and HalfFlat.
    cRender::FillSegmentRadialGradient(cVec2(5, 0), cVec2(5, 50), 4, 4, 1, 0x001 | 0x020 | 0x080, cColor::White,
                                       cColor::Black);
    ASSERT_EQ(render->Draws.size(), 1u);
    const RecordingRender::Draw& d = render->Draws[0];
    EXPECT_EQ(ShaderOf(*render, d), "RadialGradientUI");
    EXPECT_EQ(Const(*render, d, "c_CaveFrom"), "1");
    EXPECT_EQ(Const(*render, d, "c_CaveTo"), "0");
    EXPECT_EQ(Const(*render, d, "c_FlatFrom"), "0");
    EXPECT_EQ(Const(*render, d, "c_FlatTo"), "1");
    EXPECT_EQ(Const(*render, d, "c_HalfFlat"), "1");
    // The half's edge lies at x = 5 - 4 = 1, extended by the radius past each end: -4 and 54.
    EXPECT_EQ(Const(*render, d, "c_HalfFrom"), "1 -4") << "the left half's outer edge";
    EXPECT_EQ(Const(*render, d, "c_HalfTo"), "1 54");
    EXPECT_EQ(render->Matching("SetClipRect")[0], "SetClipRect(1, -4, 9, 50)");
}

TEST(cRenderRadial, OutsideTheClipRectangleNothingIsDrawn) {
    RecordingRenderer render;
    cRender::SetClipRect(cRect(200, 200, 300, 300));
    render->Clear();
    // The circle's box lies wholly outside the clip rectangle, so nothing is drawn and the clip is
    // left alone. The blend state has already been set by then.
    cRender::FillCircleRadialGradient(cVec2(100, 100), 5, 5, 1, cColor::White, cColor::Black);
    EXPECT_TRUE(render->Draws.empty());
    EXPECT_EQ(render->Count("SetClipRect"), 0);
    EXPECT_EQ(render->Count("SetBlendState"), 1) << "the states are set before the box is known";
    cRender::FillCircleRadialGradient(cVec2(202, 250), 5, 5, 1, cColor::White, cColor::Black);
    EXPECT_EQ(render->Matching("SetClipRect"),
              (std::vector<std::string>{"SetClipRect(200, 245, 207, 255)", "SetClipRect(200, 200, 300, 300)"}));
}

TEST(cRenderRadial, BorderedRectangleIsFourBandsAndAFill) {
    RecordingRenderer render;
    render->Clear();
    // A 100 × 50 rectangle with a 4-wide border. Gradient radius 0 takes the border width.
    cRender::FillRectangleRadialGradient(cRect(0, 0, 100, 50), 4, 0, 1, cColor::White, cColor::Black);
    ASSERT_EQ(render->Draws.size(), 5u);
    const char* const froms[4] = {"4 46", "4 4", "4 4", "96 4"};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(render->Shaders[render->Draws[i].Shader].Name, "RadialGradientUI");
        // Values accumulate per shader, and the bands come in two pairs sharing a shader, hence
        // index i for the first two bands and i - 2 for the last two.
        EXPECT_EQ(render->ConstValues(render->Draws[i].Shader, "c_SegFrom")[i < 2 ? i : i - 2], froms[i]) << i;
    }
    EXPECT_EQ(render->ConstValues(render->Draws[0].Shader, "c_GradRadius")[0], "4") << "0 means the width";
    const RecordingRender::Draw& fill = render->Draws[4];
    EXPECT_EQ(ShaderOf(*render, fill), "SolidUI");
    std::vector<cVertex::PositionColored> v = VerticesOf<cVertex::PositionColored>(fill);
    EXPECT_EQ(v[1].Pos, cVec3(4, 4, 0));
    EXPECT_EQ(v[3].Pos, cVec3(96, 46, 0));
    // The vertical bands stop at the horizontal ones.
    std::vector<std::string> clips = render->Matching("SetClipRect");
    // Each of the four bands sets its clip rectangle and restores it: eight calls in all.
    ASSERT_EQ(clips.size(), 8u);
    EXPECT_EQ(clips[0], "SetClipRect(0, 42, 100, 50)");
    EXPECT_EQ(clips[4], "SetClipRect(0, 4, 8, 46)");
}

TEST(cRenderRadial, CaveCornerIsTwoPasses) {
    RecordingRenderer render;
    render->Clear();
    // The corner rectangle is 10..30 by 10..50 with radius 6. Two indexed passes follow, the
    // HORIZONTAL variant first, and neither sets a clip rectangle.
    cRender::DrawCaveCaveCorner(cRect(10, 10, 30, 50), 6, 1, cColor::White, cColor::Black);
    ASSERT_EQ(render->Draws.size(), 2u);
    EXPECT_EQ(ShaderOf(*render, render->Draws[0]), "RadialGradientUI [#define HORIZONTAL]");
    EXPECT_EQ(ShaderOf(*render, render->Draws[1]), "RadialGradientUI");
    EXPECT_EQ(IndicesOf(render->Draws[0]), (std::vector<int>{0, 1, 2, 2, 1, 3, 2, 3, 4}));
    EXPECT_EQ(IndicesOf(render->Draws[1]), (std::vector<int>{2, 4, 5, 6, 2, 7, 7, 2, 5}));
    std::vector<P> v = VerticesOf<P>(render->Draws[0]);
    EXPECT_EQ(v[0].Pos, cVec3(-10, 50, 0));
    EXPECT_EQ(v[7].Pos, cVec3(30, 70, 0));
    EXPECT_EQ(Const(*render, render->Draws[0], "c_SegFrom"), "-10 50");
    EXPECT_EQ(Const(*render, render->Draws[0], "c_CaveFrom"), "1");
    EXPECT_EQ(Const(*render, render->Draws[1], "c_SegTo"), "10 70");
    EXPECT_EQ(Const(*render, render->Draws[1], "c_CaveTo"), "1");
    // The second pass's segment radius is 20, the rectangle's width, rather than the radius 6
    // passed in.
    EXPECT_EQ(Const(*render, render->Draws[1], "c_SegRadius"), "20");
    EXPECT_EQ(render->Count("SetClipRect"), 0);
}
