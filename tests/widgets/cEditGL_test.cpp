// An edit field being edited, drawn by the bevelled theme on a real context
// (llvmpipe under Xvfb) with the committed UI shaders and the generated
// "Tahoma 8": the selection's fill and the caret line read back at sampled
// pixels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "render/cFont.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/support/GLContext.h"
#include "tests/support/LogDialog.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"
#include "tests/widgets/ControlFixture.h"
#include "widgets/cEdit.h"
#include "widgets/cTheme_WindowsStandard.h"

using namespace orvex;
using namespace orvex_test;

namespace {

const std::string Repo = std::string(ORVEX_REPO_DIR) + "/Data.Penmark/";
const int Width = 300, Height = 48;
const unsigned Background = 0x0000FFFFu;  // blue: no theme colour
const unsigned Selection = 0x0A246AFFu;   // (10, 36, 106)
const unsigned Black = 0x000000FFu;

unsigned Pixel(int x, int y) {
    unsigned char rgba[4];
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return unsigned(rgba[0]) << 24 | unsigned(rgba[1]) << 16 | unsigned(rgba[2]) << 8 | rgba[3];
}

class EditOnScreen : public testing::Test {
protected:
    GLContext m_GL{Width, Height};
    FakeClock m_Clock;
    cViewer m_Viewer;
    cTheme_WindowsStandard* m_Theme = nullptr;

    void SetUp() override {
        ASSERT_TRUE(m_GL.IsCurrent());
        std::string data = TestDataFolder() + "/";
        for (const char* name : {"SolidUI", "DitherUI", "LinesPointsUI", "Font", "IconUI", "TexturedUI"})
            ASSERT_TRUE(WriteTree(data + "Shaders/" + name + ".glsl", ReadText(Repo + "Shaders/" + name + ".glsl")));
        for (const char* file : {"Tahoma 8.cFont", "Tahoma 8.png", "Tahoma B8.cFont", "Tahoma B8.png"})
            ASSERT_TRUE(WriteTree(data + "Fonts/" + file, ReadText(Repo + "Fonts/" + file)));
        ASSERT_TRUE(cRender::Init(0));
        m_Viewer.SetLookAtViewProjection(cVec3(0, 0, 10), cVec3::Zero, 90, cRect(0, 0, Width, Height), 1, 100);
        cRender::SetViewer(&m_Viewer);
        LogDialogAnswer quiet("Ignore");  // the tool-bar atlas is not in this folder
        m_Theme = new cTheme_WindowsStandard();
        cTimer::Acquire();
    }
    void TearDown() override {
        cWidgets::FreeAll();
        cWidgets::ReleaseCapture();
        delete m_Theme;
        cRender::Free();
    }
    float Advance(const char* text) const { return cRender::MeasureStringCells(m_Theme->EditFontID, text).Width(); }
};

}  // namespace

TEST_F(EditOnScreen, SelectionFillAndCaretLine) {
    ASSERT_GE(m_Theme->EditFontID, 0);
    FormStub* form = new FormStub(m_Theme);
    form->Bounds = form->ClientArea = cRect(0, 0, Width, Height);
    cWidgets::AddWidget(form, 3);
    cStr value("a   ");
    cEdit* e = new cEdit(form, &value, nullptr, 10, -10, 0, true, true);  // 250 x 21, upper edge at y 38
    form->AddChild(e);
    cWidgets::Render(3);
    ASSERT_TRUE(e->OnTabStop());
    e->SelStart = 1;  // the three spaces: a fill with no ink on it
    e->SelLength = 3;
    e->Caret = 4;  // at the selection's end, the end of the text

    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    cWidgets::Render(3);
    glFinish();
    const cRect r = e->Rect;
    ASSERT_EQ(r, cRect(10, 17, 260, 38));
    ASSERT_NE(Pixel(200, 27), Background) << "the edit drew nothing";

    // Text is placed at x = 10 + 5; the fill spans the spaces' advances,
    // rows 38 - 3 - 13 .. 38 - 3.
    const float from = 15 + Advance("a"), to = from + Advance("   ");
    ASSERT_GT(to - from, 4);
    for (int y : {23, 28, 34})
        for (int x = int(from) + 1; x < int(to) - 1; x++) EXPECT_EQ(Pixel(x, y), Selection) << x << ", " << y;
    // The caret: one black column at the text's end, from y 22 to 35.
    const int caret = int(to);
    for (int y : {24, 28, 33}) {
        EXPECT_EQ(Pixel(caret, y), Black) << "caret at " << caret << ", " << y;
        EXPECT_NE(Pixel(caret + 2, y), Black) << "beside the caret";
        EXPECT_NE(Pixel(caret + 2, y), Selection);
    }
}
