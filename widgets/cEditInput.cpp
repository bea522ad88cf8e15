/*
 * The text field's editing behaviour. OnTabStop starts an edit: it fills the buffer from the
 * variable, takes the capture and the focus, and selects everything. While the capture is held,
 * OnButtonDown, OnChar, OnMouseMove and OnButtonUp drive the caret, the selection, the clipboard
 * and undo. An edit ends through CommitAndRelease or Cancel, and both finish in EndEditing. Keys
 * that act once per press go through OnEditingKey; repeating keys arrive in OnChar with ch -1 and
 * go to OnEditingChar. Typing, deleting, cutting and pasting record an undo snapshot first.
 */
#include <cstring>

#include "foundation/cTimer.h"
#include "io/cIO.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "widgets/cControl.h"
#include "widgets/cEdit.h"
#include "widgets/cWidgets.h"
#include "widgets/cWndRects.h"

/*
Sections:
  editing     begin, commit, cancel
  selection   clearing, extending by arrows, Home and End
  text        deleting, inserting, clipboard
  buttons     OnButtonDown, OnButtonUp, the keys while editing
  characters  OnChar: typing and repeated editing keys
  mouse       OnMouseMove, OnSetCursor
*/

namespace orvex {

static bool IsShiftDown() { return cInput::IsDown(cInputCode::Shift); }
static bool IsControlDown() { return cInput::IsDown(cInputCode::Control); }
// This relies on the letter codes running on from A: Letter('C') is A + 2.
static int Letter(char c) { return cInputCode::A + (c - 'A'); }

/* ==== cEdit: editing ==== */

bool cEdit::OnTabStop() {
    // A field entered in an inactive parent activates that parent first.
    if (Parent && !Parent->IsActive()) Parent->Activate();
    // The buffer is refreshed first, so the start text taken below is the value as it is shown
    // now.
    SetBufferFromValue();
    cWidgets::SetCapture(this);
    SetFocus(this);
    EditTime = cTimer::GetTimeSec();
    MouseSelecting = false;
    // Everything is selected, so the first typed character replaces the whole value.
    SelectAll();
    m_EditStartText = Text;
    return true;
}

// A buffer nobody changed commits nothing: the shown text may be a rounded
// value (a float of more decimals than shown), and writing it back would
// change the variable behind the user's back.
void cEdit::CommitAndRelease() {
    if (cStr::Compare(Text, m_EditStartText) != 0) SetValueFromBuffer();
    EndEditing();
}

void cEdit::Cancel() { EndEditing(); }

void cEdit::EndEditing() {
    // Only the capture holder releases, so a Cancel after the capture was dropped leaves another
    // widget's capture alone.
    if (IsEditing()) cWidgets::ReleaseCapture();
    // The undo history lasts for one edit only.
    Undos.Free();
    MouseSelecting = false;
}

void cEdit::GoIdleWhenUnusable() {
    // The capture is already gone when Cancel runs, so EndEditing does not release it twice, and
    // the buffer is dropped, not committed.
    if (cControl::DropCaptureWhenUnusable(this)) Cancel();
}

void cEdit::TabAway(bool forward) {
    if (cWnd* top = GetTopLevelParent()) top->GoTab(forward);
}

/* ==== cEdit: selection ==== */

void cEdit::ClearSelection() { SelStart = SelLength = 0; }

void cEdit::SelectAll() {
    SelStart = 0;
    SelLength = Text.Length;
    Caret = Text.Length;
    KeepIndicesInText();
}

// The arrows move the caret end of the selection by one; the other end
// stays.
void cEdit::ExtendLeft() {
    if (!HasSelection()) {
        // This is called before the caret moves: with no selection and the caret at 3, it selects
        // [2, 3), and the caller then moves the caret to 2, the selection's start.
        SelStart = Caret - 1;
        SelLength = 1;
    } else if (SelStart == Caret) {
        SelStart--;
        SelLength++;
    } else if (SelStart + SelLength == Caret) {
        SelLength--;
    }
    if (SelLength == 0) SelStart = 0;
}

void cEdit::ExtendRight() {
    if (!HasSelection()) {
        // With the caret at 3 this selects [3, 4), and the caller then moves the caret to 4.
        SelStart = Caret;
        SelLength = 1;
    } else if (SelStart == Caret) {
        SelStart++;
        SelLength--;
    } else if (SelStart + SelLength == Caret) {
        SelLength++;
    }
    if (SelLength == 0) SelStart = 0;
}

void cEdit::ExtendHome() {
    if (!HasSelection())
        SelLength = Caret;
    else if (SelStart < Caret)
        SelLength = SelStart;
    else
        SelLength += Caret;
    // With [2, 5) selected and the caret at 5, this leaves [0, 2); with the caret at 2, it leaves
    // [0, 5).
    SelStart = 0;
}

void cEdit::ExtendEnd() {
    int length = Text.Length;
    if (!HasSelection()) {
        SelStart = Caret;
        SelLength = length - Caret;
    } else if (SelStart < Caret) {
        SelLength += length - Caret;
    } else {
        // With the caret at the start, [2, 5) in 8 characters becomes [5, 8); with the caret at 5,
        // it becomes [2, 8).
        SelStart += SelLength;
        SelLength = length - SelStart;
    }
    if (SelLength == 0) SelStart = 0;
}

/* ==== cEdit: text ==== */

// The caret goes to where the selection was.
void cEdit::DeleteSelection() {
    // Clamping comes first, so the move below stays inside the text.
    KeepIndicesInText();
    if (!HasSelection()) return;
    int end = SelStart + SelLength;
    // The tail moves together with its terminator: deleting [1, 3) from "abcdef" moves 4 bytes,
    // "def" and the terminator, to index 1, which leaves "adef".
    memmove(Text.Str + SelStart, Text.Str + end, size_t(Text.Length - end) + 1);
    Text.Length -= SelLength;
    Caret = SelStart;
    ClearSelection();
}

void cEdit::InsertAtCaret(const char* text, int count) {
    // Callers delete any selection first; this only inserts.
    Text.Insert(Caret, text, 0, count);
    Caret += count;
}

void cEdit::CopySelection() {
    if (!HasSelection()) return;
    cStr selected(Text.Ptr() + SelStart, SelLength);
    cIO::CopyToClipboard(selected);
}

void cEdit::Cut() {
    // With ForceReadOnly, a cut re-sets ReadOnly and does nothing else, not even the copy.
    if (ForceReadOnly) {
        ReadOnly = true;
        return;
    }
    if (ReadOnly || !HasSelection()) return;
    RecordUndo();
    Caret = SelStart;
    CopySelection();
    DeleteSelection();
}

// Characters the field's font cannot show are dropped.
void cEdit::Paste() {
    if (ReadOnly) return;
    // The font is looked up once, on the first paste.
    static const int font = cRender::GetFontID("Tahoma 8");
    cStr pasted;
    cIO::CopyFromClipboard(&pasted);
    cRender::EnsurePrintable(font, &pasted);
    // A snapshot is taken only when something will change.
    if (HasSelection() || !pasted.IsEmpty()) RecordUndo();
    if (HasSelection()) DeleteSelection();
    InsertAtCaret(pasted, pasted.Length);
    EditTime = cTimer::GetTimeSec();
}

/* ==== cEdit: buttons ==== */

bool cEdit::OnButtonDown(int key) {
    // A field that was hidden or disabled mid-edit is cancelled before the press is looked at.
    GoIdleWhenUnusable();
    if (!cControl::IsUsable(this)) return false;
    cVec2 mouse = cInput::GetMousePosition();
    bool inside = WndRects::Contains(Clip, mouse);
    bool left = key == cInputCode::LeftButton, right = key == cInputCode::RightButton;
    if (!IsEditing()) {
        // An idle field starts editing on a left click inside it and takes the event.
        if (left && inside) return OnTabStop();
        // A right click inside, or a click on the caption, only focuses the field, and the event
        // goes on to others.
        if ((right && inside) || ((left || right) && WndRects::Contains(CaptionClip, mouse))) SetFocus(this);
        return false;
    }
    if (left && inside) {
        // When editing, the first click of a double click cleared the selection, so the second
        // click selects everything.
        if (!HasSelection() && cInput::IsDoubleClick()) {
            SelectAll();
            return true;
        }
        int at = ToCarriagePos(mouse.x);
        if (at != Caret) EditTime = cTimer::GetTimeSec();
        Caret = at;
        ClearSelection();
        MouseSelecting = true;
        return true;
    }
    // A click elsewhere ends editing and goes on to what is under the mouse.
    if ((left || right || key == cInputCode::MiddleButton) && !inside) {
        CommitAndRelease();
        return false;
    }
    if (MouseSelecting) return true;
    return OnEditingKey(key);
}

// The keys that act on their press while editing; every other key is
// swallowed.
bool cEdit::OnEditingKey(int key) {
    float now = cTimer::GetTimeSec();
    switch (key) {
        case cInputCode::Esc: Cancel(); return true;
        case cInputCode::Home:
            // Shift+Home extends the selection before the caret moves, because ExtendHome reads
            // the old caret.
            if (!IsShiftDown()) ClearSelection();
            if (Caret != 0) {
                if (IsShiftDown()) ExtendHome();
                EditTime = now;
                Caret = 0;
            }
            return true;
        case cInputCode::End:
            if (!IsShiftDown()) ClearSelection();
            if (Caret != Text.Length) {
                if (IsShiftDown()) ExtendEnd();
                EditTime = now;
                Caret = Text.Length;
            }
            return true;
        case cInputCode::Enter:
        case cInputCode::GamepadA: CommitAndRelease(); return true;
        // Start commits the edit but passes the key on.
        case cInputCode::Start: CommitAndRelease(); return false;
        // The wheel also scrolls the window behind.
        case cInputCode::WheelUp:
        case cInputCode::WheelDown: CommitAndRelease(); return false;
        default: break;
    }
    // Other keys are swallowed while editing. Ctrl+A, C and X act once per press, while Ctrl+V and
    // Z repeat through OnEditingChar.
    if (!IsControlDown()) return true;
    if (key == Letter('A')) SelectAll();
    if (key == Letter('C')) CopySelection();
    if (key == Letter('X')) Cut();
    return true;
}

bool cEdit::OnButtonUp(int key) {
    if (!IsEditing()) return false;
    // Releasing the left button ends a drag selection.
    if (key == cInputCode::LeftButton) MouseSelecting = false;
    return true;
}

/* ==== cEdit: characters ==== */

bool cEdit::OnChar(int ch, int key) {
    GoIdleWhenUnusable();
    if (!IsEditing()) return false;
    if (MouseSelecting) return true;
    // ReadOnly is re-set on every character, so the owner cannot clear it while it is forced.
    if (ForceReadOnly) ReadOnly = true;
    if (ch == -1) {
        OnEditingChar(key);
        return true;
    }
    if (ReadOnly) return true;
    // The snapshot is taken before the selection goes, so undo brings the selection back.
    RecordUndo();
    if (HasSelection()) {
        DeleteSelection();
        Scroll();
    }
    EditTime = cTimer::GetTimeSec();
    // Only the low byte of ch is inserted.
    char c = char(ch);
    InsertAtCaret(&c, 1);
    return true;
}

// Editing keys arrive here with their repeats.
void cEdit::OnEditingChar(int key) {
    float now = cTimer::GetTimeSec();
    bool shift = IsShiftDown();
    // Right-thumb steps are ignored while the left thumb is held up or down.
    bool thumbHeld = cInput::IsDown(cInputCode::LeftThumbUp) || cInput::IsDown(cInputCode::LeftThumbDown);
    switch (key) {
        case cInputCode::BackSpace:
            if (ReadOnly) return;
            if (HasSelection()) {
                RecordUndo();
                EditTime = now;
                DeleteSelection();
            } else if (Caret > 0) {
                RecordUndo();
                EditTime = now;
                // The character before the caret becomes the selection; deleting it leaves the
                // caret one place to the left.
                SelStart = Caret - 1;
                SelLength = 1;
                DeleteSelection();
            }
            return;
        case cInputCode::Delete:
            if (ReadOnly) return;
            if (HasSelection()) {
                RecordUndo();
                DeleteSelection();
                EditTime = now;
            } else if (Caret < Text.Length) {
                RecordUndo();
                // The character at the caret is deleted, and the caret stays where it is.
                SelStart = Caret;
                SelLength = 1;
                DeleteSelection();
            }
            return;
        case cInputCode::Left:
            if (!shift) ClearSelection();
            if (Caret > 0) {
                // The selection is extended before the caret moves, because ExtendLeft reads the
                // old caret.
                if (shift) ExtendLeft();
                EditTime = now;
                Caret--;
            }
            return;
        case cInputCode::Right:
            if (!shift) ClearSelection();
            if (Caret < Text.Length) {
                if (shift) ExtendRight();
                EditTime = now;
                Caret++;
            }
            return;
        case cInputCode::RightThumbDown:
            if (thumbHeld) return;
            [[fallthrough]];
        case cInputCode::Tab:
        case cInputCode::Down:
        case cInputCode::LeftThumbDown:
            // The value is written before the focus moves on.
            CommitAndRelease();
            TabAway(true);
            return;
        case cInputCode::RightThumbUp:
            if (thumbHeld) return;
            [[fallthrough]];
        case cInputCode::Up:
        case cInputCode::LeftThumbUp:
            CommitAndRelease();
            TabAway(false);
            return;
        default: break;
    }
    if (!IsControlDown()) return;
    if (key == Letter('V')) Paste();
    if (key == Letter('Z') && !ReadOnly) Undo();
}

/* ==== cEdit: mouse ==== */

// The end of the selection away from the caret stays where it is.
bool cEdit::OnMouseMove() {
    if (!IsEditing()) return false;
    if (!MouseSelecting) return true;
    int at = ToCarriagePos(cInput::GetMousePosition().x);
    if (at == Caret) return true;
    int anchor = Caret;
    // The anchor is the end of the selection away from the caret, or the caret itself when nothing
    // is selected. With [2, 5) selected and the caret at 5, moving to 7 gives [2, 7), and moving
    // to 1 gives [1, 2).
    if (HasSelection()) anchor = Caret == SelStart ? SelStart + SelLength : SelStart;
    SelStart = at < anchor ? at : anchor;
    SelLength = at < anchor ? anchor - at : at - anchor;
    if (SelLength == 0) SelStart = 0;
    Caret = at;
    return true;
}

bool cEdit::OnSetCursor(cInput::Cursor::Enum* cursor) {
    if (!IsEditing()) return false;
    *cursor = cInput::Cursor::TextBeam;
    return true;
}

}  // namespace orvex
