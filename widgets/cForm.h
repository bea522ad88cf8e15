// cForm: a captioned window with a frame, close, minimize and maximize
// buttons, a size grip and sizing borders, an optional tool bar, keyboard
// focus with a tab order, three window states and a fade-in. Its corners
// dock to anchor points of the viewport (or of the parent's content), so a
// form keeps its place when that changes size.
#pragma once

#include "foundation/cList.h"
#include "foundation/cRect.h"
#include "foundation/cStr.h"
#include "foundation/cVec2.h"
#include "widgets/cWnd.h"

namespace orvex {

/*
================================================================================
cForm

Sections of the implementation:
  cForm.cpp        construction, activation, focus, states, tab order, tends
  cFormLayout.cpp  CalcRects, docking of the corners, hit-testing, drawing
  cFormInput.cpp   buttons, drags, keys, cursor

A top-level form (no parent) is registered by its creator with
cWidgets::AddWidget, usually in layer 3; a child form with Parent->AddChild.
The newest top-level form is the active one.
================================================================================
*/
class cForm : public cWnd {
public:
    // FormState values.
    struct States {
        enum Enum { Minimized = 0, Maximized = 1, Normal = 2 };
    };
    // ButtonTends rows.
    struct ButtonTendIndex {
        enum Enum { SizeGrip = 0, Close = 1, Minimize = 2, Maximize = 3 };
    };

    bool Dead;     // closed; the registry deletes it
    cWnd* Focus;   // window of this tree with the keyboard focus; null none
    int FormState;
    int StateBeforeMinimize;  // where restoring a minimized form returns
    cStr Caption;
    // Corner probes of the normal state: [0] left-upper, [1] right-lower.
    cVec2 NormalOffsets[2];  // probe anchor point - reference anchor point
    int NormalAligns[2];     // anchor codes; -1 until the first layout
    cRect NormalRegions[2];  // docking bands, shown as ghosts while dragging
    cVec2 MinOffset;
    int MinAlign;  // -1 until first minimized
    cRect MinRegion;
    cRect SizeGripRect, CloseRect, CaptionRect, MinimizeRect, MaximizeRect;
    float ButtonTends[4][2];  // (tend, target) by ButtonTendIndex

    // Top-level forms in activation order; the last is the active one.
    static cList<cForm*> s_Forms;

    // Takes the theme it is given (other windows take their root's).
    cForm(cWnd* parent, const char* caption, const cRect& rect, const cTheme* theme);
    ~cForm() override;

    // --- cWidget ---
    bool OnButtonDown(int key) override;
    bool OnButtonUp(int key) override;
    bool OnMouseMove() override;
    bool OnChar(int ch, int key) override;
    void OnRender() override;
    bool IsDead() override { return Dead; }
    bool OnSetCursor(cInput::Cursor::Enum* cursor) override;

    // --- cWnd ---
    int GetType() const override { return Types::Form; }
    void Activate() override;
    bool IsActive() override;
    int GetFormState() override { return FormState; }
    float GetCurActivity() override { return ActiveTend; }
    float GetCurAlpha() override;
    bool HasFocus(cWnd* w) override;
    bool HasFocusNoEnabled(cWnd* w) override;
    void SetFocus(cWnd* w) override;
    void ClearFocus(cWnd* w) override;
    void CalcRects() override;
    void GoTab(bool forward) override;
    int GetMouseOver() override;

    // --- layout ---

    // Docks both corner probes of the current Bounds afresh.
    void SetNormalStateRels();
    void CalcNormalStateBounds();
    void CalcMaxStateBounds();
    void CalcMinStateBounds();
    // The rectangle the form docks to: the viewer's viewport for a top-level
    // form, the parent's content rounded for a child. False when there is
    // none or it is empty; the form then keeps its Bounds.
    bool GetReference(cRect* out);

    // --- states ---

    void Minimize();  // toggles
    void Maximize();  // toggles between normal and maximized
    // Marks the form dead and takes a child form out of its parent's tree.
    void Close();
    void CalcTends();
    // Scrolls the content (or the tool bar) so that the focused window shows
    // with the theme's margin around it; nothing without focus.
    void ScrollToFocusedControl();

private:
    void ToggleMaximized();
    void PressFormPart(int part, const cVec2& mouse);
    void DrawPart(int part, const cRect& rect);
    void DrawButton(int part, int shownPart, const cRect& rect, int tend);
    bool IsInToolBar(const cWnd* w) const;
};

}  // namespace orvex
