// The frame-rate box on the recording back end: frames driven by a fake
// clock, the mouse by queued events through the widget registry, and what
// reached the renderer read back from the recorded draws.
#include "widgets/cFpsDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/cSettings.h"
#include "foundation/cPause.h"
#include "foundation/cTimer.h"
#include "platform/cInputKeys.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/render/DrawRecording.h"
#include "tests/support/FakeClock.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"
#include "widgets/cWidgets.h"

using namespace orvex;
using orvex_test::RecordingRender;

namespace {

const char* const FontName = "Comic Sans MS BI24";

// The program's font, copied into the test's data folder.
void CopyFont() {
    std::string from = std::string(ORVEX_REPO_DIR) + "/Data.Penmark/Fonts/" + FontName;
    std::string to = orvex_test::TestDataFolder() + "/Fonts/";
    orvex_test::MakeFolders(to);
    for (const char* ext : {".cFont", ".png"})
        ASSERT_TRUE(orvex_test::WriteText(to + FontName + ext, orvex_test::ReadText(from + ext)));
}

class FpsDisplayTest : public testing::Test {
protected:
    orvex_test::FakeClock clock;
    orvex_test::RecordingRenderer render;
    cViewer viewer;
    cFpsDisplay* box = nullptr;

    void SetUp() override {
        CopyFont();
        viewer.Viewport = cRect(0, 0, 800, 600);
        cRender::SetViewer(&viewer);
        cTimer::Reset();
        box = new cFpsDisplay(0, 10, -10);
        cWidgets::AddWidget(box, 4);
    }
    void TearDown() override {
        cWidgets::FreeAll();
        cWidgets::ReleaseCapture();
        cInput::FreeEvents();
        cPause::SetUserPause(false);
        cSettings::GetInstance()->HomeButtonOnTheRight = false;
        cSettings::GetInstance()->HomeButtonOnTheLeft = false;
    }

    // Frames of 20 ms until the timer has measured its first rate (50).
    void RunUntilMeasured() {
        while (cTimer::GetFramesPerSecond() == 0) Frame();
    }
    void Frame(cInputEvent* e = nullptr) {
        clock.Advance(0.020);
        cTimer::Acquire();
        if (e) cInput::AddEvent(e, false);
        cWidgets::HandleInputEvents();
        render->Clear();
        cWidgets::Render(4);
    }
    static cInputEvent* Move(float x, float y) { return cInputEvent::NewMove(cVec2(x, y), cVec2(0, 0)); }
    static cInputEvent* Press(int code, float x, float y, bool down = true) {
        return cInputEvent::NewKey(code, down, cVec2(x, y));
    }

    // The text draw of the last frame.
    const RecordingRender::Draw* TextDraw() const {
        for (const RecordingRender::Draw& d : render->Draws)
            if (orvex_test::ShaderOf(*render, d) == "Font") return &d;
        return nullptr;
    }
    // The box of the drawn glyph quads (each reaches one pixel of the font's
    // border past the ink) and their alpha byte.
    bool TextBox(cRect* inked, int* alpha) const {
        const RecordingRender::Draw* d = TextDraw();
        if (!d) return false;
        auto vertices = orvex_test::VerticesOf<cVertex::PositionColoredTextured>(*d);
        if (vertices.empty()) return false;
        *inked = cRect::Empty;
        for (const auto& v : vertices) {
            inked->Left = std::fmin(inked->Left, v.Pos.x);
            inked->Right = std::fmax(inked->Right, v.Pos.x);
            inked->Top = std::fmin(inked->Top, v.Pos.y);
            inked->Bottom = std::fmax(inked->Bottom, v.Pos.y);
        }
        *alpha = int(vertices[0].Color >> 24);
        return true;
    }
    // The flat middle of the outer box (its fifth draw, after the four
    // gradient bands), and the colour it is filled with.
    cRect OuterFill(uint32_t* colour = nullptr) const {
        cRect u = cRect::Empty;
        if (render->Draws.size() < 5) return u;
        auto vertices = orvex_test::VerticesOf<cVertex::PositionColored>(render->Draws[4]);
        for (const auto& v : vertices) {
            u.Left = std::fmin(u.Left, v.Pos.x);
            u.Right = std::fmax(u.Right, v.Pos.x);
            u.Top = std::fmin(u.Top, v.Pos.y);
            u.Bottom = std::fmax(u.Bottom, v.Pos.y);
        }
        if (colour && !vertices.empty()) *colour = vertices[0].Color;
        return u;
    }
    static cRect Inset(const cRect& r, float d) { return cRect(r.Left + d, r.Top + d, r.Right - d, r.Bottom - d); }
    static float TextWidth(const char* text) { return cRender::MeasureStringTightRect(cRender::GetFontID(FontName), text).Width(); }
};

/* ==== text and fade ==== */

TEST_F(FpsDisplayTest, ShowsTheRateDockedAtTheUpperLeftAndFadesIn) {
    RunUntilMeasured();
    for (int i = 0; i < 2; i++) Frame();  // three frames with a rate: Vis 0.1, 0.2, 0.3
    EXPECT_EQ(box->Align, 0);
    EXPECT_EQ(box->Offset, cVec2(10, -10));
    EXPECT_FLOAT_EQ(box->Rect.Left, 10);
    EXPECT_FLOAT_EQ(box->Rect.Bottom, 590);
    EXPECT_FLOAT_EQ(box->Rect.Width(), TextWidth("50 FPS") + 16);

    cRect inked;
    int alpha;
    ASSERT_TRUE(TextBox(&inked, &alpha));
    // Tight placement: the glyphs' upper left 8 pixels inside the box's.
    EXPECT_FLOAT_EQ(inked.Left + 1, box->Rect.Left + 8);
    EXPECT_FLOAT_EQ(inked.Bottom - 1, box->Rect.Bottom - 8);
    EXPECT_EQ(alpha, int(0.8f * 0.3f * 255 + 0.5f)) << "Yellow at 0.8 x Vis";
    // Two bordered boxes (white, then blue 4 inside), each four bands and a fill.
    EXPECT_EQ(render->Draws.size(), 1u + 2 * 5);
    uint32_t white = 0;
    EXPECT_EQ(OuterFill(&white), Inset(box->Rect, 10)) << "edge width 10";
    EXPECT_EQ(white, 0xFFFFFFu | uint32_t(0.3f * 0.3f * 255 + 0.5f) << 24) << "White at 0.3 x Vis";
}

TEST_F(FpsDisplayTest, ARateOfZeroKeepsTheLastValueAndFadesOutInAFifthOfASecond) {
    RunUntilMeasured();
    for (int i = 0; i < 12; i++) Frame();  // fully in
    float width = box->Rect.Width();
    cTimer_FramesPerSecond = 0;
    std::vector<int> alphas;
    for (int i = 0; i < 11; i++) {
        Frame();
        cRect inked;
        int alpha;
        ASSERT_TRUE(TextBox(&inked, &alpha));
        alphas.push_back(alpha);
    }
    EXPECT_FLOAT_EQ(box->Rect.Width(), width) << "still \"50 FPS\"";
    // 20 ms frames at 5 per second: 0.9, 0.8 ... 0 after ten frames.
    EXPECT_EQ(alphas[0], int(0.8f * 0.9f * 255 + 0.5f));
    EXPECT_EQ(alphas[9], 0);
    EXPECT_EQ(alphas[10], 0);
}

TEST_F(FpsDisplayTest, AUserPauseShowsPaused) {
    RunUntilMeasured();
    Frame();
    cPause::SetUserPause(true);
    Frame();
    EXPECT_FLOAT_EQ(box->Rect.Width(), TextWidth("Paused") + 16);
    cPause::SetUserPause(false);
    Frame();
    EXPECT_FLOAT_EQ(box->Rect.Width(), TextWidth("50 FPS") + 16);
}

/* ==== dragging and docking ==== */

TEST_F(FpsDisplayTest, OnlyALeftPressInsideTheBoxStartsADrag) {
    RunUntilMeasured();
    cRect r = box->Rect;
    float x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    struct Case {
        int Code;
        float X, Y;
        bool Taken;
    };
    const Case cases[] = {
        {cInputCode::RightButton, x, y, false},
        {cInputCode::LeftButton, r.Right + 2, y, false},
        {cInputCode::LeftButton, x, r.Top - 2, false},
        {cInputCode::LeftButton, x, y, true},
    };
    for (const Case& c : cases) {
        Frame(Move(c.X, c.Y));
        cInput::AddEvent(Press(c.Code, c.X, c.Y), false);
        cInputEvent* e = cInput::GetEvent();
        EXPECT_EQ(box->OnButtonDown(c.Code), c.Taken) << c.Code << " at " << c.X << "," << c.Y;
        delete e;
        EXPECT_EQ(box->Dragging, c.Taken);
        EXPECT_EQ(cWidgets::IsCaptured(box), c.Taken);
    }
    EXPECT_TRUE(box->OnButtonDown(cInputCode::RightButton)) << "captured: every press is the box's";
    EXPECT_TRUE(box->OnButtonUp(cInputCode::RightButton));
    EXPECT_TRUE(box->Dragging) << "only the left release ends the drag";
    EXPECT_TRUE(box->OnButtonUp(cInputCode::LeftButton));
    EXPECT_FALSE(box->Dragging);
    EXPECT_FALSE(cWidgets::IsCaptured(box));
    EXPECT_FALSE(box->OnButtonUp(cInputCode::LeftButton));
    EXPECT_FALSE(box->OnMouseMove());
}

TEST_F(FpsDisplayTest, DraggingTowardAnotherCornerSwitchesTheAnchorInPlace) {
    RunUntilMeasured();
    cRect start = box->Rect;
    float x = start.Left + 5, y = start.Bottom - 5;
    Frame(Move(x, y));
    Frame(Press(cInputCode::LeftButton, x, y));
    ASSERT_TRUE(box->Dragging);

    // Toward the lower right corner (y is up): the anchor becomes Right + Top.
    float dx = 600 - x, dy = 40 - y;
    Frame(Move(600, 40));
    EXPECT_EQ(box->Align, 2 + 8);
    cRect moved(start.Left + dx, start.Top + dy, start.Right + dx, start.Bottom + dy);
    EXPECT_FLOAT_EQ(box->Rect.Left, moved.Left);
    EXPECT_FLOAT_EQ(box->Rect.Top, moved.Top);
    EXPECT_FLOAT_EQ(box->Offset.x, moved.Right - 800);
    EXPECT_FLOAT_EQ(box->Offset.y, moved.Top - 0);
    // The dock region is shown while dragging: one more fill.
    EXPECT_EQ(render->Draws.size(), 1u + 2 * 5 + 1);

    Frame(Press(cInputCode::LeftButton, 600, 40, false));
    EXPECT_FALSE(box->Dragging);
    Frame();
    EXPECT_EQ(box->Align, 2 + 8);
    EXPECT_FLOAT_EQ(box->Rect.Left, moved.Left) << "the box stays where it was dropped";
    EXPECT_FLOAT_EQ(box->Rect.Top, moved.Top);
    EXPECT_EQ(render->Draws.size(), 1u + 2 * 5);
}

TEST_F(FpsDisplayTest, ADockedBoxStaysInItsBandWhenTheScreenShrinks) {
    RunUntilMeasured();
    // Docked at the upper left, 10 in. Its band (for the box's upper left
    // corner) is [0, W/4 - min(W/4, w/4)] across and [H - H/4 + min(H/4, h/4), H]
    // up, w and h the box's size (some 140 by 40).
    struct Case {
        float W, H;
        float Left, Bottom;  // where the box ends
    };
    const Case cases[] = {
        {800, 600, 10, 590},
        {60, 600, 0, 590},  // narrower than the box: the band shrinks to the left edge
        {20, 10, 0, 10},    // smaller than the box both ways: its corner on the screen's
        {0, 0, 0, 0},       // no viewer size at all
    };
    for (const Case& c : cases) {
        viewer.Viewport = cRect(0, 0, c.W, c.H);
        cRender::SetViewer(&viewer);
        Frame();
        EXPECT_FLOAT_EQ(box->Rect.Left, c.Left) << c.W << "x" << c.H;
        EXPECT_FLOAT_EQ(box->Rect.Bottom, c.Bottom) << c.W << "x" << c.H;
        EXPECT_EQ(box->Align, 0);
        viewer.Viewport = cRect(0, 0, 800, 600);
        cRender::SetViewer(&viewer);
        box->Offset = cVec2(10, -10);
    }
}

/* ==== turned screens ==== */

TEST_F(FpsDisplayTest, ATurnedScreenDrawsTheBoxTurnedAQuarter) {
    struct Case {
        bool Right;
        float Degrees;
    };
    for (const Case& c : {Case{true, -90}, Case{false, 90}}) {
        cSettings::GetInstance()->HomeButtonOnTheRight = c.Right;
        cSettings::GetInstance()->HomeButtonOnTheLeft = !c.Right;
        RunUntilMeasured();
        Frame();
        // The turned screen is 600 wide and 800 high: the box's upper left
        // lies at (10, 790) there.
        EXPECT_FLOAT_EQ(box->Rect.Left, 10);
        EXPECT_FLOAT_EQ(box->Rect.Bottom, 790);
        cVec2 at = cInput::GetPosUnorient(cVec2(18, 782));
        EXPECT_EQ(at, c.Right ? cVec2(782, 600 - 18) : cVec2(800 - 782, 18));
        EXPECT_EQ(*cRender::GetWorldMatrix(), cMat4::Identity) << "reset after the text";

        // The text is drawn at the turned anchor under a rotation about it.
        cRect inked;
        int alpha;
        ASSERT_TRUE(TextBox(&inked, &alpha));
        EXPECT_FLOAT_EQ(inked.Left + 1, at.x);
        EXPECT_FLOAT_EQ(inked.Bottom - 1, at.y);
        EXPECT_EQ(TextDraw()->World, cMat4::RotationAt(at, c.Degrees));
        // The box spans the turned corners of its rectangle.
        cRect r = Inset(box->Rect, 10);
        cVec2 a = cInput::GetPosUnorient(cVec2(r.Left, r.Top));
        cVec2 b = cInput::GetPosUnorient(cVec2(r.Right, r.Bottom));
        EXPECT_EQ(OuterFill(), cRect(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y)));
        cWidgets::FreeAll();
        box = new cFpsDisplay(0, 10, -10);
        cWidgets::AddWidget(box, 4);
    }
}

}  // namespace
