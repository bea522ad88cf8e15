// The renderer's front end over the recording back end: what reaches the
// back end, and what the front end keeps itself.
#include "render/cRender.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "render/cViewer.h"
#include "tests/foundation/GlmReference.h"
#include "tests/support/RecordingRender.h"

using namespace orvex;
using orvex_test::RecordingRenderer;

namespace {

// Returns the recorded call list by value, so a later Clear() on the back end leaves the caller's
// snapshot unchanged.
std::vector<std::string> Calls(const RecordingRenderer& render) { return render->Calls; }

// All sixteen elements are zero, so this matrix has no inverse; the world-matrix checks use it to
// reach the fallback inverse.
const cMat4 Zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

// Compares the matrices element by element within 1e-5 and streams the index, so a failure names
// the element that differs.
void ExpectNear(const cMat4& a, const cMat4& b) {
    for (int i = 0; i < 16; i++) EXPECT_NEAR(a[i], b[i], 1e-5f) << i;
}

}  // namespace

// Init first resets every state to a fixed value and then registers the built-in vertex formats,
// numbering them 0 to 12 in registration order.
TEST(cRender, InitResetsStatesAndRegistersTheVertexFormats) {
    RecordingRenderer render;
    ASSERT_TRUE(render.InitResult());
    EXPECT_EQ(cRender::GetType(), 1);
    std::vector<std::string> calls = Calls(render);
    // Nineteen calls are the six resets followed by thirteen AddVertexFormat calls, one for each
    // built-in vertex type.
    ASSERT_EQ(calls.size(), 19u);
    std::vector<std::string> resets(calls.begin(), calls.begin() + 6);
    EXPECT_EQ(resets, (std::vector<std::string>{"Init(0)", "SetDepthState(-1)", "SetBlendState(-1)", "SetCullMode(0)",
                                                 "SetWireframe(0)", "SetClipRect(empty)"}));
    EXPECT_EQ(calls[6], "AddVertexFormat(2 attributes)");   // PositionColored
    EXPECT_EQ(calls[18], "AddVertexFormat(9 attributes)");  // ShadowVolume
    ASSERT_EQ(render->VertexFormats.size(), 13u);
    EXPECT_EQ(cVertex::PositionColored::FormatID, 0);
    EXPECT_EQ(cVertex::ShadowVolume::FormatID, 12);
    // Vertex sizes come from the registered formats, so they must agree with the struct sizes
    // checked in the cVertex tests.
    EXPECT_EQ(render->GetVertexSize(cVertex::Anim::FormatID), 88);
    EXPECT_EQ(render->GetVertexSize(cVertex::PositionRhw::FormatID), 16);
}

// With no back end the queries give null, type 0 and no flip. Leaving the RecordingRenderer's
// scope tears the renderer down again.
TEST(cRender, LifecycleWithAndWithoutABackEnd) {
    EXPECT_EQ(cRender::GetInstance(), nullptr);
    EXPECT_EQ(cRender::GetType(), 0);
    EXPECT_FALSE(cRender::GetFlipRenderTarget());
    cRender::Free();  // nothing to free
    {
        RecordingRenderer render;
        orvex_test::RecordingRender* first = &*render;
        // Init refuses while a back end exists and neither replaces nor re-initialises it, as the
        // single InitCalls count and the unchanged instance show.
        EXPECT_FALSE(cRender::Init(0));  // a back end exists
        EXPECT_EQ(cRender::GetInstance(), first);
        EXPECT_EQ(render->InitCalls, 1);
        EXPECT_FALSE(cRender::GetFlipRenderTarget());
    }
    EXPECT_EQ(cRender::GetInstance(), nullptr);
    EXPECT_EQ(cRender::GetType(), 0);
}

TEST(cRender, AFailedBackEndStaysUntilFree) {
    // A freed renderer leaves its format ids in place, so the id is set to -1 first; only then
    // does the check below prove that the failed Init registered nothing.
    cVertex::PositionOnly::FormatID = -1;
    {
        RecordingRenderer render(false);
        EXPECT_FALSE(render.InitResult());
        EXPECT_NE(cRender::GetInstance(), nullptr);
        EXPECT_EQ(Calls(render), std::vector<std::string>{"Init(0)"});  // no states, no formats
        EXPECT_EQ(cVertex::PositionOnly::FormatID, -1);
        // Even a back end whose Init failed still counts as present, so a second Init is refused
        // until Free.
        EXPECT_FALSE(cRender::Init(0));
        EXPECT_EQ(render->InitCalls, 1);
    }
    RecordingRenderer again;
    EXPECT_TRUE(again.InitResult());
}

// Each setter compares against the stored current value and reaches the back end only on a change.
// Clear() first drops the calls made by Init. Front is recorded as 2 here and Back as 1 in the
// next test.
TEST(cRender, EqualStatesNeverReachTheBackEnd) {
    RecordingRenderer render;
    render->Clear();
    cRender::SetDepthState(-1);  // the state after Init
    cRender::SetDepthState(2);
    cRender::SetDepthState(2);
    cRender::SetBlendState(-1);
    cRender::SetBlendState(1);
    cRender::SetBlendState(1);
    cRender::SetCullMode(cCullMode::None);
    cRender::SetCullMode(cCullMode::Front);
    cRender::SetCullMode(cCullMode::Front);
    cRender::SetWireframe(false);
    cRender::SetWireframe(true);
    cRender::SetWireframe(true);
    EXPECT_TRUE(cRender::GetWireframe());
    // Ids are stored even when the back end would ignore them.
    cRender::SetDepthState(99);
    // The repeated 99 is filtered like any other value, which shows the unknown id was stored as
    // current.
    cRender::SetDepthState(99);
    EXPECT_EQ(Calls(render), (std::vector<std::string>{"SetDepthState(2)", "SetBlendState(1)", "SetCullMode(2)",
                                                        "SetWireframe(1)", "SetDepthState(99)"}));
}

// Each pop restores the top of its stack and calls the back end only if that value differs from
// the current one. Depth: the top 2 equals the current 2, so nothing is sent; the next pop gives 1
// and is sent. Cull: Back differs from None and is sent.
TEST(cRender, PopsApplyOnlyValuesThatDiffer) {
    RecordingRenderer render;
    cRender::SetDepthState(1);
    cRender::PushDepthState();  // 1
    cRender::SetDepthState(2);
    cRender::PushDepthState();  // 2
    cRender::SetBlendState(3);
    cRender::PushBlendState();  // 3
    cRender::SetCullMode(cCullMode::Back);
    cRender::PushCullMode();  // Back
    cRender::SetCullMode(cCullMode::None);
    render->Clear();

    cRender::PopDepthState();  // 2 is current: only the stack shrinks
    cRender::PopDepthState();  // 1
    cRender::PopDepthState();  // empty: nothing
    cRender::PopBlendState();  // 3 is current
    cRender::PopCullMode();    // Back
    // The pop already made 1 current, so this set is filtered; that proves the pop updated the
    // stored id as well as the back end.
    cRender::SetDepthState(1);
    EXPECT_EQ(Calls(render), (std::vector<std::string>{"SetDepthState(1)", "SetCullMode(1)"}));
}

TEST(cRender, ClipRectanglesWithinTheToleranceAreTheSame) {
    RecordingRenderer render;
    // Edges where 0.001 apart stays within the tolerance in float.
    const cRect base(0, 0.5f, 2, 1);
    struct Case {
        cRect rect;
        bool reaches;
    } cases[] = {
        {cRect(0.001f, 0.499f, 2.001f, 0.999f), false},
        {cRect(-0.001f, 0.501f, 2.001f, 0.999f), false},
        {cRect(0.0011f, 0.5f, 2, 1), true},
        {cRect(0, 0.5f, 2, 1.0011f), true},
    };
    // Each case starts from the base rectangle and clears the log, so the count shows only whether
    // this one rectangle counted as a change.
    for (const Case& c : cases) {
        cRender::SetClipRect(base);
        render->Clear();
        cRender::SetClipRect(c.rect);
        EXPECT_EQ(render->Count("SetClipRect"), c.reaches ? 1 : 0) << c.rect.Left << " " << c.rect.Bottom;
    }
    // Left 5 is past Right 1, which makes the rectangle empty.
    cRender::SetClipRect(cRect(5, 5, 1, 1));  // empty
    render->Clear();
    cRender::SetClipRect(cRect(100, 0, 0, 100));  // another empty one
    cRender::SetClipRect(cRect::Empty);
    // Once the current rectangle is empty, every other empty rectangle, cRect::Empty included,
    // counts as equal and is not sent.
    EXPECT_EQ(render->Count("SetClipRect"), 0);
    EXPECT_FLOAT_EQ(cRender::GetClipRect()->Left, 5.0f);  // the first empty one stays current
}

// Trace: the first push saves (0, 0, 50, 50). The near-equal set is filtered, so the second push
// saves that rectangle again. The first pop differs from (1, 1, 2, 2) and is sent; the second pop
// finds it already current.
TEST(cRender, ClipRectangleStack) {
    RecordingRenderer render;
    cRender::SetClipRect(cRect(0, 0, 50, 50));
    cRender::PushClipRect();
    cRender::SetClipRect(cRect(0, 0, 50.0005f, 50));  // the same: not applied, not stored
    cRender::PushClipRect();
    cRender::SetClipRect(cRect(1, 1, 2, 2));
    render->Clear();
    cRender::PopClipRect();  // differs: applied
    cRender::PopClipRect();  // the same: not applied
    cRender::PopClipRect();  // empty stack
    EXPECT_EQ(Calls(render), std::vector<std::string>{"SetClipRect(0, 0, 50, 50)"});
}

// Setting the world matrix sends the shader constants once and updates the stored inverse and
// normal matrix; both are checked against GLM.
TEST(cRender, WorldMatrixInverseAndNormalMatrixFollowTheMatrix) {
    RecordingRenderer render;
    // The scale (2, 0.5, 4) is not uniform, so the inverse transpose differs from the rotation and
    // the normal-matrix check cannot pass by accident.
    glm::mat4 g = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(3, -2, 7)), 0.7f,
                                         glm::vec3(1, 2, 3)),
                             glm::vec3(2, 0.5f, 4));
    cMat4 m = FromGlm(g);
    render->Clear();
    cRender::SetWorldMatrix(m);
    EXPECT_EQ(render->Count("SetShaderAutoConstants"), 1);
    ExpectNear(*cRender::GetWorldMatrixInverse(), FromGlm(glm::inverse(g)));
    cMat3 normal = *cRender::GetNormalMatrix();
    cMat3 expected = FromGlm(glm::inverseTranspose(glm::mat3(g)));
    for (int i = 0; i < 9; i++) EXPECT_NEAR(normal[i], expected[i], 1e-5f) << i;

    // A singular matrix gives the identity as its stored inverse.
    cRender::SetWorldMatrix(Zero);  // no inverse
    ExpectNear(*cRender::GetWorldMatrixInverse(), cMat4::Identity);

    // The push saves the zero matrix, so the pop restores it and its identity inverse, overriding
    // m.
    cRender::PushWorldMatrix();
    cRender::SetWorldMatrix(m);
    cRender::PopWorldMatrix();
    ExpectNear(*cRender::GetWorldMatrixInverse(), cMat4::Identity);  // the zero matrix again
    render->Clear();
    cRender::PopWorldMatrix();  // empty stack: matrix and constants untouched
    EXPECT_EQ(render->Count("SetShaderAutoConstants"), 0);
    ExpectNear(*cRender::GetWorldMatrix(), Zero);
}

// Slot 3 is accepted and slots 4 and -1 are rejected without sending constants. Reading slot 7
// returns slot 0.
TEST(cRender, TextureMatricesOutsideTheRange) {
    RecordingRenderer render;
    cMat4 m = cMat4::Identity;
    // Element 12 is the translation x, used here as a marker that identifies this matrix when it
    // is read back.
    m[12] = 5.0f;
    cRender::SetTextureMatrix(m, 0);
    cMat4 other = cMat4::Identity;
    other[13] = 9.0f;
    render->Clear();
    cRender::SetTextureMatrix(other, 4);  // ignored
    cRender::SetTextureMatrix(other, -1);
    EXPECT_EQ(render->Count("SetShaderAutoConstants"), 0);
    EXPECT_FLOAT_EQ((*cRender::GetTextureMatrix(7))[12], 5.0f);  // matrix 0
    cRender::SetTextureMatrix(other, 3);
    EXPECT_FLOAT_EQ((*cRender::GetTextureMatrix(3))[13], 9.0f);
    EXPECT_EQ(render->Count("SetShaderAutoConstants"), 1);
}

// EndFrame with no open frame and a second BeginFrame inside an open frame both send nothing.
// Setting a viewer sends its viewport and then the shader constants.
TEST(cRender, FrameBracketAndViewer) {
    RecordingRenderer render;
    render->Clear();
    cRender::EndFrame();  // no frame open
    cRender::BeginFrame();
    cRender::BeginFrame();
    cViewer::CtorArgs args;
    args.SetDefaults();
    // SetDefaults gives the viewport (0, 0, 640, 480), which is what the recorded SetViewport
    // shows.
    cViewer viewer(args);
    cRender::SetViewer(&viewer);
    cRender::Clear(true, false, cColor(0.5f, 0.25f, 1, 1), 1.0f);
    cRender::EndFrame();
    cRender::EndFrame();
    EXPECT_EQ(cRender::GetViewer(), &viewer);
    EXPECT_EQ(Calls(render), (std::vector<std::string>{"BeginFrame()", "SetViewport(0, 0, 640, 480)",
                                                        "SetShaderAutoConstants()", "Clear(1, 0, 0.5 0.25 1 1, 1)",
                                                        "EndFrame()"}));

    // A null viewer clears the current one and keeps the viewport.
    render->Clear();
    cRender::SetViewer(nullptr);
    EXPECT_EQ(cRender::GetViewer(), nullptr);
    EXPECT_EQ(Calls(render), (std::vector<std::string>{"SetShaderAutoConstants()"}));

    // Without a back end only the pointer changes.
    cRender::Free();
    cRender::SetViewer(&viewer);
    EXPECT_EQ(cRender::GetViewer(), &viewer);
    cRender::SetViewer(nullptr);
    EXPECT_EQ(cRender::GetViewer(), nullptr);
}

// Leaving the inner scope frees the renderer, and the new one starts with empty stacks, wireframe
// off and the current depth id at -1.
TEST(cRender, FreeEmptiesTheStacksAndANewInitStartsOver) {
    {
        RecordingRenderer render;
        cRender::SetDepthState(4);
        cRender::PushDepthState();
        cRender::PushClipRect();
        cRender::SetWireframe(true);
    }
    RecordingRenderer render;
    render->Clear();
    // Both stacks are empty now, so these pops send nothing.
    cRender::PopDepthState();
    cRender::PopClipRect();
    EXPECT_TRUE(render->Calls.empty());
    EXPECT_FALSE(cRender::GetWireframe());
    cRender::SetDepthState(4);
    EXPECT_EQ(render->Count("SetDepthState(4)"), 1);  // the current id is -1 again
}

// The front end passes state queries through to the back end. Equal arguments give the same id and
// different ones a new id, and the blend id indexes the recording back end's BlendStates.
TEST(cRender, StateObjectQueriesAreForwarded) {
    RecordingRenderer render;
    int a = cRender::GetDepthStateID(true, true, cDepthFunc::LessEqual);
    EXPECT_EQ(cRender::GetDepthStateID(true, true, cDepthFunc::LessEqual), a);
    EXPECT_NE(cRender::GetDepthStateID(true, false, cDepthFunc::LessEqual), a);
    int b = cRender::GetBlendStateID(cBlendFactor::SrcAlpha, cBlendFactor::InvSrcAlpha, cBlendMode::Add, 15);
    EXPECT_EQ(render->BlendStates[b].Destination, cBlendFactor::InvSrcAlpha);
    EXPECT_STREQ(cRender::GetVendor()->Ptr(), "Recording");
}

// The display names follow the enum order, value 0 first.
TEST(cRenderTypes, DisplayNames) {
    const char* filters[] = {"Nearest", "Linear", "Bilinear", "Trilinear", "Bilinear Aniso", "Trilinear Aniso"};
    for (int i = 0; i < cFilter::Count; i++) EXPECT_STREQ(cFilter::ToString(cFilter::Enum(i)), filters[i]);
    const char* modes[] = {"Wrap", "Clamp", "Mirror"};
    for (int i = 0; i < cAddressMode::Count; i++) EXPECT_STREQ(cAddressMode::ToString(cAddressMode::Enum(i)), modes[i]);
}
