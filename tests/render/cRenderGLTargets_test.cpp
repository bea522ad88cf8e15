// The OpenGL device's render targets on a real context (Mesa llvmpipe under
// Xvfb): creation and sizing, the format test, binding into the shared
// framebuffer object, and read-back of areas cleared through clip
// rectangles, compared with the bytes and half floats of the clear colours
// worked out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "image/cImage.h"
#include "render/cRenderGL.h"
#include "render/cRenderGLDevice.h"
#include "tests/support/GLContext.h"

using namespace orvex;
using orvex_test::GLContext;

namespace {

// A 64 x 64 window whose lower half (y < 32) is cleared to (1, 0.2, 0, 1)
// and upper half to (0, 0.4, 1, 0.2): in bytes (255, 51, 0, 255) and
// (0, 102, 255, 51), 51 and 102 being 0.2 and 0.4 exactly.
class RenderGLTargets : public testing::Test {
protected:
    // The context is built before SetUp runs, and SetUp checks that it is current before starting
    // the device.
    GLContext m_GL{64, 64};

    void SetUp() override {
        ASSERT_TRUE(m_GL.IsCurrent());
        ASSERT_TRUE(cRender::Init(0));
        // Clip rectangles here use GL window coordinates, with y = 0 at the bottom, so (0, 0, 64,
        // 32) is the lower half.
        cRender::SetClipRect(cRect(0, 0, 64, 32));
        cRender::Clear(true, false, cColor(1, 0.2f, 0, 1), 1);
        cRender::SetClipRect(cRect(0, 32, 64, 64));
        cRender::Clear(true, false, cColor(0, 0.4f, 1, 0.2f), 1);
        // An empty rectangle removes clipping so later clears cover the whole surface.
        cRender::SetClipRect(cRect::Empty);
    }
    void TearDown() override {
        cRender::Free();
        // Reset by hand because the attachment test leaves this global true, and a stale value
        // would carry into the next test.
        cRenderGL_DrawingIntoFrameBuffer = false;
    }

    static GLint Attached(GLenum attachment) {
        // Starts at -1 so a failed query can be told apart from 0, which means nothing is
        // attached.
        GLint name = -1;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                              &name);
        return name;
    }
    static int GetInt(GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    // Prepares and, when accepted, reads.
    static bool ReadBack(cRender::SaveRenderTargetArgs* args, cFormat::Enum format) {
        // PrepareReadBack checks the area against a 64 x 64 surface and fills in the byte count
        // and format. The pixels are read only when it accepts.
        if (!cRenderGL_PrepareReadBack(args, 64, 64, format)) return false;
        cRenderGL_ReadPixels(*args);
        return true;
    }
};

}  // namespace

TEST_F(RenderGLTargets, ReadBackRowsBottomFirstTightlyPacked) {
    std::vector<unsigned char> data(128, 0xEE);
    // The eight fields are the buffer, its size, x, y, width, height, format and the byte count
    // needed. 8 x 4 pixels at 4 bytes each need 128 bytes; 127 are offered.
    cRender::SaveRenderTargetArgs args = {data.data(), 127, 4, 30, 8, 4, cFormat::None, 0};
    EXPECT_FALSE(ReadBack(&args, cFormat::Rgba8));  // one byte short
    // A refusal still reports the size and format that were needed, and leaves the caller's buffer
    // untouched.
    EXPECT_EQ(args.Size, 128u);
    EXPECT_EQ(args.Format, cFormat::Rgba8);
    EXPECT_EQ(data[0], 0xEE);

    // An odd row length: pack alignment 1 even when the caller's GL code set 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    args.DataSize = 128;
    ASSERT_TRUE(ReadBack(&args, cFormat::Rgba8));
    const unsigned char lower[4] = {255, 51, 0, 255}, upper[4] = {0, 102, 255, 51};
    // Rows are at y 30 to 33, bottom first, so rows 0 and 1 lie in the lower half and rows 2 and 3
    // in the upper.
    for (int row = 0; row < 4; row++)
        for (int x = 0; x < 8; x++)
            EXPECT_EQ(0, memcmp(&data[(row * 8 + x) * 4], row < 2 ? lower : upper, 4)) << row << " " << x;

    std::vector<unsigned char> rgb(3 * 3 * 2, 0xEE);
    // 3 RGB pixels make 9-byte rows. With an alignment of 4 they would be padded to 12, which
    // would shift the second row. Row 0 is y 31, in the lower half, and row 1 is y 32, in the
    // upper half.
    args = {rgb.data(), rgb.size(), 61, 31, 3, 2, cFormat::None, 0};
    ASSERT_TRUE(ReadBack(&args, cFormat::Rgb8));
    const unsigned char expected[18] = {255, 51, 0, 255, 51, 0, 255, 51, 0, 0, 102, 255, 0, 102, 255, 0, 102, 255};
    EXPECT_EQ(0, memcmp(rgb.data(), expected, 18));
}

TEST_F(RenderGLTargets, HalfFloatFormatsReadBackHalfFloats) {
    uint16_t data[2 * 2 * 4];
    cRender::SaveRenderTargetArgs args = {data, sizeof data, 0, 31, 2, 2, cFormat::None, 0};
    ASSERT_TRUE(ReadBack(&args, cFormat::Rgba16f));
    // 2 x 2 pixels, 4 channels, 2 bytes each: 32 bytes.
    EXPECT_EQ(args.Size, 32u);
    // 1.0 is 0x3C00, 0.2 0x3266, 0.4 0x3666.
    const uint16_t lower[4] = {0x3C00, 0x3266, 0, 0x3C00}, upper[4] = {0, 0x3666, 0x3C00, 0x3266};
    for (int i = 0; i < 4; i++) {
        // Pixels 0 and 1 form row y 31, in the lower half, and pixels 2 and 3 form row y 32, in
        // the upper half.
        EXPECT_EQ(0, memcmp(&data[i * 4], i < 2 ? lower : upper, 8)) << i;
    }
}

TEST_F(RenderGLTargets, ReadBackRefusals) {
    unsigned char data[64 * 64 * 16];
    struct Case {
        const char* name;
        int x, y, width, height;
        cFormat::Enum format;
        uint64_t need;
    };
    // need is what Size holds after the refusal: 4 x 4 x 4 = 64 for a 4 x 4 area, 4 x 2 x 4 = 32
    // for the 4 x 2 one, and 0 for formats that cannot be read.
    const Case cases[] = {
        {"negative x", -1, 0, 4, 4, cFormat::Rgba8, 64},
        {"negative y", 0, -2, 4, 4, cFormat::Rgba8, 64},
        {"past the right edge", 61, 0, 4, 4, cFormat::Rgba8, 64},
        {"past the top", 0, 63, 4, 2, cFormat::Rgba8, 32},
        {"far past the edge", 0x7FFFFFF0, 0, 0x7FFFFFFF, 1, cFormat::Rgba8, 0x7FFFFFFFull * 4},
        {"depth format", 0, 0, 4, 4, cFormat::Depth24, 0},
        {"block format", 0, 0, 4, 4, cFormat::Dxt1, 0},
        {"no format", 0, 0, 4, 4, cFormat::None, 0},
    };
    for (const Case& c : cases) {
        cRender::SaveRenderTargetArgs args = {data, sizeof data, c.x, c.y, c.width, c.height, cFormat::None, 0};
        EXPECT_FALSE(cRenderGL_PrepareReadBack(&args, 64, 64, c.format)) << c.name;
        EXPECT_EQ(args.Size, c.need) << c.name;
    }
    cRender::SaveRenderTargetArgs args = {nullptr, sizeof data, 0, 0, 1, 1, cFormat::None, 0};
    // A null buffer is refused even when the size would suffice.
    EXPECT_FALSE(cRenderGL_PrepareReadBack(&args, 64, 64, cFormat::Rgba8));
    // No area given: the whole surface.
    args = {data, sizeof data, 0, 0, 0, 5, cFormat::None, 0};
    EXPECT_TRUE(cRenderGL_PrepareReadBack(&args, 64, 64, cFormat::Rgba32f));
    EXPECT_EQ(args.Width, 64);
    EXPECT_EQ(args.Height, 64);
    EXPECT_EQ(args.Size, 64u * 64u * 16u);
}

TEST_F(RenderGLTargets, FormatTestAnswersWhatCanBeRenderedTo) {
    struct Case {
        cFormat::Enum format;
        bool supported;
    };
    const Case cases[] = {
        {cFormat::Depth16, true},  {cFormat::Depth24, true}, {cFormat::Depth24Stencil8, true},
        {cFormat::Rgba8, true},    {cFormat::Rgba16f, true}, {cFormat::Rgba32f, true},
        {cFormat::Dxt1, false},    {cFormat::PvrRgb, false}, {cFormat::None, false},
        {cFormat::Enum(99), false}, {cFormat::Enum(-1), false},
    };
    cRender::Stub* device = cRender::GetInstance();
    for (const Case& c : cases) {
        // The test for each format leaves no framebuffer or texture bound and no GL error, even
        // for the out-of-range values 99 and -1.
        EXPECT_EQ(device->SupportsFormat(c.format), c.supported) << int(c.format);
        EXPECT_EQ(GetInt(GL_FRAMEBUFFER_BINDING), 0) << int(c.format);
        EXPECT_EQ(GetInt(GL_TEXTURE_BINDING_2D), 0) << int(c.format);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << int(c.format);
    }
}

TEST_F(RenderGLTargets, UnknownTargetsBindTheFramebufferObjectAndNullUnbinds) {
    cRender::Stub* device = cRender::GetInstance();
    const int unknown = 3;
    // Id 3 was never created, yet the shared framebuffer object is still bound, and
    // DrawingIntoFrameBuffer stays false.
    device->SetRenderTargets(&unknown, 1, -1, nullptr);
    EXPECT_NE(glExt_Supported::FBO, 0u);
    EXPECT_EQ(GetInt(GL_FRAMEBUFFER_BINDING), int(glExt_Supported::FBO));
    EXPECT_FALSE(cRenderGL_DrawingIntoFrameBuffer);
    device->SetRenderTargets(nullptr, 0, -1, nullptr);
    EXPECT_EQ(GetInt(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_FALSE(cRenderGL_DrawingIntoFrameBuffer);
    // Free deletes the framebuffer object and zeroes its name. Init runs again so that TearDown's
    // Free has a device to release.
    cRender::Free();
    EXPECT_EQ(glExt_Supported::FBO, 0u);  // deleted with the device
    ASSERT_TRUE(cRender::Init(0));
}

TEST_F(RenderGLTargets, SizesAreClampedToTheDeviceLimitAndZeroGetsNoStorage) {
    int saved = glExt_Supported::FrameBufferMaxSize;
    // Restored right after the call, so only this one target sees the lowered limit.
    glExt_Supported::FrameBufferMaxSize = 64;  // small, so that no large storage is made
    int id = cRender::AddRenderTarget(100000, 100000, cFormat::Rgba8, -1, false, 0);
    glExt_Supported::FrameBufferMaxSize = saved;
    ASSERT_GE(id, 0);
    // Both sides are clamped to the 64 limit, with one mip level, and the texture is flagged as a
    // render target.
    EXPECT_EQ(cRender::GetTextureWidth(id), 64);
    EXPECT_EQ(cRender::GetTextureHeight(id), 64);
    EXPECT_EQ(cRender::GetTextureMipMapCount(id), 1);
    EXPECT_TRUE(cRender::GetTextureRenderTargetUsage(id));
    // A 0 x 0 target still gets an id, with width 0.
    int empty = cRender::AddRenderTarget(0, 0, cFormat::Rgba8, -1, false, 0);
    EXPECT_EQ(cRender::GetTextureWidth(empty), 0);
    int cube = cRender::AddRenderTarget(8, 8, cFormat::Rgba8, -1, true, 0);
    EXPECT_EQ(cRender::GetTextureDepth(cube), 0);
    // Compressed formats are refused with -1.
    EXPECT_EQ(cRender::AddRenderTarget(8, 8, cFormat::Dxt1, -1, false, 0), -1);
    EXPECT_EQ(cRender::AddRenderTarget(8, 8, cFormat::PvrRgba, -1, false, 0), -1);
    cRender::Stub* device = cRender::GetInstance();
    // AddRenderDepth refuses a format without depth and an unknown target id. An accepted depth
    // buffer takes its target's 64 x 64 size.
    EXPECT_EQ(device->AddRenderDepth(id, cFormat::Rgba8), -1);
    EXPECT_EQ(device->AddRenderDepth(99, cFormat::Depth24), -1);
    int depth = device->AddRenderDepth(id, cFormat::Depth16);
    EXPECT_EQ(cRender::GetTextureWidth(depth), 64);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Two targets bound at once take each clear; read back one by one, each holds
// the colour inside the clip rectangle and the earlier clear outside it.
TEST_F(RenderGLTargets, TwoTargetsDrawnAtOnceAndReadBack) {
    int a = cRender::AddRenderTarget(8, 4, cFormat::Rgba8, -1, false, 0);
    int b = cRender::AddRenderTarget(8, 4, cFormat::Rgba16f, -1, false, 0);
    // Without a format argument the depth buffer comes with stencil, as the check on the stencil
    // attachment shows.
    int depth = cRender::AddRenderDepth(a);
    const int pair[2] = {a, b};
    cRender::PushRenderTarget(pair, 2, depth, nullptr, false);
    EXPECT_EQ(GetInt(GL_FRAMEBUFFER_BINDING), int(glExt_Supported::FBO));
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_NE(Attached(GL_COLOR_ATTACHMENT1), 0);
    EXPECT_NE(Attached(GL_STENCIL_ATTACHMENT), 0);  // Depth24Stencil8: depth and stencil
    // Clears both targets and depth to opaque black, then clears only the 4 x 2 corner at the
    // origin to orange.
    cRender::Clear(true, true, cColor(0, 0, 0, 1), 1);
    cRender::SetClipRect(cRect(0, 0, 4, 2));
    cRender::Clear(true, false, cColor(1, 0.2f, 0, 1), 1);
    cRender::PopRenderTarget();
    EXPECT_EQ(GetInt(GL_FRAMEBUFFER_BINDING), 0);

    unsigned char bytes[128];
    // An all-zero area reads the whole 8 x 4 target: 128 bytes of Rgba8, and 127 are offered
    // first.
    cRender::SaveRenderTargetArgs args = {bytes, 127, 0, 0, 0, 0, cFormat::None, 0};
    EXPECT_FALSE(cRender::SaveRenderTargetRaw(a, &args));  // one byte short
    EXPECT_EQ(args.Size, 128u);
    args.DataSize = 128;
    ASSERT_TRUE(cRender::SaveRenderTargetRaw(a, &args));
    const unsigned char inside[4] = {255, 51, 0, 255}, outside[4] = {0, 0, 0, 255};
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 8; x++)
            EXPECT_EQ(0, memcmp(&bytes[(y * 8 + x) * 4], x < 4 && y < 2 ? inside : outside, 4)) << x << " " << y;
    uint16_t halves[8 * 4 * 4];
    args = {halves, sizeof halves, 0, 0, 0, 0, cFormat::None, 0};
    ASSERT_TRUE(cRender::SaveRenderTargetRaw(b, &args));
    EXPECT_EQ(args.Format, cFormat::Rgba16f);
    const uint16_t first[4] = {0x3C00, 0x3266, 0, 0x3C00}, last[4] = {0, 0, 0, 0x3C00};
    EXPECT_EQ(0, memcmp(halves, first, 8));
    // Index 31 is x 7, y 3, outside the corner, so it holds black with alpha 1. Index 0 lies
    // inside the corner and holds orange.
    EXPECT_EQ(0, memcmp(&halves[31 * 4], last, 8));

    cImage image;
    // SaveRenderTarget fills an image with the same bytes as the raw read.
    ASSERT_TRUE(cRender::SaveRenderTarget(a, &image));
    EXPECT_EQ(0, memcmp(image.Pixels, bytes, 128));
    // Reading a depth buffer's id as a colour target is refused.
    EXPECT_FALSE(cRender::SaveRenderTargetRaw(depth, &args));  // a depth buffer is no target
}

TEST_F(RenderGLTargets, AttachmentsDepthAndCubeFaces) {
    cRender::Stub* device = cRender::GetInstance();
    int t[3];
    for (int& id : t) id = cRender::AddRenderTarget(8, 8, cFormat::Rgba8, -1, false, 0);
    int depthOnly = device->AddRenderDepth(t[0], cFormat::Depth24);
    // With real targets and a depth buffer, DrawingIntoFrameBuffer becomes true, unlike with the
    // unknown id earlier.
    device->SetRenderTargets(t, 3, depthOnly, nullptr);
    EXPECT_TRUE(cRenderGL_DrawingIntoFrameBuffer);
    EXPECT_NE(Attached(GL_COLOR_ATTACHMENT2), 0);
    EXPECT_NE(Attached(GL_DEPTH_ATTACHMENT), 0);
    EXPECT_EQ(Attached(GL_STENCIL_ATTACHMENT), 0);  // Depth24: depth only
    // A shorter list detaches the third colour target, and -1 detaches depth; draw buffer 1 still
    // points at attachment 1.
    device->SetRenderTargets(t, 2, -1, nullptr);  // fewer targets: the rest emptied
    EXPECT_EQ(Attached(GL_COLOR_ATTACHMENT2), 0);
    EXPECT_EQ(Attached(GL_DEPTH_ATTACHMENT), 0);
    EXPECT_EQ(GetInt(GL_DRAW_BUFFER1), GL_COLOR_ATTACHMENT1);
    device->SetRenderTargets(nullptr, 0, -1, nullptr);

    int cube = cRender::AddRenderTarget(8, 8, cFormat::Rgba8, -1, true, 0);
    const int faces[2] = {0, 4};
    const int withCube[2] = {t[0], cube};
    // faces gives one cube face per listed target, in the same order. The plain target's 0 is
    // paired with t[0], and face 4 is used for the cube.
    device->SetRenderTargets(withCube, 2, -1, faces);
    EXPECT_NE(Attached(GL_COLOR_ATTACHMENT1), 0);
    GLint face = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1,
                                          GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE, &face);
    // GL numbers the faces +X, -X, +Y, -Y, +Z, -Z, so index 4 is +Z.
    EXPECT_EQ(face, GL_TEXTURE_CUBE_MAP_POSITIVE_Z);  // face 4
    device->SetRenderTargets(nullptr, 0, -1, nullptr);
    // Without faces, or with a face outside 0-5, the cube and what follows stay unattached.
    const int past[2] = {0, 6}, negative[2] = {0, -1};
    for (const int* badFaces : {static_cast<const int*>(nullptr), past, negative}) {
        const int cubeFirst[2] = {t[0], cube};
        // The plain target before the cube stays attached, while the cube does not.
        device->SetRenderTargets(cubeFirst, 2, -1, badFaces);
        EXPECT_NE(Attached(GL_COLOR_ATTACHMENT0), 0);
        EXPECT_EQ(Attached(GL_COLOR_ATTACHMENT1), 0);
        device->SetRenderTargets(nullptr, 0, -1, nullptr);
    }
    unsigned char bytes[256];
    cRender::SaveRenderTargetArgs args = {bytes, sizeof bytes, 0, 0, 0, 0, cFormat::None, 0};
    // Reading the cube back fails. The failure leaves the default framebuffer bound and raises no
    // GL error.
    EXPECT_FALSE(cRender::SaveRenderTargetRaw(cube, &args));  // attached as 2D: incomplete
    EXPECT_EQ(GetInt(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
