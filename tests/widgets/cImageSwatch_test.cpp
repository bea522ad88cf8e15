/*
 * Tests how an image swatch sizes itself from its texture's shape, using real GL textures built
 * from PNG files that an external `convert` run writes into the test data folder. Each case loads
 * a texture, adds a swatch bound to its id and runs a frame. It then checks the swatch's bounds,
 * its caption box and the one theme draw it makes. A final swatch with id -1 falls back to the
 * theme's square size.
 */
#include "widgets/cImageSwatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/cRender.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/GLContext.h"
#include "tests/support/TestDataFolder.h"
#include "tests/widgets/ControlFixture.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

/*
================================================================================
ImageSwatchTest

Real textures on the test's GL context, loaded from PNG files that
ImageMagick makes.
================================================================================
*/
class ImageSwatchTest : public orvex_test::ControlTest {
protected:
    std::unique_ptr<orvex_test::GLContext> gl;

    // Order matters: the GL context must be current before cRender::Init, and the renderer must be
    // up before the control fixture's own setup runs.
    void SetUp() override {
        gl = std::make_unique<orvex_test::GLContext>(64, 64);
        ASSERT_TRUE(gl->IsCurrent());
        ASSERT_TRUE(cRender::Init(0));
        ControlTest::SetUp();
        theme.ImageSwatchFontID = font;
    }
    void TearDown() override {
        ControlTest::TearDown();
        // The control fixture tears down first, so its widgets are gone before the renderer is
        // freed; the renderer is freed only if a context was made and is still current.
        if (gl && gl->IsCurrent()) cRender::Free();
    }
    // A texture of a PNG ImageMagick makes: "PNG32" with alpha, "PNG24" without.
    static int Texture(const char* name, int w, int h, const char* type) {
        std::string file = orvex_test::TestDataFolder() + "/" + name;
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function returning
        // int; a failed tool run surfaces as a negative id that the caller asserts on.
        orvex_test::ToolResult r = orvex_test::RunTool({"convert", "-size", size, "xc:rgba(200,100,50,0.5)", std::string(type) + ":" + file});
        EXPECT_EQ(r.Status, 0) << r.Err;
        return cRender::AddTexture(name, -1);
    }
};

TEST_F(ImageSwatchTest, SizedToTheTexturesAspect) {
    struct Case {
        const char* name;
        int w, h;
        const char* type;
        float sw, sh;
    } const cases[] = {
        // 135 x 135 with alpha: d = max(21, 64 / 256 * 135 = 33.75) -> 34
        {"wide.png", 256, 64, "PNG32", 135, 34},
        // 165 x 165 without: d = 256 / 64 * 165 = 660 > 165 -> w = 165 * 165 / 660 = 41.25
        {"tall.png", 64, 256, "PNG24", 41, 165},
        // d = max(21, 2 / 64 * 165 = 5.2) = 21: no thinner than an edit
        {"thin.png", 64, 2, "PNG24", 165, 21},
    };
    for (const Case& c : cases) {
        int id = Texture(c.name, c.w, c.h, c.type);
        ASSERT_GE(id, 0) << c.name;
        cImageSwatch* s = Add(new cImageSwatch(form, &id, "Map", 20, -20, 0, true, true));
        Frame();
        // The swatch hangs down from its top edge at 460 (y up). Its width and height come from
        // the case: for example, 256 by 64 gives 135 by 34.
        EXPECT_EQ(s->Bounds, cRect(20, 460 - c.sh, 20 + c.sw, 460)) << c.name;
        auto draws = DrawsOf(cTheme::Parts::ImageSwatch);
        ASSERT_EQ(draws.size(), 1u) << c.name;
        EXPECT_EQ(draws[0].TextureID, id) << c.name;
        EXPECT_EQ(draws[0].Text, "Map") << c.name;
        // The caption sits left of x 20, three cells for "Map" plus 12, and is as tall as the
        // swatch.
        EXPECT_EQ(s->CaptionRect, cRect(20 - 12 - 3 * orvex_test::kCell, 460 - c.sh, 20, 460)) << c.name;
        // Freeing each swatch keeps DrawsOf at exactly one draw in the next case.
        cWidgets::FreeWidget(s, true);
    }
    int none = -1;
    cImageSwatch* s = Add(new cImageSwatch(form, &none, nullptr, 20, -20, 0, true, true));
    Frame();
    // Without a texture the swatch is 185 - 20 = 165 wide and 460 - 295 = 165 high.
    EXPECT_EQ(s->Bounds, cRect(20, 295, 185, 460)) << "no texture: the theme's size";
}

}  // namespace
