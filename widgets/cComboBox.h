// cComboBox: a selector bound to a caller-owned int, the index of the chosen
// item in a list of strings. It shows the chosen item; a press opens a
// cComboBoxDropDown on the pop-up layer, and the arrow keys step the choice
// without opening it. A changed choice sends SelectionChanged to the parent.
#pragma once

#include "foundation/cList.h"
#include "foundation/cMat4.h"
#include "foundation/cStr.h"
#include "widgets/cWnd.h"

namespace orvex {

class cComboBoxDropDown;

/*
================================================================================
cComboBox

An index outside the items shows an empty text and is never corrected here;
the next arrow step moves it into range. The list it opens keeps a pointer
back to it; the destructor detaches that list, which then closes and fades
as a free list that reports to nobody.
================================================================================
*/
class cComboBox : public cWnd {
public:
    bool TabStop;        // true after construction
    cStr Caption;        // left of the box; may be empty
    cList<cStr> Items;   // the choices
    int DropDownId;      // widget ID of the list opened last; -1 none (the slot may be reused since)
    int* Value;          // bound index
    cRect BoxRel, CaptionRel;  // relative to the parent's content; CaptionRel empty without a caption
    float HotTend, HotTarget;
    float GrowthTend, GrowthTarget;  // pixels; start at the theme's NormalGrowth
    float FocusTend, FocusTarget;    // 1 while hot, or focused and closed
    cRect RelBounds;     // union of box and caption
    cRect Box;           // absolute, rounded
    cRect AnchorRect;    // the box's width, the height grown by HotGrowth: the list opens against it
    cRect AnchorClip;    // AnchorRect within the parent's child clip
    cRect CaptionRect;   // absolute, rounded
    cRect CaptionClip;   // a click in it focuses the box
    cMat4 Transform;     // the growth about the box's centre
    bool Open;           // the list is open
    bool JustClosed;     // a press on the box closed the list this frame: that press must not reopen it
    bool CaptureMode;    // the box itself holds the capture while the opening key or button is down
    int PressKey;        // key that opened the list; -1 none
    bool KeyStepping;    // holding the capture while an arrow key steps the choice
    int StepKey;         // key that started stepping; -1 none
    float Widest;        // width of the widest item text in the theme's ComboBoxFontID

    // The owner adds the box with parent->AddChild. A null caption is none.
    cComboBox(cWnd* parent, int* value, const char* caption, const cList<cStr>& items, float x, float y, int align,
              bool visible, bool enabled);
    ~cComboBox() override;

    // Replaces the choices; the bound index is left as it is.
    void SetItems(const cList<cStr>& items);
    // One arrow step of the choice; notifies when it changed.
    void HandleSelection(int key);
    // The list's choice: writes and notifies when index is an item other
    // than the bound one; the box is closed in every case.
    void SelectedItem(int index);

    bool OnButtonDown(int key) override;
    bool OnButtonUp(int key) override;
    bool OnChar(int ch, int key) override;
    void OnRender() override;
    bool IsHot(bool claimed) override;
    int GetType() const override;
    cRect GetRelBounds() override;
    float GetWithinToolBarWidth() override;
    void CalcRects() override;
    void CalcRelBounds() override;
    bool GetTabStop() const override;
    void SetTabStop(bool tabStop) override;

    // The hot, growth and focus tends, then the window's.
    void CalcTends();

private:
    bool OpenList(int key);
    // The list at DropDownId when it is still this box's; null otherwise.
    cComboBoxDropDown* OwnList() const;
    void DetachList();
    void GoIdleWhenUnusable();
    void Notify(int old);
};

}  // namespace orvex
