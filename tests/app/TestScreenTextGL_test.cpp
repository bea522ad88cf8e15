// The pen test's text lines and the 3D-mouse readout on a real context
// (llvmpipe under Xvfb) with the shipped "Calibri" fonts, both tests shown as
// in the program, in views 800 and 1400 pixels wide, the device still or
// turning. Each line is drawn alone and its ink found in the pixels read
// back: the boxes of their ink do not intersect, none reaches the
// view's edge, and where the tests' own places are free the lines keep them.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/Penmark.h"
#include "app/Test3Dconnexion.h"
#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "platform/cLinuxMain_3Dconnexion.h"
#include "render/cFont.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/support/GLContext.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/ThemeFonts.h"
#include "widgets/cWidgets.h"

// After the engine's headers: X's headers (under libspnav's) define plain words as macros.
#include <spnav.h>
#include "tests/support/SpnavEvents.h"

using namespace orvex;
using namespace orvex_test;

namespace {

const std::string Repo = std::string(ORVEX_REPO_DIR) + "/Data.Penmark/";
const int Height = 600;

struct Screen {
    const char* Name;
    int Width;
    int Motion;              // every axis of the device's translation and rotation, signs alternating
    bool Lit;                // the sleep on and the pen down: highlighted words in the bold font
    bool ReadoutKeepsPlace;  // where it fits and is clear of the pen test's lines
    bool CoordsKeepPlace;    // where it is clear of the other lines as placed
};

// Test names and failures name the case.
void PrintTo(const Screen& s, std::ostream* out) { *out << s.Name; }

// The ink of what was drawn on black: the smallest rectangle of pixels that
// are not black, in whole pixels (right and upper edges exclusive); empty
// when nothing was drawn.
cRect Ink(int width) {
    std::vector<unsigned char> rgb(size_t(width) * Height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, Height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    cRect ink = cRect::Empty;
    for (int y = 0; y < Height; y++)
        for (int x = 0; x < width; x++) {
            const unsigned char* p = &rgb[(size_t(y) * width + x) * 3];
            if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
            ink = cRect(std::fmin(ink.Left, float(x)), std::fmin(ink.Top, float(y)), std::fmax(ink.Right, float(x + 1)),
                        std::fmax(ink.Bottom, float(y + 1)));
        }
    return ink;
}

bool Overlap(const cRect& a, const cRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool Within(const cRect& inner, const cRect& outer, float slack) {
    return inner.Left >= outer.Left - slack && inner.Right <= outer.Right + slack && inner.Top >= outer.Top - slack &&
           inner.Bottom <= outer.Bottom + slack;
}

std::string Text(const cRect& r) {
    return "(" + std::to_string(int(r.Left)) + ", " + std::to_string(int(r.Top)) + ", " + std::to_string(int(r.Right)) +
           ", " + std::to_string(int(r.Bottom)) + ")";
}

class ScreenText : public testing::TestWithParam<Screen> {
protected:
    const Screen S = GetParam();
    GLContext m_GL{S.Width, Height};
    cViewer m_Viewer;
    Penmark* m_Pen = nullptr;
    Test3Dconnexion* m_Tdx = nullptr;

    void SetUp() override {
        ASSERT_TRUE(m_GL.IsCurrent());
        ForgetThemeFonts();
        const std::string data = TestDataFolder() + "/";
        for (const char* name : {"Font", "SolidUI"})
            ASSERT_TRUE(WriteTree(data + "Shaders/" + name + ".glsl", ReadText(Repo + "Shaders/" + name + ".glsl")));
        for (const char* file : {"Calibri 16.cFont", "Calibri 16.png", "Calibri B24.cFont", "Calibri B24.png"})
            ASSERT_TRUE(WriteTree(data + "Fonts/" + file, ReadText(Repo + "Fonts/" + file)));
        ASSERT_TRUE(cRender::Init(0));
        m_Viewer.SetLookAtViewProjection(cVec3(0, 0, 10), cVec3::Zero, 90, cRect(0, 0, float(S.Width), Height), 1, 100);
        cRender::SetViewer(&m_Viewer);
        cTimer::Acquire();

        // Both tests in layer 0, as the program shows them.
        m_Pen = Penmark::GetInstance();
        m_Tdx = Test3Dconnexion::GetInstance();
        cWidgets::AddWidget(m_Pen, 0);
        cWidgets::AddWidget(m_Tdx, 0);

        const int m = S.Motion;
        g_3Dconnexion.Enabled = true;
        g_3Dconnexion.PollEvent = PollPendingSpnavEvents;
        PendingSpnavEvents() = {SpnavMotion(-m, m, -m, m, -m, m)};
        g_3Dconnexion.HandleEvents();

        // A pen stroke, finished unless lit; the mouse was seen 21 left of
        // and 16 below its last sample.
        cInput::AddEvent(cInputEvent::NewMove(cVec2(300, 440), cVec2(0, 0)), false);
        delete cInput::GetEvent();
        m_Pen->EnableSleep = S.Lit;
        m_Pen->SleepTimeSec = 0;
        m_Pen->OnPenDown(false, cVec2(321, 456), 0.5f);
        m_Pen->OnRender();
        if (!S.Lit) m_Pen->OnPenUp();
    }
    void TearDown() override {
        PendingSpnavEvents().clear();
        g_3Dconnexion.HandleEvents();
        g_3Dconnexion.Enabled = false;
        g_3Dconnexion.PollEvent = nullptr;
        cWidgets::FreeAll();
        cInput::FreeEvents();
        cRender::SetViewer(nullptr);
        cRender::Free();
    }

    // The cells of a text in "Calibri 16" (lit: "Calibri B24") at (x, y)
    // with its cells standing on y, or centred on (x, y).
    static cRect Cells(const std::string& text, float x, float y, bool centred, bool lit = false) {
        const int font = cRender::GetFontID(lit ? "Calibri B24" : "Calibri 16");
        const float w = cRender::MeasureStringCells(font, text.c_str()).Width();
        const float h = float(cRender::GetFont(font)->LineHeight);
        return centred ? cRect(x - w / 2, y - h / 2, x + w / 2, y + h / 2) : cRect(x, y, x + w, y + h);
    }
    // A line of pieces from (x, y), each after the last one's cells; a lit
    // piece in the bold font, 6 lower.
    static cRect LineCells(const std::vector<std::pair<std::string, bool>>& pieces, float x, float y) {
        cRect line = cRect::Empty;
        for (const auto& piece : pieces) {
            const cRect cells = Cells(piece.first, x, piece.second ? y - 6 : y, false, piece.second);
            line = cRect(std::fmin(line.Left, cells.Left), std::fmin(line.Top, cells.Top),
                         std::fmax(line.Right, cells.Right), std::fmax(line.Bottom, cells.Bottom));
            x = cells.Right;
        }
        return line;
    }
};

TEST_P(ScreenText, LinesNeitherOverlapNorLeaveTheViewAndKeepTheirPlacesWhereFree) {
    const float width = float(S.Width);
    const std::string turning = S.Motion ? std::to_string(S.Motion) + ".00" : "0.00";
    const std::string minus = S.Motion ? "-" : "";
    const std::string translation = "Translation = " + minus + turning + " " + turning + " " + minus + turning;
    const std::string rotation = "Rotation = " + turning + " " + minus + turning + " " + turning;
    // Where each test puts its lines: the readout's five from Right - 340,
    // the lowest standing on 10, the highest on 90.
    float widest = 0;
    for (const std::string& line : {std::string("3Dconnexion"), translation, rotation, std::string("Buttons = 0 0"),
                                    std::string("Press [HOME] key to reset view")})
        widest = std::fmax(widest, Cells(line.c_str(), 0, 0, false).Width());
    const float lineHeight = Cells("", 0, 0, false).Height();
    const bool lit = S.Lit;
    const cRect words = LineCells({{"Make strokes with ", false}, {lit ? "PEN" : "pen", lit}, {", ", false},
                                   {"eraser", false}, {", or ", false}, {"mouse", false}},
                                  40, 50);
    const cRect sleep = LineCells(
        {{"Press key", false}, {" S ", lit}, {lit ? "to disable " : "to enable ", false},
         {lit ? "SLEEP" : "sleep", lit}},
        40, 25);
    const cRect readout(width - 340, 10, width - 340 + widest, 90 + lineHeight);
    struct Line {
        const char* Name;
        std::function<void()> Draw;
        cRect Own;  // the cells at the test's own place
        bool KeepsPlace;
    } const lines[] = {
        {"words", [&] { m_Pen->DrawLabels(); }, words, true},
        {"sleep", [&] { m_Pen->SleepLabels(); }, sleep, true},
        {"readout", [&] { m_Tdx->OnRender(); }, readout, S.ReadoutKeepsPlace},
        {"coordinates", [&] { m_Pen->DrawCoords(); },
         Cells("Pen coords (321 456) - Mouse coords (300 440) = 21 16", width / 2, 25, true), S.CoordsKeepPlace},
    };
    if (S.Width == 800) {
        ASSERT_TRUE(Overlap(lines[3].Own, lines[1].Own)) << "at 800 the coordinates line's own place is taken";
    }

    std::vector<cRect> inks;
    for (const Line& line : lines) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        line.Draw();
        glFinish();
        const cRect ink = Ink(S.Width);
        inks.push_back(ink);
        SCOPED_TRACE(std::string(line.Name) + " at " + Text(ink));
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_TRUE(ink.Left > 0 && ink.Right < width && ink.Top > 0 && ink.Bottom < Height) << "inside the view";
        if (line.KeepsPlace) {
            EXPECT_TRUE(Within(ink, line.Own, 1)) << "at its own place " << Text(line.Own);
        }
    }
    for (size_t i = 0; i < inks.size(); i++)
        for (size_t j = i + 1; j < inks.size(); j++)
            EXPECT_FALSE(Overlap(inks[i], inks[j])) << lines[i].Name << " and " << lines[j].Name;
}

// At 800 the coordinates line's own place runs into the sleep line and the
// readout's into the line of words; turning values widen the readout past
// the right edge of either view, and at 1400 it is moved in up to the
// coordinates line's own place. Lit words stand taller and lower and leave
// the two lines of words where they are; at 1400 the lit sleep line reaches
// into the coordinates line's own place.
INSTANTIATE_TEST_SUITE_P(Views, ScreenText,
                         testing::Values(Screen{"Wide_Still", 1400, 0, false, true, true},
                                         Screen{"Default_Still", 800, 0, false, false, false},
                                         Screen{"Wide_Turning", 1400, 350, false, false, false},
                                         Screen{"Default_Turning", 800, 350, false, false, false},
                                         Screen{"Wide_Lit", 1400, 0, true, true, false},
                                         Screen{"Default_Lit", 800, 0, true, false, false}),
                         [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.Name); });

}  // namespace
