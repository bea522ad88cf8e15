#include "platform/cInput.h"
#include "widgets/cComboBox.h"
#include "widgets/cComboBoxDropDown.h"
#include "widgets/cControl.h"
#include "widgets/cWidgets.h"
#include "widgets/cWndRects.h"

/*
Sections:
  closing   Choose, Cancel, Close
  keys      OnChar: moving the highlight
  presses   OnButtonDown
  releases  OnButtonUp, the second chance
*/

namespace orvex {

// Gamepad "(B)", which cancels like Esc.
static const int kGamepadB = 119;

static bool IsMouseButton(int key) {
    return key == cInputCode::LeftButton || key == cInputCode::RightButton || key == cInputCode::MiddleButton ||
           key == cInputCode::XButton1 || key == cInputCode::XButton2;
}

static bool IsPressKey(int key) {
    return key == cInputCode::Enter || key == cInputCode::Space || key == cInputCode::GamepadA;
}

static bool IsCancelKey(int key) { return key == cInputCode::Esc || key == kGamepadB; }

/* ==== cComboBoxDropDown: closing ==== */

void cComboBoxDropDown::Close() {
    if (cWidgets::IsCaptured(this)) cWidgets::ReleaseCapture();
    PressedPart = 0;
    PressKey = -1;
    Visible = false;
}

// The list is closed before anyone hears of it: a receiver may rebuild the
// window that holds the combo box, which then detaches this list.
void cComboBoxDropDown::Choose() {
    Close();
    KeepHighlightInItems();
    if (Combo) Combo->SelectedItem(Highlight);
    else if (Callback) Callback(Highlight);
}

void cComboBoxDropDown::Cancel() {
    Close();
    if (Combo) Combo->Open = false;
    else if (Callback) Callback(-1);
}

// A mouse press outside the list. When it lands on the box, the box must
// not reopen the list from the same press. True when the press stays here.
bool cComboBoxDropDown::CancelByPress() {
    cVec2 mouse = cInput::GetMousePosition();
    if (Combo && WndRects::Contains(Combo->AnchorClip, mouse)) Combo->JustClosed = true;
    Cancel();
    return WndRects::Contains(Bounds, mouse);
}

/* ==== cComboBoxDropDown: keys ==== */

void cComboBoxDropDown::MoveHighlight(int by) {
    int last = Items.Count() - 1;
    int next = Highlight + by;
    if (next > last) next = last;
    if (next < 0) next = last < 0 ? -1 : 0;
    Highlight = next;
    ScrollToCurSel();
}

bool cComboBoxDropDown::OnChar(int, int key) {
    if (!Visible) return false;
    if (cWidgets::IsCaptured() && PressedPart != cTheme::Parts::DropDownList) return true;
    bool leftThumbHeld = cInput::IsDown(cInputCode::LeftThumbUp) || cInput::IsDown(cInputCode::LeftThumbDown);
    switch (key) {
        case cInputCode::Up:
        case cInputCode::LeftThumbUp: MoveHighlight(-1); break;
        case cInputCode::Down:
        case cInputCode::LeftThumbDown: MoveHighlight(1); break;
        case cInputCode::RightThumbUp:
            if (!leftThumbHeld) MoveHighlight(-1);
            break;
        case cInputCode::RightThumbDown:
            if (!leftThumbHeld) MoveHighlight(1);
            break;
        default: break;
    }
    return true;
}

/* ==== cComboBoxDropDown: presses ==== */

bool cComboBoxDropDown::PressList(int key) {
    PressedPart = cTheme::Parts::DropDownList;
    cWidgets::SetCapture(this);
    PressKey = key;
    if (key != cInputCode::LeftButton) AutoScroll = false;
    return true;
}

bool cComboBoxDropDown::OnButtonDown(int key) {
    if (!Visible) return false;
    cVec2 mouse = cInput::GetMousePosition();
    bool insideForm = true;
    if (Combo) {
        cWnd* top = Combo->GetTopLevelParent();
        insideForm = GetTheme().DropDownInForm && WndRects::Contains((top ? top : Combo)->Bounds, mouse);
    }
    bool handled = cWnd::OnButtonDown(key);  // the scroll bar and the wheel
    if (!insideForm && !handled) {
        if (IsMouseButton(key)) return CancelByPress();
        if (IsCancelKey(key)) Cancel();
        else if (key == cInputCode::Tab) Choose();
        else if (IsPressKey(key)) return PressList(key);
        return true;
    }
    if (PressedPart != 0) return true;  // a scroll-bar drag
    if (IsCancelKey(key)) Cancel();
    else if (key == cInputCode::Tab) Choose();
    else if (IsPressKey(key)) return PressList(key);
    else if (key == cInputCode::LeftButton) {
        if (GetMouseOver() != 0) return PressList(key);
        return CancelByPress() || insideForm;
    }
    return true;
}

/* ==== cComboBoxDropDown: releases ==== */

bool cComboBoxDropDown::CaptureModeOfOpener() const {
    return Combo ? Combo->CaptureMode : GetTheme().ComboBoxCaptureMode;
}

// The release of the click that opened the list lands outside its rows
// (on the box, typically): it is forgiven once, and the list stays open
// for a second click.
bool cComboBoxDropDown::OnButtonUp(int key) {
    if (!Visible) return false;
    if (PressKey == -1) return cWnd::OnButtonUp(key);
    if (key != PressKey || PressedPart != cTheme::Parts::DropDownList) return true;
    if (key != cInputCode::LeftButton) {
        Choose();
        return true;
    }
    bool inside = WndRects::Contains(ClientArea, cInput::GetMousePosition());
    // The hover was taken at the start of the frame; a move queued before
    // this release may have left that row.
    if (inside) GetMouseOver();
    if (!CaptureModeOfOpener() && !inside && !SecondChance) {
        SecondChance = true;
        PressKey = -1;
        if (cWidgets::IsCaptured(this)) cWidgets::ReleaseCapture();
        PressedPart = 0;
        return true;
    }
    if (inside) Choose();
    else Cancel();
    return true;
}

}  // namespace orvex
