// The fixture of the form, tool-bar and panel tests: a recording theme, a
// fake clock, a 1024 by 768 viewport on a recording renderer, and frames
// that hand real queued events to the registry and render layer 3.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/support/FakeClock.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/RecordingTheme.h"
#include "widgets/cForm.h"
#include "widgets/cWidgets.h"

namespace orvex_test {

/*
================================================================================
Row

A control stand-in: W by H, placed at Pos by Align in its parent's content,
a tab stop; it reports its relative bounds and its width in a tool bar.
================================================================================
*/
struct Row : orvex::cWnd {
    float W = 100, H = 21;
    bool TabStop = true;
    orvex::cRect Rel = orvex::cRect::Empty;

    explicit Row(orvex::cWnd* parent, float w = 100) : W(w) {
        Parent = parent;
        Theme = parent->Theme;
        Visible = Enabled = true;
        InitTends();
    }
    orvex::cRect GetRelBounds() override { return Rel; }
    float GetWithinToolBarWidth() override { return W; }
    bool GetTabStop() const override { return TabStop; }
    void OnRender() override {
        orvex::cRect r(0, 0, W, H);
        r.AlignPoint(Align < 0 ? 0 : Align, Pos.x, Pos.y);
        Rel = r;
        float x = std::floor(Parent->Content.Left + 0.5f), y = std::floor(Parent->Content.Bottom + 0.5f);
        Bounds = orvex::cRect(r.Left + x, r.Top + y, r.Right + x, r.Bottom + y);
    }
};

// Adds a row to parent's children (registered in front of it).
inline Row* AddRow(orvex::cWnd* parent, float w = 100) {
    Row* row = new Row(parent, w);
    parent->AddChild(row);
    return row;
}

/*
================================================================================
FormFixture
================================================================================
*/
class FormFixture : public testing::Test {
protected:
    FakeClock clock;
    RecordingTheme theme;
    std::unique_ptr<RecordingRenderer> render;

    void SetUp() override {
        Reset();
        render = std::make_unique<RecordingRenderer>();
        static orvex::cViewer viewer;  // the renderer keeps pointing at it
        viewer.Viewport = orvex::cRect(0, 0, 1024, 768);
        orvex::cRender::SetViewer(&viewer);
        orvex::cTimer::Acquire();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        orvex::cWidgets::FreeAll();
        orvex::cWidgets::ReleaseCapture();
        orvex::cInput::FreeEvents();
    }
    static orvex::cRect& Viewport() { return orvex::cRender::GetViewer()->Viewport; }

    // A registered top-level form.
    orvex::cForm* NewForm(const orvex::cRect& rect, const char* caption = "Form") {
        auto* form = new orvex::cForm(nullptr, caption, rect, &theme);
        orvex::cWidgets::AddWidget(form, 3);
        return form;
    }

    // One frame: the clock moves, the event (if any) reaches the widgets,
    // layer 3 draws.
    void Frame(orvex::cInputEvent* e = nullptr, double seconds = 0.02) {
        clock.Advance(seconds);
        orvex::cTimer::Acquire();
        if (e) orvex::cInput::AddEvent(e, false);
        orvex::cWidgets::HandleInputEvents();
        orvex::cWidgets::Render(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++) Frame();
    }
    void MoveTo(float x, float y) { Frame(orvex::cInputEvent::NewMove(orvex::cVec2(x, y), orvex::cVec2(0, 0))); }
    void Button(int code, bool down, float x, float y, bool doubleClick = false) {
        orvex::cInputEvent* e = orvex::cInputEvent::NewKey(code, down, orvex::cVec2(x, y));
        e->KeyMouse.DoubleClick = doubleClick;
        Frame(e);
    }
    void Click(float x, float y, bool doubleClick = false) {
        MoveTo(x, y);
        Button(orvex::cInputCode::LeftButton, true, x, y, doubleClick);
        Button(orvex::cInputCode::LeftButton, false, x, y);
    }
    // Press at (x0, y0), move in steps to (x1, y1), release there.
    void Drag(int code, float x0, float y0, float x1, float y1) {
        MoveTo(x0, y0);
        Button(code, true, x0, y0);
        for (int i = 1; i <= 4; i++) MoveTo(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
        Button(code, false, x1, y1);
    }
    void Key(int code) { Frame(orvex::cInputEvent::NewChar(code, -1)); }

    // Parts drawn since the recording was last cleared, in order.
    std::vector<int> DrawnParts() const {
        std::vector<int> parts;
        for (const auto& a : theme.Draws) parts.push_back(a.Part);
        return parts;
    }
    const orvex::cTheme::DrawArgs* LastDraw(int part) const {
        for (auto it = theme.Draws.rbegin(); it != theme.Draws.rend(); ++it)
            if (it->Part == part) return &*it;
        return nullptr;
    }
};

}  // namespace orvex_test
