// What the bevelled theme draws beyond a control's own rectangle, read back
// from a real context (llvmpipe under Xvfb) with the committed UI shaders and
// the generated "Tahoma 8", in windows 800 and 1400 pixels wide: a
// separator's caption, centred on its two-pixel line, and the focus outline
// that stands 4 pixels above and below a slider.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/support/GLContext.h"
#include "tests/support/LogDialog.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"
#include "tests/widgets/ControlFixture.h"
#include "widgets/cSeparator.h"
#include "widgets/cSlider.h"
#include "widgets/cTheme_WindowsStandard.h"

using namespace orvex;
using namespace orvex_test;

namespace {

const std::string Repo = std::string(ORVEX_REPO_DIR) + "/Data.Penmark/";
const int Height = 600;
const cColor Background(0, 0, 1, 1);  // blue: no theme colour
const unsigned FaceInverse = 0x2B2F37FFu;  // (43, 47, 55)

// Pixels of a rectangle, rows from the bottom, as 0xRRGGBBAA.
std::vector<unsigned> Pixels(const cRect& r) {
    const int w = int(r.Width()), h = int(r.Height());
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
    glReadPixels(int(r.Left), int(r.Top), w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<unsigned> out;
    for (size_t i = 0; i < rgba.size(); i += 4)
        out.push_back(unsigned(rgba[i]) << 24 | unsigned(rgba[i + 1]) << 16 | unsigned(rgba[i + 2]) << 8 | rgba[i + 3]);
    return out;
}

int CountOf(const std::vector<unsigned>& pixels, unsigned color) {
    int n = 0;
    for (unsigned p : pixels) n += p == color;
    return n;
}

void Clear() {
    glClearColor(Background.r, Background.g, Background.b, Background.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

class OverhangOnScreen : public testing::TestWithParam<int> {
protected:
    const int Width = GetParam();
    GLContext m_GL{Width, Height};
    cViewer m_Viewer;
    cTheme_WindowsStandard* m_Theme = nullptr;
    FormStub* m_Form = nullptr;

    void SetUp() override {
        ASSERT_TRUE(m_GL.IsCurrent());
        std::string data = TestDataFolder() + "/";
        for (const char* name : {"SolidUI", "DitherUI", "LinesPointsUI", "Font"})
            ASSERT_TRUE(WriteTree(data + "Shaders/" + name + ".glsl", ReadText(Repo + "Shaders/" + name + ".glsl")));
        for (const char* file : {"Tahoma 8.cFont", "Tahoma 8.png", "Tahoma B8.cFont", "Tahoma B8.png"})
            ASSERT_TRUE(WriteTree(data + "Fonts/" + file, ReadText(Repo + "Fonts/" + file)));
        ASSERT_TRUE(cRender::Init(0));
        m_Viewer.SetLookAtViewProjection(cVec3(0, 0, 10), cVec3::Zero, 90, cRect(0, 0, float(Width), Height), 1, 100);
        cRender::SetViewer(&m_Viewer);
        LogDialogAnswer quiet("Ignore");  // the tool-bar atlas is not in this folder
        m_Theme = new cTheme_WindowsStandard();
        ASSERT_GE(m_Theme->LabelFontID, 0);
        cTimer::Acquire();
        m_Form = new FormStub(m_Theme);
        m_Form->Bounds = m_Form->ClientArea = cRect(0, 0, float(Width), Height);
        cWidgets::AddWidget(m_Form, 3);
    }
    void TearDown() override {
        cWidgets::FreeAll();
        delete m_Theme;
        cRender::Free();
    }
    // The controls laid out, then drawn on a cleared target.
    void Draw() {
        cWidgets::Render(3);
        Clear();
        cWidgets::Render(3);
        glFinish();
    }
};

// The caption comes out as if drawn alone: etched (White one pixel right and
// down, then Shadow) with its right edge at the caption box's, 4 below its
// upper edge. Clipped to the line's two pixels it was a sliver.
TEST_P(OverhangOnScreen, SeparatorCaptionIsDrawnWhole) {
    for (const char* caption : {"Precompile Shaders", "Mobile Platform", "Build Data", "Miscellaneous"}) {
        SCOPED_TRACE(caption);
        auto* separator = new cSeparator(m_Form, caption, true);
        separator->Pos = cVec2(185, -200);
        m_Form->AddChild(separator);
        Draw();
        const cRect box = separator->CaptionRect;
        ASSERT_GT(box.Width(), 40);
        ASSERT_EQ(separator->Bounds.Height(), 2);
        const cRect around(box.Left - 2, box.Top - 2, box.Right + 2, box.Bottom + 2);
        const std::vector<unsigned> drawn = Pixels(around);

        Clear();
        const int font = m_Theme->LabelFontID;
        cRender::DrawString(font, caption, box.Right + 1, box.Bottom - 5, 2, cTheme_WindowsStandard::Palette::White);
        cRender::DrawString(font, caption, box.Right, box.Bottom - 4, 2, cTheme_WindowsStandard::Palette::Shadow);
        glFinish();
        const std::vector<unsigned> alone = Pixels(around);
        const unsigned blue = 0x0000FFFFu;
        ASSERT_GT(int(alone.size()) - CountOf(alone, blue), 100) << "the caption alone has ink";
        int differing = 0;
        for (size_t i = 0; i < alone.size(); i++) differing += drawn[i] != alone[i];
        EXPECT_EQ(differing, 0) << "of " << alone.size() << " pixels around the caption";
        cWidgets::FreeWidget(separator, true);
    }
}

// Dotted in Face inverse along the rows 4 above and 4 below the slider.
TEST_P(OverhangOnScreen, FocusedSliderShowsItsOutlineAboveAndBelow) {
    float value = 0.5f, min = 0, max = 1;
    auto* slider = new cSlider(m_Form, &value, &min, &max, "Speed", 185, -200, 0, true, true);
    m_Form->AddChild(slider);
    m_Form->Focus = slider;
    Draw();
    const cRect r = slider->Args.Rect;
    ASSERT_GT(r.Width(), 100);
    const struct {
        const char* where;
        float y;
    } rows[] = {{"above", r.Bottom + 3}, {"below", r.Top - 5}};
    for (const auto& row : rows) {
        // Two rows, whichever the line's pixel centres fall on.
        const std::vector<unsigned> band = Pixels(cRect(r.Left, row.y, r.Right, row.y + 2));
        EXPECT_GT(CountOf(band, FaceInverse), int(r.Width()) / 4) << row.where;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, OverhangOnScreen, testing::Values(800, 1400));

}  // namespace
