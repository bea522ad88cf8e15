// The OpenGL device on a real context (Mesa llvmpipe under Xvfb): GL state is
// read back with glGet and pixels with glReadPixels, and compared with the GL
// values the device must map each setting to.
#include "render/cRenderGL.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "app/cSettings.h"
#include "foundation/cLog.h"
#include "render/cRenderGLDevice.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/GLContext.h"
#include "tests/support/LogDialog.h"

using namespace orvex;
using orvex_test::GLContext;
using orvex_test::LogDialogAnswer;

namespace {

// A current context with the OpenGL device started on it.
class RenderGL : public testing::Test {
protected:
    // Declared as a member, so the 64x64 context is made current before SetUp runs.
    GLContext m_GL{64, 64};

    void SetUp() override {
        ASSERT_TRUE(m_GL.IsCurrent());
        ASSERT_TRUE(cRender::Init(0));
    }
    void TearDown() override {
        cRender::Free();
        // Restores the values ViewportAndScissorInPixels changes, so later tests start unscaled
        // and drawing to the window.
        cRender::PixelsPerPoint = 1;
        cRenderGL_DrawingIntoFrameBuffer = false;
    }

    static int GetInt(GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }
    static std::vector<int> GetInts(GLenum name, int count) {
        // Sixteen slots leave room for any query that writes several values; only the first count
        // are kept.
        std::vector<int> values(16, 0);
        glGetIntegerv(name, values.data());
        values.resize(count);
        return values;
    }
    static std::vector<bool> ColorMask() {
        GLboolean mask[4];
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        return {mask[0] != 0, mask[1] != 0, mask[2] != 0, mask[3] != 0};
    }
    static unsigned Pixel(int x, int y) {
        unsigned char rgba[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        // Packs the read-back as 0xRRGGBBAA, red in the top byte.
        return unsigned(rgba[0]) << 24 | unsigned(rgba[1]) << 16 | unsigned(rgba[2]) << 8 | rgba[3];
    }
    static float Depth(int x, int y) {
        // A failed read leaves -1, which no depth in [0,1] can equal.
        float depth = -1.0f;
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        return depth;
    }
};

std::string Log() { return cLog::s_LogForDialog.Ptr(); }

}  // namespace

TEST_F(RenderGL, InitReportsTheDeviceAndPreparesIt) {
    std::string log = Log();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Each log line has the " OpenGL | " prefix and ends in \r\n.
    EXPECT_NE(log.find(std::string(" OpenGL | Version: ") + version + "\r\n"), std::string::npos);
    int size = GetInt(GL_MAX_RENDERBUFFER_SIZE);
    std::string fbo = " OpenGL | Frame Buffer Object (max size: " + std::to_string(size) + " X " +
                      std::to_string(size) + ")\r\n";
    EXPECT_NE(log.find(fbo), std::string::npos);
    EXPECT_NE(log.find(" OpenGL | Supported features:\r\n OpenGL | Multitexture (fragment shader units: "),
              std::string::npos);
    EXPECT_NE(log.find(" OpenGL | Vertex Array Object\r\n"), std::string::npos);
    EXPECT_EQ(log.find("Unsupported features:"), std::string::npos);
    // A line of 60 dashes comes right before the version line.
    EXPECT_NE(log.find(std::string(60, '-') + "\r\n OpenGL | Version"), std::string::npos);

    std::istringstream names(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    int count = 0;
    // Counts the names split by whitespace; the log must report the same number.
    for (std::string name; names >> name;) count++;
    EXPECT_NE(log.find(" OpenGL | Extensions (" + std::to_string(count) + ") : GL_"), std::string::npos);

    EXPECT_EQ(cRender::GetMRTCount(), GetInt(GL_MAX_DRAW_BUFFERS));
    EXPECT_STREQ(cRender::GetVendor()->Ptr(), reinterpret_cast<const char*>(glGetString(GL_VENDOR)));
    // Alignment 1 means rows have no padding: a 5-wide Rgb8 row is 15 bytes, not padded to 16.
    EXPECT_EQ(GetInt(GL_PACK_ALIGNMENT), 1);
    EXPECT_EQ(GetInt(GL_UNPACK_ALIGNMENT), 1);
    // Init leaves a vertex array object bound.
    GLuint vertexArray = GLuint(GetInt(GL_VERTEX_ARRAY_BINDING));
    EXPECT_NE(vertexArray, 0u);

    // Free deletes the vertex array and empties the extension records; after the next Init, state
    // ids start again at 0.
    cRender::Free();
    EXPECT_FALSE(glIsVertexArray(vertexArray));
    EXPECT_TRUE(glExt_Supported::Vendor.IsEmpty());
    EXPECT_TRUE(glExt_Supported::DrawBuffers.IsEmpty());
    ASSERT_TRUE(cRender::Init(0));  // ids and objects start again
    EXPECT_EQ(cRender::GetDepthStateID(true, true, cDepthFunc::Less), 0);
}

TEST(RenderGLMissingFeature, AMissingRequiredFeatureFailsTheStart) {
    // Runs in a fresh process because Mesa reads the override only once, when the process makes
    // its first context.
    ORVEX_IN_FRESH_PROCESS({
        // Mesa reads the override when the first context is made.
        setenv("MESA_EXTENSION_OVERRIDE", "-GL_ARB_vertex_array_object", 1);
        GLContext gl(16, 16);
        ORVEX_CHILD_CHECK(gl.IsCurrent());
        LogDialogAnswer answer("Exit");
        ORVEX_CHILD_CHECK(!cRender::Init(0));
        ORVEX_CHILD_CHECK(cRender::GetInstance() != nullptr);
        ORVEX_CHILD_CHECK(!cRender::Init(0));  // stays failed until Free
        std::string log = Log();
        ORVEX_CHILD_CHECK(log.find(" OpenGL | Unsupported features:\r\n OpenGL | Vertex Array Object\r\n") != std::string::npos);
        if (LogDialogAnswer::HasDisplay()) {
            // The dialog is only checked where a display can show one.
            ORVEX_CHILD_CHECK(answer.Count() == 1);
            ORVEX_CHILD_CHECK(answer.Last().Mode == cLog::Mode::Error);
            ORVEX_CHILD_CHECK(answer.Last().Text.find("Unsupported features:") != std::string::npos);
        }
        ORVEX_CHILD_CHECK(glExt_Supported::Vendor.IsEmpty());  // freed itself
        cRender::Free();
    });
}

TEST_F(RenderGL, ExtensionNamesAreWholeAndCaseSensitive) {
    // Names must match a whole, exactly-cased token in the extension list; prefixes, fragments and
    // other casing fail.
    EXPECT_TRUE(glExt_IsSupported("GL_ARB_vertex_buffer_object"));
    EXPECT_FALSE(glExt_IsSupported("ARB_vertex_buffer_object"));
    EXPECT_FALSE(glExt_IsSupported("gl_arb_vertex_buffer_object"));
    EXPECT_FALSE(glExt_IsSupported("GL_ARB_vertex_buffer"));
}

TEST_F(RenderGL, DepthStatesAreSharedAndMapToGL) {
    int a = cRender::GetDepthStateID(true, true, cDepthFunc::LessEqual);
    // The same settings give back the same id, and any change gives a new one.
    EXPECT_EQ(cRender::GetDepthStateID(true, true, cDepthFunc::LessEqual), a);
    EXPECT_NE(cRender::GetDepthStateID(true, false, cDepthFunc::LessEqual), a);

    // Indexed in cDepthFunc order, so funcs[f] is what cDepthFunc::Enum(f) must map to.
    const GLenum funcs[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    for (int f = 0; f < 8; f++) {
        // The test is on for even f and writes are on when f divides by 3; for example, f = 3
        // (LessEqual) gives the test off and writes on.
        cRender::SetDepthState(cRender::GetDepthStateID(f % 2 == 0, f % 3 == 0, cDepthFunc::Enum(f)));
        EXPECT_EQ(GetInt(GL_DEPTH_FUNC), int(funcs[f])) << f;
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), f % 2 == 0 ? GL_TRUE : GL_FALSE) << f;
        EXPECT_EQ(GetInt(GL_DEPTH_WRITEMASK), f % 3 == 0 ? 1 : 0) << f;
    }
    // -1 turns the depth test off, masks depth writes and sets the function to GL_NEVER.
    cRender::SetDepthState(-1);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_FALSE);
    EXPECT_EQ(GetInt(GL_DEPTH_WRITEMASK), 0);
    EXPECT_EQ(GetInt(GL_DEPTH_FUNC), int(GL_NEVER));

    // Ids outside the list leave GL alone.
    cRenderGL* device = static_cast<cRenderGL*>(cRender::GetInstance());
    device->SetDepthState(a);
    // One past the id just created, so it is the first id outside the list.
    int count = cRender::GetDepthStateID(false, false, cDepthFunc::Always) + 1;
    device->SetDepthState(-2);
    device->SetDepthState(count);
    // Both out-of-range calls left the LessEqual state from a in place.
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    EXPECT_EQ(GetInt(GL_DEPTH_FUNC), int(GL_LEQUAL));
}

TEST_F(RenderGL, BlendStatesMapToGL) {
    // Indexed in cBlendFactor order.
    const GLenum factors[] = {GL_ZERO,      GL_ONE,       GL_SRC_COLOR,           GL_ONE_MINUS_SRC_COLOR,
                              GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                              GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA_SATURATE};
    const GLenum modes[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
    for (int f = 0; f < 11; f++) {
        // The destination index runs modulo 10, so SrcAlphaSaturate (index 10) is only ever tested
        // as a source.
        cBlendFactor::Enum source = cBlendFactor::Enum(f), destination = cBlendFactor::Enum((f + 3) % 10);
        cBlendMode::Enum mode = cBlendMode::Enum(f % 5);
        // The low four bits of f are the write mask for red, green, blue and alpha; f = 5 enables
        // red and blue.
        cRender::SetBlendState(cRender::GetBlendStateID(source, destination, mode, unsigned(f)));
        EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE) << f;
        EXPECT_EQ(GetInt(GL_BLEND_SRC_RGB), int(factors[f])) << f;
        EXPECT_EQ(GetInt(GL_BLEND_DST_RGB), int(factors[(f + 3) % 10])) << f;
        EXPECT_EQ(GetInt(GL_BLEND_EQUATION_RGB), int(modes[f % 5])) << f;
        EXPECT_EQ(ColorMask(), (std::vector<bool>{(f & 1) != 0, (f & 2) != 0, (f & 4) != 0, (f & 8) != 0})) << f;
    }
}

TEST_F(RenderGL, BlendStateWithoutBlendingStillSetsTheMask) {
    int none = cRender::GetBlendStateID(cBlendFactor::SrcAlpha, cBlendFactor::One, cBlendMode::Add, 0);
    // One and Zero with Add leave the destination as written, and blending is turned off for it,
    // yet mask 15 still applies.
    int opaque = cRender::GetBlendStateID(cBlendFactor::One, cBlendFactor::Zero, cBlendMode::Add, 15);
    cRender::SetBlendState(none);
    EXPECT_EQ(ColorMask(), (std::vector<bool>{false, false, false, false}));
    cRender::SetDepthState(-1);  // other states leave the mask
    EXPECT_EQ(ColorMask(), (std::vector<bool>{false, false, false, false}));
    cRender::SetBlendState(opaque);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    EXPECT_EQ(ColorMask(), (std::vector<bool>{true, true, true, true}));
    cRender::SetBlendState(none);
    // -1 turns blending off and restores the full write mask.
    cRender::SetBlendState(-1);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    EXPECT_EQ(ColorMask(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(RenderGL, CullModeAndWireframe) {
    struct Case {
        cCullMode::Enum mode;
        GLboolean enabled;
        GLenum face;
    } cases[] = {{cCullMode::Back, GL_TRUE, GL_BACK}, {cCullMode::Front, GL_TRUE, GL_FRONT}, {cCullMode::None, GL_FALSE, 0}};
    for (const Case& c : cases) {
        cRender::SetCullMode(c.mode);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE), c.enabled) << c.mode;
        if (c.enabled) {
            EXPECT_EQ(GetInt(GL_CULL_FACE_MODE), int(c.face)) << c.mode;
        }
    }
    cRender::SetWireframe(true);
    // GL_POLYGON_MODE returns the front and back modes, and both are set.
    EXPECT_EQ(GetInts(GL_POLYGON_MODE, 2), (std::vector<int>{GL_LINE, GL_LINE}));
    cRender::SetWireframe(false);
    EXPECT_EQ(GetInts(GL_POLYGON_MODE, 2), (std::vector<int>{GL_FILL, GL_FILL}));
}

TEST_F(RenderGL, SamplerStatesAreSharedByValue) {
    int trilinear = cRender::GetSamplerStateID(cFilter::Trilinear, cAddressMode::Wrap, cAddressMode::Clamp,
                                               cAddressMode::Mirror);
    EXPECT_EQ(cRender::GetSamplerStateID(cFilter::Trilinear, cAddressMode::Wrap, cAddressMode::Clamp,
                                         cAddressMode::Mirror),
              trilinear);
    // Same GL filters, told apart by the anisotropic flag.
    int aniso = cRender::GetSamplerStateID(cFilter::TrilinearAniso, cAddressMode::Wrap, cAddressMode::Clamp,
                                           cAddressMode::Mirror);
    // Both ask for the same GL filters, yet the anisotropic flag alone gives a different id.
    EXPECT_NE(aniso, trilinear);
    EXPECT_NE(cRender::GetSamplerStateID(cFilter::Trilinear, cAddressMode::Clamp, cAddressMode::Clamp,
                                         cAddressMode::Mirror),
              trilinear);
}

TEST_F(RenderGL, ViewportAndScissorInPixels) {
    const cRect rect(10.7f, 20.2f, 110.2f, 220.9f);
    cRender::PixelsPerPoint = 2;
    cRender::GetInstance()->SetViewport(rect);
    // Left, top, width and height are each cut to whole points before scaling: 10.7 to 10 gives
    // 20, and 110.2 - 10.7 = 99.5 to 99 gives 198.
    EXPECT_EQ(GetInts(GL_VIEWPORT, 4), (std::vector<int>{20, 40, 198, 400}));
    cRender::SetClipRect(rect);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_TRUE);
    EXPECT_EQ(GetInts(GL_SCISSOR_BOX, 4), (std::vector<int>{20, 40, 198, 400}));

    cRenderGL_DrawingIntoFrameBuffer = true;  // render targets are never scaled
    cRender::GetInstance()->SetViewport(rect);
    // Unscaled, the same rectangle gives 10, 20, 99, 200.
    EXPECT_EQ(GetInts(GL_VIEWPORT, 4), (std::vector<int>{10, 20, 99, 200}));
    cRender::SetClipRect(cRect(1, 2, 3, 4));
    // Width and height are right minus left and bottom minus top: 3 - 1 = 2 and 4 - 2 = 2.
    EXPECT_EQ(GetInts(GL_SCISSOR_BOX, 4), (std::vector<int>{1, 2, 2, 2}));
    cRender::SetClipRect(cRect::Empty);
    // An empty rectangle turns the scissor test off.
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
}

TEST_F(RenderGL, ClearKeepsTheMasksAndTheClipRectangle) {
    cRender::GetInstance()->SetViewport(cRect(0, 0, 64, 64));
    // Clears colour to blue and depth to 0.25 over the whole 64x64 viewport.
    cRender::Clear(true, true, cColor(0, 0, 1, 1), 0.25f);
    EXPECT_EQ(Pixel(5, 5), 0x0000FFFFu);
    EXPECT_FLOAT_EQ(Depth(5, 5), 0.25f);

    // Colour only, inside a clip rectangle, with writes masked to red by a
    // blend state and depth writes off: the clear writes all channels inside
    // the rectangle and puts the masks back.
    cRender::SetBlendState(cRender::GetBlendStateID(cBlendFactor::One, cBlendFactor::Zero, cBlendMode::Add, 1));
    cRender::SetDepthState(-1);
    cRender::SetClipRect(cRect(10, 10, 20, 20));
    cRender::Clear(true, false, cColor(1, 1, 0, 1), 1.0f);
    EXPECT_EQ(Pixel(15, 15), 0xFFFF00FFu);
    EXPECT_EQ(Pixel(5, 5), 0x0000FFFFu);
    // Depth was not cleared, so it keeps 0.25.
    EXPECT_FLOAT_EQ(Depth(15, 15), 0.25f);
    EXPECT_EQ(ColorMask(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(GetInt(GL_DEPTH_WRITEMASK), 0);

    cRender::SetClipRect(cRect::Empty);
    // A depth-only clear writes 0.75 even though depth writes are masked, and the mask is set back
    // to 0 afterwards.
    cRender::Clear(false, true, cColor(), 0.75f);
    EXPECT_FLOAT_EQ(Depth(5, 5), 0.75f);
    EXPECT_EQ(Pixel(15, 15), 0xFFFF00FFu);
    EXPECT_EQ(GetInt(GL_DEPTH_WRITEMASK), 0);
}

TEST_F(RenderGL, BeginFrameFollowsTheGammaSetting) {
    cSettings::GetInstance()->GammaCorrection = true;
    // With gamma correction on, BeginFrame turns on GL_FRAMEBUFFER_SRGB.
    cRender::BeginFrame();
    cRender::EndFrame();
    EXPECT_EQ(glIsEnabled(GL_FRAMEBUFFER_SRGB), GL_TRUE);
    glDisable(GL_FRAMEBUFFER_SRGB);  // someone else's change is not undone: the setting did not move
    cRender::BeginFrame();
    cRender::EndFrame();
    EXPECT_EQ(glIsEnabled(GL_FRAMEBUFFER_SRGB), GL_FALSE);
    cSettings::GetInstance()->GammaCorrection = false;
    glEnable(GL_FRAMEBUFFER_SRGB);
    cRender::BeginFrame();
    cRender::EndFrame();
    // Switching the setting off turns sRGB off again, even though it was turned back on outside
    // the device.
    EXPECT_EQ(glIsEnabled(GL_FRAMEBUFFER_SRGB), GL_FALSE);
}
