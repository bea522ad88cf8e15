/*
 * Turns mouse and key events into form actions, always after the base cWnd handler has had the
 * event and only when it returns true. A left press on the caption, a title-bar button or the size
 * grip records the part in PressedPart and the mouse in DragMousePos, and takes the mouse capture.
 * Moves during a caption or grip drag shift or resize the form and rerun CalcRects. A release acts
 * on a button only when the pointer is still over that button. Keys step the tab order, and the
 * cursor shows the corner arrow for the grip.
 */
#include "platform/cInput.h"
#include "widgets/cForm.h"
#include "widgets/cWndRects.h"
#include "widgets/cWidgets.h"

/*
Sections:
  buttons    OnButtonDown, OnButtonUp: caption, buttons, size grip
  movement   OnMouseMove: caption and size-grip drags
  keys       OnChar: the tab order
  cursor     OnSetCursor
*/

namespace orvex {

using namespace WndRects;

/* ==== cForm: buttons ==== */

void cForm::PressFormPart(int part, const cVec2& mouse) {
    // The capture keeps later moves and the release coming to this form even after the pointer
    // leaves it; OnMouseMove measures drag steps from DragMousePos.
    PressedPart = part;
    DragMousePos = mouse;
    cWidgets::SetCapture(this);
}

bool cForm::OnButtonDown(int key) {
    // WheelScroll is false only for a minimized form, and it is set before the base handler is
    // called.
    WheelScroll = FormState != States::Minimized;
    if (!cWnd::OnButtonDown(key)) return false;
    // Only a left press starts a form action, and only when the base handler has left no part
    // marked pressed.
    if (key != cInputCode::LeftButton || PressedPart != 0) return true;
    cVec2 mouse = cInput::GetMousePosition();
    int part = GetMouseOver();
    switch (part) {
        case cTheme::Parts::FormSizeGrip:
            // DragOffset keeps the grip's distance from the right-lower corner (Right, Top), so
            // the corner follows the mouse without a jump: Right 500, Top 10, mouse (495, 12)
            // gives (5, -2); a move to (520, 40) then sets Right 525, Top 38.
            DragOffset = cVec2(Bounds.Right, Bounds.Top) - mouse;
            PressFormPart(part, mouse);
            break;
        case cTheme::Parts::FormClose:
        case cTheme::Parts::FormMinimize:
        case cTheme::Parts::FormMaximize: PressFormPart(part, mouse); break;
        case cTheme::Parts::FormCaption:
            // A double click on the caption restores a minimized form, because Minimize toggles;
            // on any other form it toggles maximized.
            if (cInput::IsDoubleClick()) {
                if (FormState == States::Minimized) Minimize();
                else ToggleMaximized();
            } else if (FormState != States::Maximized) {
                PressFormPart(part, mouse);  // a maximized form stays where it is
            }
            break;
        default: break;
    }
    return true;
}

// A button acts only when released over itself.
bool cForm::OnButtonUp(int key) {
    // Saved first because PressedPart is checked again below, after the base handler has run.
    int pressed = PressedPart;
    if (!cWnd::OnButtonUp(key)) return false;
    if (PressedPart != 0) return true;
    int over = GetMouseOver();
    // Releasing elsewhere cancels, so a press on Close that is dragged onto the caption does
    // nothing.
    if (over != pressed) return true;
    if (pressed == cTheme::Parts::FormClose) Close();
    else if (pressed == cTheme::Parts::FormMinimize) Minimize();
    else if (pressed == cTheme::Parts::FormMaximize) ToggleMaximized();
    return true;
}

/* ==== cForm: movement ==== */

bool cForm::OnMouseMove() {
    cVec2 previous = DragMousePos;  // the base window's handling moves it on
    if (!cWnd::OnMouseMove()) return false;
    cVec2 mouse = cInput::GetMousePosition();
    if (PressedPart == cTheme::Parts::FormCaption) {
        // The step is measured from the last event and not from the press. A minimized form moves
        // through MinOffset because CalcMinStateBounds rebuilds its Bounds from that offset. A
        // normal form moves its Bounds, and CalcRects re-docks its corners while the caption is
        // pressed.
        cVec2 moved = mouse - previous;
        if (FormState == States::Minimized) MinOffset += moved;
        else Bounds = Moved(Bounds, moved.x, moved.y);
        CalcRects();
    } else if (PressedPart == cTheme::Parts::FormSizeGrip) {
        // Only the right and lower edges follow the grip, while Left and Bottom stay where they
        // are.
        Bounds.Right = mouse.x + DragOffset.x;
        Bounds.Top = mouse.y + DragOffset.y;
        CalcRects();
    }
    return true;
}

/* ==== cForm: keys ==== */

bool cForm::OnChar(int, int key) {
    // While this form holds the capture, every key is swallowed, so tabbing cannot move the focus
    // in the middle of a drag.
    if (cWidgets::IsCaptured(this)) return true;
    // Only the active form that is not minimized handles keys; false leaves the key unhandled.
    if (!IsActive() || FormState == States::Minimized) return false;
    switch (key) {
        case cInputCode::Tab:
        case cInputCode::Down:
        case cInputCode::LeftThumbDown: GoTab(true); return true;
        case cInputCode::Up:
        case cInputCode::LeftThumbUp: GoTab(false); return true;
        case cInputCode::RightThumbDown:
        case cInputCode::RightThumbUp:
            // The right stick tabs only while the left one is not held.
            if (!cInput::IsDown(cInputCode::LeftThumbUp) && !cInput::IsDown(cInputCode::LeftThumbDown))
                GoTab(key == cInputCode::RightThumbDown);
            // The key counts as handled even when the held left stick blocks the step.
            return true;
        default: return false;
    }
}

/* ==== cForm: cursor ==== */

bool cForm::OnSetCursor(cInput::Cursor::Enum* cursor) {
    // Checked before the base handler, so the corner cursor stays for the whole grip drag even
    // when the pointer leaves the grip.
    if (PressedPart == cTheme::Parts::FormSizeGrip) {
        *cursor = cInput::Cursor::BottomRightCorner;
        return true;
    }
    if (cWnd::OnSetCursor(cursor)) return true;
    // Hovering over the grip shows the corner cursor only when the base handler has set no cursor.
    if (MouseOverPart == cTheme::Parts::FormSizeGrip) {
        *cursor = cInput::Cursor::BottomRightCorner;
        return true;
    }
    return false;
}

}  // namespace orvex
