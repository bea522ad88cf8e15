// cComboBoxDropDown: the pop-up list of a combo box, or a free pop-up list
// that reports the choice through a callback. It places itself against the
// box (or the mouse) inside the viewport, scrolls when the items do not fit,
// moves a highlight with the mouse and the keys, and closes on a choice or a
// cancel; the registry deletes it once it has faded out.
#pragma once

#include "foundation/cList.h"
#include "foundation/cStr.h"
#include "widgets/cWnd.h"

namespace orvex {

class cComboBox;

/*
================================================================================
cComboBoxDropDown

Sections of the implementation:
  cComboBoxDropDown.cpp       construction, placement, rows, drawing
  cComboBoxDropDownInput.cpp  keys, presses, releases, choosing and closing

A combo box registers its list on layer 4 itself; the creator of a free
list registers it. A free list calls callback(index) on a choice and
callback(-1) on a cancel. The highlight stays within -1..count-1.
================================================================================
*/
class cComboBoxDropDown : public cWnd {
public:
    void (*Callback)(int);   // receiver of a free list's choice; null for a combo box's list
    cComboBox* Combo;        // owning combo box; null for a free (or detached) list
    cList<cStr> Items;       // copy of the choices
    int Highlight;           // highlighted item, -1 none
    int FirstRow, LastRow;   // first and last item visible
    bool OpenedByMouse;      // opened by the left button (true by default)
    cList<cRect> ItemRects;  // per item; empty outside the visible rows
    float HighlightTend, HighlightTarget;
    bool SecondChance;       // the release of the opening click, outside the list, has been forgiven
    int PressKey;            // key pressed on the list, -1 none
    int Rows;                // visible rows
    float ItemWidth;         // width of an item rectangle

    explicit cComboBoxDropDown(cComboBox* combo);
    // A free list in the standard bevelled theme, opening at the mouse.
    cComboBoxDropDown(void (*callback)(int), const cList<cStr>& items, int selected);
    ~cComboBoxDropDown() override;

    void Init();
    // Size, side and rows against the viewport.
    void CalcPreRects();
    // Scrolls by whole rows so that the highlight is visible.
    void ScrollToCurSel();
    // Dragging the pressed list past its ends scrolls it once the mouse
    // has been over the rows.
    void EnableArrowScroll();

    bool OnButtonDown(int key) override;
    bool OnButtonUp(int key) override;
    bool OnChar(int ch, int key) override;
    void OnRender() override;
    bool IsDead() override;
    bool IsHot(bool claimed) override;
    bool IsActive() override;
    void CalcRects() override;
    int GetMouseOver() override;
    float GetArrowScrollSpeed() override;
    float GetWheelScrollSpeed() override;

    void CalcTends();

private:
    cComboBoxDropDown(void (*callback)(int), cComboBox* combo, const cList<cStr>& items, int selected,
                      const cTheme* theme);

    int m_FilledFirst, m_FilledLast;  // rows whose rectangles are set: only they are cleared again

    bool IsFree() const { return Combo == nullptr; }
    bool CaptureModeOfOpener() const;
    // The highlight within -1..count-1.
    void KeepHighlightInItems();
    void MoveHighlight(int by);
    bool PressList(int key);
    void Choose();
    void Cancel();
    // The pressed key is let go, the list hides and fades out.
    void Close();
    bool CancelByPress();
};

}  // namespace orvex
