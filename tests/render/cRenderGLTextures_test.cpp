// Textures and samplers of the OpenGL device on a real context: what GL holds
// is read back with glGetTexLevelParameter, glGetTexParameter and
// glGetTexImage, and a textured quad is drawn and its pixels compared.
#include <cstring>
#include <string>
#include <vector>

#include "image/cImage.h"
#include "io/cIO.h"
#include "platform/cLinuxMain.h"
#include "render/cRenderGL.h"
#include "tests/render/GLDevice.h"
#include "tests/support/LogDialog.h"

// After the engine's headers: X's headers define plain words as macros.
#include <gtk/gtk.h>

using namespace orvex;
using orvex_test::GLDevice;
using orvex_test::LogDialogAnswer;

namespace {

class Textures : public GLDevice {
protected:
    void TearDown() override {
        // Turns the power-of-two expansion back on, because
        // SidesThatAreNoPowerOfTwoAreExpandedWhileTheSwitchIsOn switches it off and the next test
        // expects it on from the start.
        cRender::SetExpandTexturesToPowerOfTwo(true);
        GLDevice::TearDown();
    }

    // An image whose pixel i holds bytes i*4 .. i*4+3 (mod 256).
    static cImage Counting(cFormat::Enum format, int width, int height, int depth = 1, int levels = 1) {
        cImage image(format, width, height, depth, levels);
        // The fill covers the byte count GetMipMappedSize reports for all of the image's levels,
        // and each byte is its index cut to a byte, so byte 256 holds 0 again.
        int64_t size = image.GetMipMappedSize(0, image.MipMapCount);
        for (int64_t i = 0; i < size; i++) image.Pixels[i] = (unsigned char)i;
        return image;
    }
    static int Bound(GLenum binding) { return GetInt(binding); }
    static int LevelParameter(GLenum target, GLenum name) {
        // GL leaves the output untouched when the query fails, so -1 marks a failed query instead
        // of looking like a real size.
        GLint value = -1;
        // Only level 0 is read, from whatever texture is bound to the given target or cube face.
        glGetTexLevelParameteriv(target, 0, name, &value);
        return value;
    }
    static int Parameter(GLenum name) {
        GLint value = -1;
        // Reads from the texture now bound to GL_TEXTURE_2D, which is the one SetTexture or
        // AddTexture last bound there.
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }
    static std::vector<unsigned char> TexelsRgba(int width, int height) {
        // Four bytes per texel, because the read-back below always asks for RGBA bytes, whatever
        // format the texture holds.
        std::vector<unsigned char> texels(size_t(width * height * 4));
        // Rows come back without padding because Init sets GL_PACK_ALIGNMENT to 1, as
        // InitReportsTheDeviceAndPreparesIt checks.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        return texels;
    }
    // A shader with one sampler, s_Tex, made current; its sampler id.
    int TexturedShader() {
        // The vertex stage passes TexCoord through unchanged, so texture coordinate (0,0) lands at
        // clip position (-1,-1), the lower-left corner.
        WriteShader("Textured", "// Vertex shader\nin vec3 Pos;\nin vec2 TexCoord;\nout vec2 v_Tex;\n"
                                "void main() { gl_Position = vec4(Pos, 1.0); v_Tex = TexCoord; }\n"
                                "// Fragment shader\nuniform sampler2D s_Tex;\nin vec2 v_Tex;\n"
                                "void main() { gl_FragColor = texture2D(s_Tex, v_Tex); }\n");
        // The PositionTextured vertex format supplies the Pos and TexCoord inputs the source
        // declares.
        int shader = cRender::GetShaderID("Textured", cVertex::PositionTextured::FormatID, nullptr);
        cRender::SetShader(shader);
        // This id is the first argument to SetTexture; with s_Tex as the only sampler, the first
        // test expects it to be 0.
        return cRender::GetSamplerID(shader, "s_Tex", nullptr);
    }
    static int Nearest() {
        // Nearest filtering clamped on every axis, so each texel fills a whole quarter of the quad
        // with no blending or wrapped edge.
        return cRender::GetSamplerStateID(cFilter::Nearest, cAddressMode::Clamp, cAddressMode::Clamp,
                                          cAddressMode::Clamp);
    }
};

}  // namespace

TEST_F(Textures, ATexturedQuadShowsThePixelsBottomRowFirst) {
    // 2x2 Rgba8, stored bottom-up: red, green on the lower row, blue, white above.
    const unsigned char pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // The image is built from a copy of the array's 16 bytes (2x2 texels, 4 bytes each).
    cImage image(cImage::ECopyCtor(), pixels, cFormat::Rgba8, 2, 2, 1, 1);
    int sampler = TexturedShader();
    ASSERT_EQ(sampler, 0);
    int texture = cRender::AddTexture(image, Nearest());
    ASSERT_EQ(texture, 0);
    // The texture got Nearest from AddTexture, so it is drawn even though this call passes -1 as
    // the state.
    cRender::SetTexture(sampler, texture, -1);
    // Two triangles cover the whole clip square, with texture coordinate (0,0) at the bottom-left
    // and (1,1) at the top-right.
    const cVertex::PositionTextured quad[6] = {
        {cVec3(-1, -1, 0), cVec2(0, 0)}, {cVec3(1, -1, 0), cVec2(1, 0)}, {cVec3(1, 1, 0), cVec2(1, 1)},
        {cVec3(-1, -1, 0), cVec2(0, 0)}, {cVec3(1, 1, 0), cVec2(1, 1)},  {cVec3(-1, 1, 0), cVec2(0, 1)}};
    cRender::DrawArrays(cTopology::Triangles, quad, 6);
    // Pixel packs the colour as 0xRRGGBBAA from glReadPixels, whose origin is the bottom-left;
    // (5,5) lies in the lower-left quarter, so it shows the first stored texel, red.
    EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(Pixel(60, 5), 0x00FF00FFu);
    EXPECT_EQ(Pixel(5, 60), 0x0000FFFFu);
    EXPECT_EQ(Pixel(60, 60), 0xFFFFFFFFu);
}

TEST_F(Textures, SidesThatAreNoPowerOfTwoAreExpandedWhileTheSwitchIsOn) {
    // Neither side is a power of two, so each is raised to the next one: 100 becomes 128 and 60
    // becomes 64.
    cImage image = Counting(cFormat::Rgb8, 100, 60);
    int expanded = cRender::AddTexture(image, -1);
    // AddTexture leaves the new texture bound, and that is what LevelParameter reads.
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, GL_TEXTURE_WIDTH), 128);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, GL_TEXTURE_HEIGHT), 64);
    EXPECT_EQ(cRender::GetTextureWidth(expanded), 128);
    EXPECT_EQ(cRender::GetTextureHeight(expanded), 64);
    // The expansion works on a copy, so the same 100-wide image can be uploaded again below.
    EXPECT_EQ(image.Width, 100);  // the caller's image is untouched

    cRender::SetExpandTexturesToPowerOfTwo(false);
    int kept = cRender::AddTexture(image, -1);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, GL_TEXTURE_WIDTH), 100);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, GL_TEXTURE_HEIGHT), 60);
    EXPECT_EQ(cRender::GetTextureWidth(kept), 100);
    // Format and depth come back as given, with nothing widened to RGBA.
    EXPECT_EQ(cRender::GetTextureFormat(kept), cFormat::Rgb8);
    EXPECT_EQ(cRender::GetTextureDepth(kept), 1);
}

TEST_F(Textures, ShapesPickTheTarget) {
    struct Case {
        int Width, Height, Depth;
        // The shape picks the target: a height and depth of 1 gives 1D, a depth of 0 gives a cube
        // map, a depth above 1 gives 3D, and anything else gives 2D.
        GLenum Binding;
    } cases[] = {{64, 1, 1, GL_TEXTURE_BINDING_1D},
                 {64, 64, 0, GL_TEXTURE_BINDING_CUBE_MAP},
                 {8, 8, 4, GL_TEXTURE_BINDING_3D},
                 {4, 2, 1, GL_TEXTURE_BINDING_2D}};
    for (const Case& c : cases) {
        // Failure messages are tagged with the binding enum of the case that failed.
        SCOPED_TRACE(c.Binding);
        cImage image = Counting(cFormat::Rgba8, c.Width, c.Height, c.Depth);
        int id = cRender::AddTexture(image, -1);
        ASSERT_GE(id, 0);
        // A nonzero binding on that target shows that AddTexture created the texture there and
        // left it bound.
        EXPECT_NE(Bound(c.Binding), 0);
        // The depth is reported as given, including 0 for the cube map.
        EXPECT_EQ(cRender::GetTextureDepth(id), c.Depth);
    }
    // A cube map's faces follow one another: face 2 (+Y) starts two sixths in.
    glBindTexture(GL_TEXTURE_CUBE_MAP, GLuint(Bound(GL_TEXTURE_BINDING_CUBE_MAP)));
    cImage cube = Counting(cFormat::Rgba8, 64, 64, 0);
    std::vector<unsigned char> face(64 * 64 * 4);
    // The cube binding is cleared so that what is bound after the next AddTexture is the new cube.
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    int id = cRender::AddTexture(cube, -1);
    ASSERT_GE(id, 0);
    // The +Y face is read from the cube map AddTexture has just bound.
    glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_Y, 0, GL_RGBA, GL_UNSIGNED_BYTE, face.data());
    // Face 2 starts 2 x 64 x 64 x 4 = 32768 bytes into the pixels.
    EXPECT_EQ(memcmp(face.data(), cube.Pixels + 2 * face.size(), face.size()), 0);
}

TEST_F(Textures, Dxt5IsUnpackedOnlyWhereTheDeviceLacksIt) {
    // Skips the test where the driver lacks DXT5, since nothing can be compared.
    if (!glExt_Supported::TextureCompressionDXT5) GTEST_SKIP() << "no DXT5 on this device";
    cImage flat = Counting(cFormat::Rgba8, 16, 16);
    // Compress turns the Rgba8 pixels into Dxt5, as the next line asserts.
    ASSERT_TRUE(flat.Compress());
    ASSERT_EQ(flat.Format, cFormat::Dxt5);
    // A depth of 0 makes this a cube map, compressed the same way, so the 2D and cube paths can be
    // compared once support is turned off.
    cImage cube = Counting(cFormat::Rgba8, 16, 16, 0);
    ASSERT_TRUE(cube.Compress());

    int compressed = cRender::AddTexture(flat, -1);
    EXPECT_EQ(cRender::GetTextureFormat(compressed), cFormat::Dxt5);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, GL_TEXTURE_INTERNAL_FORMAT), GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);

    // Clearing the flag makes the device act as if DXT5 were missing. It is set again before the
    // checks, so later tests see the real value.
    glExt_Supported::TextureCompressionDXT5 = false;  // a device without it
    int unpacked = cRender::AddTexture(flat, -1);
    int cubeId = cRender::AddTexture(cube, -1);
    glExt_Supported::TextureCompressionDXT5 = true;
    // Without DXT5 the flat texture is unpacked to Rgba8, but the cube map keeps Dxt5 and GL
    // stores its faces compressed.
    EXPECT_EQ(cRender::GetTextureFormat(unpacked), cFormat::Rgba8);
    EXPECT_EQ(cRender::GetTextureFormat(cubeId), cFormat::Dxt5);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_COMPRESSED), GL_TRUE);
    glBindTexture(GL_TEXTURE_2D, 0);
    cRender::SetTexture(0, unpacked, -1);  // no shader: binds nothing
    EXPECT_EQ(Bound(GL_TEXTURE_BINDING_2D), 0);
}

TEST_F(Textures, FreedIdsAreReusedAndAnswerNeutrally) {
    cImage image = Counting(cFormat::Rgba8, 4, 4);
    // On a newly started device, ids are handed out in order from 0.
    for (int i = 0; i < 6; i++) ASSERT_EQ(cRender::AddTexture(image, -1), i);
    cRender::FreeTexture(3);
    cRender::FreeTexture(5);
    // Freeing an id that is already free is accepted.
    cRender::FreeTexture(5);
    // A freed id gives neutral answers: -1 sizes, format None, one mip level, no file path and no
    // render-target use.
    EXPECT_EQ(cRender::GetTextureWidth(5), -1);
    EXPECT_EQ(cRender::GetTextureHeight(3), -1);
    EXPECT_EQ(cRender::GetTextureDepth(3), -1);
    EXPECT_EQ(cRender::GetTextureFormat(3), cFormat::None);
    EXPECT_EQ(cRender::GetTextureMipMapCount(3), 1);
    EXPECT_EQ(cRender::GetTextureFilePn(3), nullptr);
    EXPECT_FALSE(cRender::GetTextureRenderTargetUsage(3));
    // Freed ids come back newest first (5, then 3); after that, new ids continue at 6.
    EXPECT_EQ(cRender::AddTexture(image, -1), 5);
    EXPECT_EQ(cRender::AddTexture(image, -1), 3);
    EXPECT_EQ(cRender::AddTexture(image, -1), 6);
    EXPECT_TRUE(cRender::SupportsNonPowerOfTwo());
    EXPECT_FALSE(cRender::ScreenShot(&image));  // a test context has no window
    // A screenshot that fails leaves the image as it was.
    EXPECT_EQ(image.Width, 4);
}

TEST_F(Textures, SamplerStatesApplyOnBindingOncePerChange) {
    int sampler = TexturedShader();
    int trilinear = cRender::GetSamplerStateID(cFilter::Trilinear, cAddressMode::Wrap, cAddressMode::Mirror,
                                               cAddressMode::Clamp);
    cImage one = Counting(cFormat::Rgba8, 8, 8);
    // A 4x4 image with three mip levels, so mipmapped filters can apply.
    cImage three = Counting(cFormat::Rgba8, 4, 4, 1, 3);
    int plain = cRender::AddTexture(one, -1);
    int mipped = cRender::AddTexture(three, -1);
    // Unbinding first shows whether the next SetTexture binds anything at all.
    glBindTexture(GL_TEXTURE_2D, 0);

    // Without a sampler state nothing is bound.
    cRender::SetTexture(sampler, plain, -1);
    EXPECT_EQ(Bound(GL_TEXTURE_BINDING_2D), 0);

    // One level: linear filters whatever the state asks.
    cRender::SetTexture(sampler, plain, trilinear);
    EXPECT_NE(Bound(GL_TEXTURE_BINDING_2D), 0);
    // A texture with one level gets plain linear filters, since a mipmapped min filter on a single
    // level would leave it incomplete in GL.
    EXPECT_EQ(Parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(Parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    // The address modes map as Wrap to GL_REPEAT and Mirror to GL_MIRRORED_REPEAT.
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_T), GL_MIRRORED_REPEAT);

    // The same state again is not applied again.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    cRender::SetTexture(sampler, plain, trilinear);
    // The texture already holds this state, so the device skips the glTexParameter calls and the
    // manual GL_NEAREST stays.
    EXPECT_EQ(Parameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);

    // The three-level texture gets the full trilinear min filter.
    cRender::SetTexture(sampler, mipped, trilinear);
    EXPECT_EQ(Parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    // A different state is applied: nearest filtering and Clamp as GL_CLAMP_TO_EDGE.
    cRender::SetTexture(sampler, mipped, Nearest());
    EXPECT_EQ(Parameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);

    // Out-of-range states and samplers change nothing.
    cRender::SetSamplerState(mipped, 99);
    cRender::SetTexture(sampler + 1, plain, -1);
    EXPECT_EQ(Parameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
}

TEST_F(Textures, UpdatesWriteRectanglesThatFit) {
    cImage base(cFormat::Rgba8, 4, 4, 1, 1);
    // 4 x 4 texels x 4 bytes = 64 bytes, all zero.
    memset(base.Pixels, 0, 64);
    int id = cRender::AddTexture(base, -1);
    cImage patch(cFormat::Rgba8, 2, 2, 1, 1);
    memset(patch.Pixels, 200, 16);
    cImage rgb(cFormat::Rgb8, 4, 4, 1, 1);
    // 4 x 4 x 3 = 48 bytes; the Rgb8 format differs from the Rgba8 texture, so this image is
    // refused.
    memset(rgb.Pixels, 99, 48);
    cList<cImage*> images;
    cList<cRect> rects;
    // One good rectangle among refused ones: another format, outside, negative, larger than its image.
    images.Add(&rgb);
    rects.Add(cRect(0, 0, 2, 2));
    images.Add(&patch);
    rects.Add(cRect(3, 3, 5, 5));
    images.Add(&patch);
    rects.Add(cRect(2, 2, 1, 1));
    images.Add(&patch);
    rects.Add(cRect(0, 0, 3, 3));
    images.Add(&patch);
    rects.Add(cRect(1.9f, 0.2f, 3.9f, 2.2f));  // truncated to x 1, y 0, 2 x 2
    cRender::UpdateTexture(id, images, rects);
    std::vector<unsigned char> texels = TexelsRgba(4, 4);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) {
            // Only the truncated rectangle, texels x 1..2 on rows 0..1, takes the patch value.
            bool inside = x >= 1 && x <= 2 && y <= 1;
            // Only the red byte of each texel is checked.
            EXPECT_EQ(texels[size_t((y * 4 + x) * 4)], inside ? 200 : 0) << x << "," << y;
        }

    // The one-image form copies each rectangle from the same place of the image.
    cImage source = Counting(cFormat::Rgba8, 4, 4);
    cList<cRect> corner;
    corner.Add(cRect(2, 2, 4, 4));
    cRender::UpdateTexture(id, source, corner);
    texels = TexelsRgba(4, 4);
    // Texel (2,2) starts at byte (2*4+2)*4 = 40, which is the same offset in the source.
    EXPECT_EQ(texels[(2 * 4 + 2) * 4], source.Pixels[(2 * 4 + 2) * 4]);
    // Byte 63 is the alpha of texel (3,3), the last byte of both buffers.
    EXPECT_EQ(texels[(3 * 4 + 3) * 4 + 3], source.Pixels[(3 * 4 + 3) * 4 + 3]);
    // Texel (1,1) lies outside the corner, so it still holds 200 from the first update.
    EXPECT_EQ(texels[(1 * 4 + 1) * 4], 200);

    // A rectangle reaching past the image is cut to it, and the cut image no
    // longer covers the rectangle: skipped.
    cImage full(cFormat::Rgba8, 4, 4, 1, 1);
    memset(full.Pixels, 77, 64);
    cList<cRect> past;
    past.Add(cRect(3, 0, 5, 2));
    // Cut to the 4-wide image, the rectangle from x 3 to 5 is only 1 texel wide, less than its
    // width of 2, so nothing is written.
    cRender::UpdateTexture(id, full, past);
    // Byte 12 is the red of texel (3,0), which no earlier update touched.
    EXPECT_EQ(TexelsRgba(4, 4)[3 * 4], 0);
}

TEST_F(Textures, FileTexturesAreSharedUnloadedAndReloaded) {
    std::string folder = orvex_test::TestDataFolder();
    cImage image = Counting(cFormat::Rgba8, 8, 4);
    ASSERT_TRUE(cIO::SaveImage((folder + "/Tex.png").c_str(), image));
    // The bare name is resolved under the test data folder; the stored path is shown two lines
    // down.
    int id = cRender::GetTextureID("Tex.png", -1);
    ASSERT_GE(id, 0);
    // Lookup by name ignores case and returns the existing record.
    EXPECT_EQ(cRender::GetTextureID("TEX.PNG", -1), id);
    EXPECT_EQ(std::string(cRender::GetTextureFilePn(id)->Ptr()), folder + "/Tex.png");
    // AddTexture by name always creates a new record, even for a file that is already loaded.
    EXPECT_NE(cRender::AddTexture("Tex.png", -1), id);
    int memory = cRender::AddTexture(image, -1);
    // A texture made from memory has no file, so it cannot be reloaded.
    EXPECT_FALSE(cRender::ReloadTexture(memory));

    // Unloaded, the record stays and the first binding loads the file again.
    cRender::UnloadTextures();
    EXPECT_EQ(cRender::GetTextureWidth(id), 8);
    // The count is 2: the two records backed by Tex.png.
    EXPECT_NE(std::string(cLog::s_LogForDialog.Ptr()).find("Unloaded 2 Textures."), std::string::npos);
    cImage wider = Counting(cFormat::Rgba8, 16, 4);
    // The file grows to 16 wide before the next bind, so the width shows the load happened at
    // binding time.
    ASSERT_TRUE(cIO::SaveImage((folder + "/Tex.png").c_str(), wider));
    int sampler = TexturedShader();
    cRender::SetTexture(sampler, id, Nearest());
    EXPECT_NE(Bound(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, GL_TEXTURE_WIDTH), 16);
    EXPECT_EQ(cRender::GetTextureWidth(id), 16);

    ASSERT_TRUE(cIO::SaveImage((folder + "/Tex.png").c_str(), image));
    // Reloading by full path updates the record back to the 8-wide file.
    cRender::ReloadTexture((folder + "/Tex.png").c_str());
    EXPECT_EQ(cRender::GetTextureWidth(id), 8);
    cRender::ReloadTextures();
    // Both records backed by the file are reloaded.
    EXPECT_NE(std::string(cLog::s_LogForDialog.Ptr()).find("Reloaded 2 textures."), std::string::npos);

    LogDialogAnswer answer;
    EXPECT_EQ(cRender::GetTextureID("Missing.png", -1), -1);
    // The missing file shows exactly one dialog, which LogDialogAnswer counts.
    EXPECT_EQ(answer.Count(), 1);  // the file layer says it cannot load the file
}

TEST_F(Textures, AScreenShotHoldsTheClientAreaBottomRowFirst) {
    // The client size comes from the platform's drawing area: a widget that
    // is never shown, given the pbuffer's size.
    GtkWidget* area = gtk_drawing_area_new();
    // Takes ownership of the floating reference, so the unref below destroys the widget.
    g_object_ref_sink(area);
    // The allocation is set by hand because the widget is never shown.
    area->allocation.width = 64;
    area->allocation.height = 64;
    cLinuxMain_DrawingArea = area;
    // ClearTo takes the colour packed as 0xRRGGBBAA.
    ClearTo(0x102030FF);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 64, 1);  // the bottom row
    ClearTo(0xC0B0A0FF);
    glDisable(GL_SCISSOR_TEST);
    cImage shot;
    bool taken = cRender::ScreenShot(&shot);
    // The global is cleared before the asserts, so a failing check cannot leave a pointer to the
    // freed widget for later tests.
    cLinuxMain_DrawingArea = nullptr;
    g_object_unref(area);
    ASSERT_TRUE(taken);
    EXPECT_EQ(shot.Format, cFormat::Rgb8);
    EXPECT_EQ(shot.Width, 64);
    EXPECT_EQ(shot.Height, 64);
    const unsigned char bottom[3] = {0xC0, 0xB0, 0xA0}, above[3] = {0x10, 0x20, 0x30};
    // Byte 63 * 3 is the last pixel of row 0, so the first stored row is the bottom one.
    EXPECT_EQ(memcmp(shot.Pixels + 63 * 3, bottom, 3), 0);
    // Byte 64 * 3 is the first pixel of row 1, which lies above the scissored row.
    EXPECT_EQ(memcmp(shot.Pixels + 64 * 3, above, 3), 0);
}
