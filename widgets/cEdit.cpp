/*
 * Construction, value binding and undo of the text field. Each constructor runs Init, which resets
 * every field and places the control, and then sets its one binding. SetBufferFromValue formats
 * the bound int, float or string into Text. SetValueFromBuffer parses Text back, clamps it to the
 * optional limits and writes the variable only when it changed. It then pushes a linked Upper or
 * Lower edit apart with NotifySibling and tells the parent the old and new values. Undo restores
 * Text, caret and selection from the newest snapshot.
 */
#include "widgets/cEdit.h"

#include <climits>
#include <cstdio>

#include "widgets/cControl.h"
#include "widgets/cWidgets.h"

namespace orvex {

// Defined here rather than in the header: readers take them at run time.
const int cEdit::Prec = 3;
const float cEdit::Epsilon = 0.001f;

/* ==== cEdit: construction ==== */

cEdit::cEdit(cWnd* parent, int* value, const char* caption, float x, float y, int align, bool visible,
             bool enabled) {
    // Init nulls every binding, so it has to run before the binding is set.
    Init(parent, caption, x, y, align, visible, enabled);
    IntValue = value;
}

cEdit::cEdit(cWnd* parent, float* value, const char* caption, float x, float y, int align, bool visible,
             bool enabled) {
    Init(parent, caption, x, y, align, visible, enabled);
    FloatValue = value;
}

cEdit::cEdit(cWnd* parent, cStr* value, const char* caption, float x, float y, int align, bool visible,
             bool enabled) {
    Init(parent, caption, x, y, align, visible, enabled);
    StrValue = value;
    m_StringField = true;
}

void cEdit::Init(cWnd* parent, const char* caption, float x, float y, int align, bool visible, bool enabled) {
    Caption = caption;  // null reads as empty
    IntValue = nullptr;
    FloatValue = nullptr;
    StrValue = nullptr;
    IntMin = IntMax = nullptr;
    FloatMin = FloatMax = nullptr;
    HotTend = HotTarget = 0;
    Rect = FieldRel = CaptionRel = CaptionRect = CaptionClip = RelBounds = cRect::Empty;
    Transform = cMat4::Identity;
    EditTime = 0;
    Caret = SelStart = SelLength = 0;
    ScrollX = 0;
    MouseSelecting = ReadOnly = ForceReadOnly = false;
    Upper = Lower = nullptr;
    m_StringField = false;
    // Place comes before the growth tends, since GetTheme reads the theme that Place takes from
    // the root.
    cControl::Place(this, parent, x, y, align, visible, enabled);
    GrowthTend = GrowthTarget = GetTheme().NormalGrowth;
}

cEdit::~cEdit() {}

void cEdit::Unbind() {
    IntValue = nullptr;
    FloatValue = nullptr;
    StrValue = nullptr;
}

int cEdit::GetType() const { return Types::Edit; }
cRect cEdit::GetRelBounds() { return RelBounds; }
float cEdit::GetWithinToolBarWidth() { return RelBounds.Width(); }
bool cEdit::GetTabStop() const { return true; }
bool cEdit::IsEditing() const { return cWidgets::IsCaptured(this); }

/* ==== cEdit: values ==== */

void cEdit::SetBufferFromValue() {
    if (IntValue) {
        char number[16];
        // The 16 bytes hold the 11 characters of a 32-bit int's minimum plus the terminator.
        snprintf(number, sizeof(number), "%d", *IntValue);
        Text.Copy(number);
    } else if (FloatValue) {
        Text = cStr::ToString(*FloatValue, Prec);
    } else if (StrValue) {
        Text = *StrValue;
    } else {
        return;
    }
    // The new text may be shorter than the old, so the caret and selection are pulled back inside
    // it.
    KeepIndicesInText();
}

void cEdit::SetValueFromBuffer() {
    int id = cWidgets::GetWidgetID(this);
    if (IntValue) {
        int v;
        if (!cStr::ToInt(Text, &v)) return;
        // The value is clamped before the comparison: with IntMax 100 and the value already at
        // 100, typing 150 writes nothing and sends nothing.
        Clamp(&v);
        if (v == *IntValue) return;
        int old = *IntValue;
        *IntValue = v;
        // The linked edit is adjusted before the parent hears of the change, so the message
        // handler already sees both values in order.
        NotifySibling();
        if (Parent) Parent->MsgProc(id, Msgs::EditIntChanged, &old, IntValue);
    } else if (FloatValue) {
        float v;
        if (!cStr::ToFloat(Text, &v)) return;
        Clamp(&v);
        if (v == *FloatValue) return;
        float old = *FloatValue;
        *FloatValue = v;
        NotifySibling();
        if (Parent) Parent->MsgProc(id, Msgs::EditFloatChanged, &old, FloatValue);
    } else if (StrValue) {
        if (cStr::Compare(Text, *StrValue) == 0) return;
        cStr old(*StrValue);
        *StrValue = Text;
        // old is a local copy, so its pointer is good only for the duration of the call.
        if (Parent) Parent->MsgProc(id, Msgs::EditStringChanged, old.Ptr(), StrValue->Ptr());
    }
}

void cEdit::Clamp(int* value) const {
    if (IntMin && *value < *IntMin) *value = *IntMin;
    // The maximum is applied last: with a minimum of 10 and a maximum of 5, a value of 7 becomes
    // 10 and then 5.
    if (IntMax && *value > *IntMax) *value = *IntMax;
}

void cEdit::Clamp(float* value) const {
    if (FloatMin && *value < *FloatMin) *value = *FloatMin;
    if (FloatMax && *value > *FloatMax) *value = *FloatMax;
}

void cEdit::Clamp() {
    if (IntValue) {
        int v = *IntValue;
        Clamp(&v);
        if (v == *IntValue) return;
        *IntValue = v;
    } else if (FloatValue) {
        float v = *FloatValue;
        Clamp(&v);
        if (v == *FloatValue) return;
        *FloatValue = v;
    } else {
        return;
    }
    // No NotifySibling and no message here; only the buffer is reformatted.
    SetBufferFromValue();
}

// The upper end wins when both are linked. The int rule saturates: at the
// ends of the range there is no room beyond, and wrapping would turn the
// order around.
void cEdit::NotifySibling() {
    if (Upper) {
        if (IntValue && Upper->IntValue) {
            int v = *IntValue;
            // With this value at 5 and Upper at 5, Upper becomes 6; an Upper of 7 is left alone.
            // An int binding and a float binding never push each other.
            if (*Upper->IntValue <= v) *Upper->IntValue = v == INT_MAX ? INT_MAX : v + 1;
        } else if (FloatValue && Upper->FloatValue) {
            float v = *FloatValue;
            // Upper is kept at least Epsilon above: with this value at 1.0, an Upper of 1.0005
            // becomes 1.001.
            if (v > *Upper->FloatValue - Epsilon) *Upper->FloatValue = v + Epsilon;
        }
    } else if (Lower) {
        if (IntValue && Lower->IntValue) {
            int v = *IntValue;
            if (*Lower->IntValue >= v) *Lower->IntValue = v == INT_MIN ? INT_MIN : v - 1;
        } else if (FloatValue && Lower->FloatValue) {
            float v = *FloatValue;
            if (v < *Lower->FloatValue + Epsilon) *Lower->FloatValue = v - Epsilon;
        }
    }
}

/* ==== cEdit: undo ==== */

void cEdit::RecordUndo() { Undos.Add(UndoInfo{Text, Caret, SelStart, SelLength}); }

void cEdit::Undo() {
    if (Undos.IsEmpty()) return;
    UndoInfo& last = Undos.Last();
    Text = last.Text;
    Caret = last.Caret;
    SelStart = last.SelStart;
    SelLength = last.SelLength;
    // The snapshot is removed only after its fields are copied, since last refers into the list.
    Undos.RemoveAt(Undos.Count() - 1);
    KeepIndicesInText();
}

void cEdit::KeepIndicesInText() {
    int length = Text.Length;
    if (Caret < 0) Caret = 0;
    if (Caret > length) Caret = length;
    if (SelStart < 0) SelStart = 0;
    if (SelStart > length) SelStart = length;
    // SelStart is clamped first, so the length limit uses the clamped value: with 5 characters, a
    // start of 3 and a length of 4 leave a length of 2.
    if (SelLength > length - SelStart) SelLength = length - SelStart;
    // A zero or negative length resets both, keeping SelStart at 0 when there is no selection.
    if (SelLength <= 0) SelStart = SelLength = 0;
}

}  // namespace orvex
