// The scaled theme on a real context (llvmpipe under Xvfb): draw arguments
// straight into Draw, pixels read back. The committed UI shaders are used
// with their screen transform swapped for one that maps window pixels onto
// the 64 x 64 target (world matrix kept); the theme's fonts are the
// program's own. Expected colours come from the named colours' bytes and the
// alpha blend worked by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "render/cRender.h"
#include "render/cRenderUI.h"
#include "tests/render/GLDevice.h"
#include "tests/support/TempFiles.h"
#include "widgets/cTheme_Fragile.h"

using namespace orvex;
using namespace orvex_test;

namespace {

std::string Committed(const std::string& path) {
    std::ifstream in(std::string(ORVEX_REPO_DIR) + "/Data.Penmark/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FragileGL : public GLDevice {
protected:
    cTheme_Fragile* m_Theme = nullptr;

    void SetUp() override {
        const std::string line = "gl_Position = vec4(Pos, 1.0) * g_WorldMatrix * g_ScreenMatrixInverse;";
        const std::string mapped =
            "vec4 q = vec4(Pos, 1.0) * g_WorldMatrix; gl_Position = vec4(q.xy / 32.0 - 1.0, 0.0, 1.0);";
        for (const char* name : {"SolidUI", "RadialGradientUI"}) {
            std::string shader = Committed(std::string("Shaders/") + name + ".glsl");
            size_t at = shader.find(line);
            ASSERT_NE(at, std::string::npos) << name << ": the committed shader's transform line moved";
            WriteShader(name, shader.replace(at, line.size(), mapped));
        }
        std::string fonts = TestDataFolder() + "/Fonts/";
        MakeFolders(fonts);
        for (const char* stem : {"Calibri 11", "Calibri 16", "Calibri B24"})
            for (const char* ext : {".cFont", ".png"})
                ASSERT_TRUE(WriteText(fonts + stem + ext, Committed(std::string("Fonts/") + stem + ext)));
        GLDevice::SetUp();
        m_Theme = new cTheme_Fragile();
        ASSERT_GT(m_Theme->Scale, 1) << "the program's fonts are found";
        ClearTo(0x000000FF);
        // Fills blend by the current state; the frame sets alpha blending.
        cRender::SetBlendState(cRenderUI_AlphaBlend());
    }
    void TearDown() override {
        delete m_Theme;
        GLDevice::TearDown();
    }

    static cTheme::DrawArgs Args(cTheme::Parts::Enum part, const cRect& rect) {
        cTheme::DrawArgs a;
        a.Part = part;
        a.ClipRect = cRect(0, 0, 64, 64);
        a.Rect = rect;
        a.World = cMat4::Identity;
        a.Activity = 1;
        a.EnabledTend = a.VisibleTend = 1;
        return a;
    }
};

// Channels of a pixel, 0..255.
struct Rgb {
    int R, G, B;
};
Rgb Channels(unsigned pixel) { return Rgb{int(pixel >> 24), int(pixel >> 16 & 255), int(pixel >> 8 & 255)}; }

}  // namespace

TEST_F(FragileGL, TheClientAreaIsGreyAtSeventyPercentOverWhatLiesBelow) {
    m_Theme->Draw(Args(cTheme::Parts::FormClient, cRect(8, 8, 56, 56)));
    // (144, 152, 160) at 0.706 over black.
    for (int x : {8, 32, 55}) {
        Rgb c = Channels(Pixel(x, 30));
        EXPECT_NEAR(c.R, 102, 1) << x;
        EXPECT_NEAR(c.G, 107, 1) << x;
        EXPECT_NEAR(c.B, 113, 1) << x;
    }
    EXPECT_EQ(Pixel(4, 30), 0x000000FFu) << "nothing outside the client";
    EXPECT_EQ(Pixel(30, 60), 0x000000FFu);
}

TEST_F(FragileGL, TheCloseButtonTurnsFromIndianRedToRedWhenHot) {
    // The drawn pixels keep the colour's hue whatever its coverage: green
    // (and blue) over red is 92 / 205 for IndianRed, 46 / 230 half-way, 0 for Red.
    struct Case {
        float Hot;
        double Ratio;
    };
    for (const Case& c : {Case{0, 92.0 / 205}, Case{0.5f, 46.0 / 230}, Case{1, 0}}) {
        ClearTo(0x000000FF);
        cTheme::DrawArgs a = Args(cTheme::Parts::FormClose, cRect(16, 16, 48, 48));
        a.Hot = c.Hot;
        m_Theme->Draw(a);
        Rgb brightest{0, 0, 0};
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) {
                Rgb p = Channels(Pixel(x, y));
                if (p.R > brightest.R) brightest = p;
            }
        ASSERT_GT(brightest.R, 150) << c.Hot;
        EXPECT_NEAR(double(brightest.G) / brightest.R, c.Ratio, 0.02) << c.Hot;
        EXPECT_EQ(brightest.G, brightest.B) << c.Hot;
    }
}
