// cEdit: the single-line text field, bound to a caller's int, float or
// string. It shows the variable's value, formatted anew every frame, until
// a click or the tab key starts editing a private buffer with a caret, a
// selection, the clipboard and undo; a commit parses, clamps, writes the
// variable and notifies the parent, a cancel drops the buffer.
#pragma once

#include "foundation/cList.h"
#include "foundation/cMat4.h"
#include "widgets/cWnd.h"

namespace orvex {

/*
================================================================================
cEdit

Sections of the implementation:
  cEdit.cpp        construction, values: format, commit, clamp, link, undo
  cEditInput.cpp   editing: begin and end, keys, characters, mouse
  cEditLayout.cpp  layout, caret position, scrolling, hot state, drawing

Editing is holding the registry's capture. Selections: SelLength 0 means
none, and SelStart is then 0; Caret, SelStart and SelStart + SelLength stay
within the text.
================================================================================
*/
class cEdit : public cWnd {
public:
    // Decimals of floats shown in edit fields and written to XML.
    static const int Prec;
    // Gap kept between the values of linked float edits.
    static const float Epsilon;

    struct UndoInfo {
        cStr Text;
        int Caret;
        int SelStart;
        int SelLength;
    };

    cStr Caption;  // left of the field; may be empty
    cStr Text;     // the buffer shown
    int* IntValue;      // exactly one binding is set, until Unbind
    float* FloatValue;
    cStr* StrValue;
    int* IntMin;  // optional limits, the owner's
    int* IntMax;
    float* FloatMin;
    float* FloatMax;
    float HotTend, HotTarget;
    float GrowthTend, GrowthTarget;
    cRect Rect;  // the field, absolute, rounded
    cMat4 Transform;
    cRect FieldRel;     // relative
    cRect CaptionRel;   // relative; empty without a caption
    cRect CaptionRect;  // absolute, rounded
    cRect CaptionClip;  // a click in it focuses the field
    float EditTime;     // of the last caret move or edit: the caret blinks from it
    cRect RelBounds;
    int Caret;  // 0..length, in characters
    int SelStart;
    int SelLength;
    float ScrollX;  // text offset in pixels, never above 0
    bool MouseSelecting;  // a left-button drag selects
    bool ReadOnly;        // the owner's: refuses every change of the text
    bool ForceReadOnly;   // keeps ReadOnly set
    cList<UndoInfo> Undos;  // newest last; only while editing
    cEdit* Upper;  // linked edit whose value stays above this one's
    cEdit* Lower;  // linked edit whose value stays below

    // The owner sets limits, Upper, Lower, ReadOnly and ForceReadOnly after
    // construction and adds the field with parent->AddChild. A null caption
    // is empty.
    cEdit(cWnd* parent, int* value, const char* caption, float x, float y, int align, bool visible, bool enabled);
    cEdit(cWnd* parent, float* value, const char* caption, float x, float y, int align, bool visible, bool enabled);
    cEdit(cWnd* parent, cStr* value, const char* caption, float x, float y, int align, bool visible, bool enabled);
    ~cEdit() override;

    // Forgets the variable (before it goes away): the field keeps its last
    // text and commits nothing.
    void Unbind();
    void SetBufferFromValue();
    // The commit: parse, clamp, write, link, notify. Text that does not parse
    // and a value that does not change do nothing.
    void SetValueFromBuffer();
    // Pulls the bound value into its limits, silently.
    void Clamp();
    void Clamp(int* value) const;
    void Clamp(float* value) const;
    // Keeps the linked edit's value beyond this one's.
    void NotifySibling();
    void RecordUndo();
    void Undo();
    // The caret position nearest the screen x.
    int ToCarriagePos(float x);
    // Keeps the caret in view.
    void Scroll();

    bool OnButtonDown(int key) override;
    bool OnButtonUp(int key) override;
    bool OnMouseMove() override;
    bool OnChar(int ch, int key) override;
    void OnRender() override;
    bool IsHot(bool claimed) override;
    bool OnSetCursor(cInput::Cursor::Enum* cursor) override;
    int GetType() const override;
    cRect GetRelBounds() override;
    float GetWithinToolBarWidth() override;
    void CalcRects() override;
    void CalcRelBounds() override;
    bool OnTabStop() override;
    bool GetTabStop() const override;

    bool IsEditing() const;

private:
    cStr m_EditStartText;  // shown when editing began: an unchanged buffer commits nothing
    bool m_StringField;    // bound to a string at construction: the wide field, after Unbind too

    void Init(cWnd* parent, const char* caption, float x, float y, int align, bool visible, bool enabled);
    void CommitAndRelease();
    void Cancel();
    void EndEditing();
    void GoIdleWhenUnusable();
    // Selection and caret back inside the text, SelStart 0 with no selection.
    void KeepIndicesInText();
    void ClearSelection();
    void SelectAll();
    bool HasSelection() const { return SelLength > 0; }
    void DeleteSelection();
    void InsertAtCaret(const char* text, int count);
    // Shift+arrow steps and Home/End moves of the selection.
    void ExtendLeft();
    void ExtendRight();
    void ExtendHome();
    void ExtendEnd();
    void CopySelection();
    void Cut();
    void Paste();
    void TabAway(bool forward);
    bool OnEditingKey(int key);
    void OnEditingChar(int key);
    float TextWidth(int count);
};

}  // namespace orvex
