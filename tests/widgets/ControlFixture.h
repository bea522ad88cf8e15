// What the control tests share: a font of fixed-width cells put straight
// into the renderer's font cache (so text widths are exact numbers), a form
// stand-in at the root of the tree that owns focus, activation and the form
// state and logs what reaches it, and a fixture that runs frames with a
// fake clock and a fake keyboard and queues synthetic events.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "render/cFont.h"
#include "render/cRender.h"
#include "tests/render/FontFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeKeyboard.h"
#include "tests/support/RecordingTheme.h"
#include "widgets/cWidgets.h"
#include "widgets/cWnd.h"

namespace orvex_test {

// Every printable ASCII character is one cell of this many pixels.
constexpr float kCell = 7;

// The font's id; the renderer needs no back end to measure with it.
inline int AddCellFont(const char* name) {
    orvex::cRender_FONT entry;
    entry.Name = name;
    entry.Font = MakeFont(10, 13, 0, GlyphRange(32, 126, 5, 8, int(kCell)));
    orvex::cList<orvex::cRender_FONT>* fonts = orvex::cRender::GetRenderFonts();
    fonts->Add(entry);
    return fonts->Count() - 1;
}

/*
================================================================================
FormStub

Its content is its whole 640 x 480 rectangle, so a control at Pos (x, y)
with align 0 has its upper left corner at (x, 480 + y).
================================================================================
*/
struct FormStub : orvex::cWnd {
    std::vector<std::string> Log;  // "msg <code>", "activate", "tab", "back tab"
    // Runs inside MsgProc, while the values are valid.
    std::function<void(int id, int code, const void* oldValue, const void* newValue)> OnMsg;
    cWnd* Focus = nullptr;
    bool Active = true;
    int FormState = 2;

    explicit FormStub(const orvex::cTheme* theme) {
        Theme = theme;
        Visible = Enabled = true;
        InitTends();
        Bounds = ClientArea = orvex::cRect(0, 0, 640, 480);
    }
    void MsgProc(int id, int code, const void* oldValue, const void* newValue) override {
        Log.push_back("msg " + std::to_string(code));
        if (OnMsg) OnMsg(id, code, oldValue, newValue);
    }
    bool IsActive() override { return Active; }
    void Activate() override {
        Active = true;
        Log.push_back("activate");
    }
    int GetFormState() override { return FormState; }
    bool HasFocus(cWnd* w) override { return Focus == w; }
    void SetFocus(cWnd* w) override { Focus = w; }
    void ClearFocus(cWnd* w) override {
        if (Focus == w) Focus = nullptr;
    }
    void GoTab(bool forward) override { Log.push_back(forward ? "tab" : "back tab"); }
    void OnRender() override { CalcRects(); }
};

/*
================================================================================
ControlTest
================================================================================
*/
class ControlTest : public testing::Test {
protected:
    FakeClock clock;
    FakeKeyboard keys;
    RecordingTheme theme;
    FormStub* form = nullptr;
    int font = -1;

    void SetUp() override {
        Reset();
        font = AddCellFont("Cells");
        theme.ButtonFontID = theme.BindButtonFontID = theme.CheckBoxFontID = font;
        theme.EditFontID = theme.LabelFontID = theme.SeparatorFontID = font;
        form = new FormStub(&theme);
        orvex::cWidgets::AddWidget(form, 3);
        orvex::cTimer::Acquire();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        orvex::cWidgets::FreeAll();
        orvex::cWidgets::ReleaseCapture();
        orvex::cInput::FreeEvents();
    }
    // Registers the control as a child of the form.
    template <class T>
    T* Add(T* control) {
        form->AddChild(control);
        return control;
    }
    // One frame: the clock moves, the keyboard is polled, the queued events
    // reach the widgets, layer 3 draws (only this frame's draws are kept).
    void Frame(double seconds = 0.02) {
        clock.Advance(seconds);
        orvex::cTimer::Acquire();
        orvex::cInput::Acquire();
        orvex::cWidgets::HandleInputEvents();
        theme.Draws.clear();
        orvex::cWidgets::Render(3);
    }
    static void Queue(orvex::cInputEvent* e) { orvex::cInput::AddEvent(e, false); }
    static void Move(float x, float y) { Queue(orvex::cInputEvent::NewMove(orvex::cVec2(x, y), orvex::cVec2(0, 0))); }
    static void Key(int code, bool down, float x = 0, float y = 0) {
        Queue(orvex::cInputEvent::NewKey(code, down, orvex::cVec2(x, y)));
    }
    // A press and its release in one frame each.
    void Click(int code, float x = 0, float y = 0) {
        Key(code, true, x, y);
        Frame();
        Key(code, false, x, y);
        Frame();
    }
    static void Char(int ch) { Queue(orvex::cInputEvent::NewChar(-1, ch)); }
    // An editing key or a shortcut as the keyboard poll queues it.
    static void KeyChar(int code) { Queue(orvex::cInputEvent::NewChar(code, -1)); }
    static void Type(const char* text) {
        for (const char* p = text; *p; p++) Char(*p);
    }
    // The draws of one part in the last frame.
    std::vector<orvex::cTheme::DrawArgs> DrawsOf(orvex::cTheme::Parts::Enum part) const {
        std::vector<orvex::cTheme::DrawArgs> out;
        for (const orvex::cTheme::DrawArgs& a : theme.Draws)
            if (a.Part == part) out.push_back(a);
        return out;
    }
};

}  // namespace orvex_test
