// The bevelled theme on a real context (llvmpipe under Xvfb) with the
// committed UI shaders, read back pixel by pixel: bevels, glyphs and the
// dithered track. Expected pictures are drawn by hand from the glyph and bevel
// tables.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/render/GLDevice.h"
#include "tests/support/LogDialog.h"
#include "widgets/cTheme_WindowsStandard.h"

using namespace orvex;
using namespace orvex_test;

namespace {

typedef cTheme_WindowsStandard::WindowsStandard WS;

const unsigned Background = 0x0000FFFF;  // blue: no theme colour

// Letters of the pictures.
const std::map<char, unsigned> Colors = {
    {'F', 0xD4D0C8FF}, {'W', 0xFFFFFFFF}, {'S', 0x808080FF}, {'D', 0x404040FF}, {'#', 0x000000FF}, {' ', Background}};

class StandardGL : public GLDevice {
protected:
    cTheme_WindowsStandard* m_Theme = nullptr;

    void SetUp() override {
        for (const char* name : {"SolidUI", "DitherUI", "LinesPointsUI"})
            WriteShader(name, ReadText(std::string(ORVEX_REPO_DIR) + "/Data.Penmark/Shaders/" + name + ".glsl"));
        GLDevice::SetUp();
        // The screen matrix maps window pixels onto the whole target.
        // The renderer keeps the viewer after the test, so it lives as long.
        static cViewer viewer;
        viewer.SetLookAtViewProjection(cVec3(0, 0, 10), cVec3::Zero, 90, cRect(0, 0, 64, 64), 1, 100);
        cRender::SetViewer(&viewer);
        ClearTo(Background);
        LogDialogAnswer quiet("Ignore");  // no fonts in this folder: text is not read back here
        m_Theme = new cTheme_WindowsStandard();
    }
    void TearDown() override {
        delete m_Theme;
        GLDevice::TearDown();
    }

    // rows[0] is the highest row; (x, y) is the lower left pixel of the picture.
    static void ExpectPicture(int x, int y, const std::vector<std::string>& rows) {
        const int height = int(rows.size());
        for (int r = 0; r < height; r++)
            for (int c = 0; c < int(rows[r].size()); c++) {
                const int px = x + c, py = y + height - 1 - r;
                EXPECT_EQ(Pixel(px, py), Colors.at(rows[r][c])) << "pixel " << px << ", " << py;
            }
    }
    // Pixels that are not the background, anywhere.
    static int Changed() {
        int n = 0;
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) n += Pixel(x, y) != Background;
        return n;
    }
};

}  // namespace

// The eight lines on (10, 20, 16, 25): outer upper-left Face, inner White,
// inner lower-right Shadow, outer Dark; each line ends one pixel short of its
// end point, so the corners fall to the lines drawn later as the table says.
TEST_F(StandardGL, RaisedBevel) {
    m_Theme->FillRectangleWindowsStandard(cRect(10, 20, 16, 25), WS::Raised, nullptr, false, nullptr, 1);
    ExpectPicture(10, 20, {"FFFFFD",
                           "FWWWSD",
                           "FWFFSD",
                           "FSSSSD",
                           "DDDDDD"});
    EXPECT_EQ(Changed(), 30) << "nothing outside the rectangle";
}

TEST_F(StandardGL, SunkenBevelFilledWhite) {
    m_Theme->FillRectangleWindowsStandard(cRect(10, 20, 16, 25), WS::Sunken, nullptr, false, nullptr, 1);
    ExpectPicture(10, 20, {"SSSSSW",
                           "SDDDFW",
                           "SDWWFW",
                           "SFFFFW",
                           "WWWWWW"});
}

TEST_F(StandardGL, Glyphs) {
    const struct {
        WS::Enum Glyph;
        int X, Y;  // lower left pixel of the picture, for the origin at (30, 30)
        std::vector<std::string> Rows;
    } cases[] = {
        {WS::GlyphArrow, 27, 29, {"   #   ",
                                  "  ###  ",
                                  " ##### ",
                                  "#######"}},
        {WS::GlyphClose, 30, 24, {"##    ##",
                                  " ##  ## ",
                                  "  ####  ",
                                  "   ##   ",
                                  "  ####  ",
                                  " ##  ## ",
                                  "##    ##"}},
        {WS::GlyphSizeGrip, 17, 30, {"           WF",
                                     "          WSF",
                                     "         WSSF",
                                     "        WSS F",
                                     "       WSS WF",
                                     "      WSS WSF",
                                     "     WSS WSSF",
                                     "    WSS WSS F",
                                     "   WSS WSS WF",
                                     "  WSS WSS WSF",
                                     " WSS WSS WSSF",
                                     "WSS WSS WSS F",
                                     "FFFFFFFFFFFFF"}},
        {WS::GlyphCheck, 28, 30, {"      #",
                                  "     ##",
                                  "#   ###",
                                  "## ### ",
                                  "#####  ",
                                  " ###   ",
                                  "  #    "}},
    };
    const int pixels[] = {16, 26, 88, 21};
    for (int i = 0; i < 4; i++) {
        ClearTo(Background);
        m_Theme->DrawDecalWindowsStandard(cases[i].Glyph, cMat4::Translation(30, 30), false);
        SCOPED_TRACE(cases[i].Glyph);
        ExpectPicture(cases[i].X, cases[i].Y, cases[i].Rows);
        EXPECT_EQ(Changed(), pixels[i]);
    }
}

// The arrows of a scroll bar are one glyph turned: the down arrow of a 16 x 16
// button at (40, 10) has its origin on (47, 18) and points down.
TEST_F(StandardGL, DownArrowIsTheUpArrowTurned) {
    cTheme::DrawArgs a;
    a.Part = cTheme::Parts::VScrollDown;
    a.Rect = cRect(40, 10, 56, 26);
    a.ClipRect = cRect(0, 0, 64, 64);
    a.Enabled = true;
    a.Alpha = 1;
    m_Theme->Draw(a);
    ExpectPicture(43, 16, {"F#######F",
                           "FF#####FF",
                           "FFF###FFF",
                           "FFFF#FFFF"});
}

// Checkerboard of White and Face anchored at the origin pixel: White where
// the steps from it add up to an even number.
TEST_F(StandardGL, DitherIsAnchoredAtItsRoundedOrigin) {
    for (bool flag : {false, true}) {
        ClearTo(Background);
        const cVec2 origin(20.4f, 39.6f);  // rounds to (20, 40)
        m_Theme->FillRectangleWindowsStandard(cRect(20, 30, 36, 40), WS::Dither, &origin, flag, nullptr, 1);
        const unsigned even = flag ? 0x000000FFu : 0xFFFFFFFFu, odd = flag ? 0x2B2F37FFu : 0xD4D0C8FFu;
        for (int y = 30; y < 40; y++)
            for (int x = 20; x < 36; x++)
                ASSERT_EQ(Pixel(x, y), (((x - 20) + (y - 40)) & 1) == 0 ? even : odd) << x << ", " << y << " flag " << flag;
        EXPECT_EQ(Changed(), 160);
    }
}
