// cWnd: the base window of the toolkit. A widget in a tree of windows that
// owns its children and tool bar, lays out its rectangles from its parent's,
// scrolls its content with scroll bars, offers sizing borders, takes the
// mouse and carries the animated states (tends) its theme draws with.
#pragma once

#include "foundation/cList.h"
#include "foundation/cRect.h"
#include "foundation/cSeg.h"
#include "foundation/cVec2.h"
#include "widgets/cTheme.h"
#include "widgets/cWidget.h"

namespace orvex {

class cToolBar;

// Moves an animated state (a tend) toward its target by at most
// rate * frameSec, landing on the target when nearer; a frame of 0 moves
// nothing.
void StepTend(float* value, float target, float rate, float frameSec);

/*
================================================================================
cWnd

Sections of the implementation:
  cWnd.cpp        construction, tree, forwarded operations, tends
  cWndLayout.cpp  CalcRects, scroll bars, sizing borders, GetMouseOver, drawing
  cWndInput.cpp   buttons, wheel, drags, scroll repeats, hot part, cursor

Coordinates: pixels, origin at the lower left of the drawing area, y up, so
a rectangle's Top is its lower edge on screen and Bottom its upper one.
Constructing a window does not register it: register a root with
cWidgets::AddWidget and a child with Parent->AddChild.
================================================================================
*/
class cWnd : public cWidget {
public:
    // GetType codes.
    struct Types {
        enum Enum {
            Wnd = 0,
            Button = 1,
            BindButton = 2,
            CheckBox = 3,
            ComboBox = 4,
            Edit = 5,
            EditSlider = 6,
            Form = 7,
            Panel = 8,
            Separator = 9,
            Slider = 10,
            SliderRanged = 11,
            ToolBar = 12,
            EditVec2 = 13,
            EditVec3 = 14,
            EditVec4 = 15,  // four or more components
            FilePn = 16,
            ImageSwatch = 17,
            ColorSwatch = 18,
            Label = 20,
        };
    };

    // MsgProc codes; the pointers are valid only during the call.
    struct Msgs {
        enum Enum {
            ButtonClicked = 0,      // null, null
            KeyBound = 1,           // previous code, bound int
            CheckBoxToggled = 2,    // bound bool (already toggled), null
            SelectionChanged = 3,   // previous index, bound int
            SliderFloatChanged = 4, // value at press, bound float
            SliderIntChanged = 5,   // value at press, bound int
            EditIntChanged = 6,     // previous value, bound int
            EditFloatChanged = 7,   // previous value, bound float
            EditStringChanged = 8,  // previous text, new text (C strings)
            PanelToggled = 9,       // null, null
            FileChanged = 10,       // previous path, new path (C strings)
        };
    };

    // Scroll tends by index.
    struct ScrollTendIndex {
        enum Enum { VThumbHot = 0, VActive = 1, HThumbHot = 2, HActive = 3, UpHot = 4, DownHot = 5, LeftHot = 6, RightHot = 7 };
    };

    const cTheme* Theme;  // the tree root's, copied at construction
    cWnd* Parent;         // null for a root
    cWnd* Receiver;       // extra receiver of a button's notification, before the parent
    cList<cWnd*> Children;  // owned, in the order added
    cToolBar* ToolBar;      // owned
    // The window whose Children (or ToolBar) holds this one; null when none
    // does. The Parent, except for a composite control's parts, whose Parent
    // is the composite's parent so that their notifications reach it.
    cWnd* Owner;
    cVec2 Pos;              // in the parent's content coordinates
    int Align;              // anchor code placing the relative bounds at Pos; -1 none
    cRect Bounds;
    cRect ClientArea;  // as the derived class lays it out, before the scroll bars' room
    cRect RelClient;   // content relative to the client area's left-upper corner; scrolling moves it
    cRect Client;      // visible client: ClientArea less the scroll bars' room
    cRect Content;     // absolute content; children are laid out in it
    cRect ChildClip;   // handed to children
    cRect Clip;        // own clip
    cRect ClientClip;  // Client within the parent's clip: bounds automatic scrolling
    bool Visible;
    float VisibleTend, VisibleTarget;  // tends move toward their targets (0 or 1)
    bool Enabled;
    float EnabledTend, EnabledTarget;
    float ActiveTend, ActiveTarget;
    int PressedPart;    // cTheme::Parts being pressed or dragged; 0 none
    int MouseOverPart;  // cTheme::Parts under the mouse, set by IsHot; 0 none
    cVec2 DragMousePos;  // mouse at the previous drag step
    cVec2 DragOffset;    // sizing: grabbed corner - mouse; middle drag: mouse at start
    cRect DragRelClient;  // RelClient at the start of a middle drag
    bool FixedContentWidth;  // the content is at least ContentWidth wide
    float ContentWidth;
    bool AlignCaptionBlock;  // caption and field laid out as one block
    bool VScrollBar;
    bool HScrollBar;
    bool WheelScroll;         // the wheel scrolls this window
    bool WheelAnywhere;       // even with the mouse outside its clip
    bool WheelWhileCaptured;  // even while it holds the capture
    bool AutoScroll;          // leaving ClientClip while dragging a part scrolls
    int AutoScrollPart;       // arrow part (9-12) being repeated by automatic scrolling; 0 none
    bool MiddleDrag;          // the middle button drags the content
    bool VScrolling;          // the content is taller than the client
    bool HScrolling;          // wider
    cRect VTrack, HTrack;
    cRect VThumb, HThumb;
    cRect VThumbTravel, HThumbTravel;  // unrounded thumbs: the drag segment's ends
    cRect PageRects[4];   // parts 5-8
    cRect ArrowRects[4];  // parts 9-12
    float ScrollTends[8][2];  // (tend, target) by ScrollTendIndex
    cSeg ThumbDragSeg;     // the mouse is projected onto it while a thumb is dragged
    float HThumbScale, VThumbScale;  // track pixels per content pixel
    float NextRepeatTime;            // of the next arrow or page step; -1 at once
    bool Sizable;
    cRect BorderRects[4];       // parts 24-27: left, upper, right, lower
    cRect CornerRects[4];       // parts 29, 31, 28, 30: upper-left, upper-right, lower-right, lower-left
    cRect CornerInnerRects[4];  // cut out of the corners

    cWnd();
    ~cWnd() override;
    cWnd(const cWnd&) = delete;
    cWnd& operator=(const cWnd&) = delete;

    // --- cWidget ---
    bool OnButtonDown(int key) override;
    bool OnButtonUp(int key) override;
    bool OnMouseMove() override;
    void OnRender() override;
    bool IsHot(bool claimed) override;
    bool OnSetCursor(cInput::Cursor::Enum* cursor) override;
    void OnBringToFront() override;

    // --- windows (forwarded: to Parent; the root answers) ---
    virtual int GetType() const;
    virtual void MsgProc(int id, int code, const void* oldValue, const void* newValue);  // forwarded
    virtual void Activate();          // forwarded
    virtual bool IsActive();          // forwarded; false at the root
    virtual int GetFormState();       // forwarded; 2 (normal) at the root
    virtual float GetCurActivity();   // forwarded; the root's ActiveTend
    virtual float GetCurAlpha();      // forwarded; 1 at the root
    virtual cRect GetRelBounds();
    virtual bool HasFocus(cWnd* w);           // forwarded; false at the root
    virtual bool HasFocusNoEnabled(cWnd* w);  // forwarded; false at the root
    virtual void SetFocus(cWnd* w);           // forwarded
    virtual void ClearFocus(cWnd* w);         // forwarded
    virtual float GetWithinToolBarWidth();
    virtual void CalcRects();
    virtual void CalcRelBounds();
    virtual bool OnTabStop();
    virtual bool GetTabStop() const;
    virtual void SetTabStop(bool tabStop);
    virtual void GoTab(bool forward);
    virtual int GetMouseOver();  // the cTheme::Parts under the mouse
    virtual float GetArrowScrollSpeed();
    virtual float GetWheelScrollSpeed();

    // --- tree ---

    // Registers the child in the layer of this tree's root (3 when the root
    // is unregistered), appends it and becomes its Owner; the caller sets
    // child->Parent.
    int AddChild(cWnd* child);
    void SetToolBar(cToolBar* bar);
    cWnd* GetTopLevelParent();  // null for a root
    int GetLevel() const;       // number of ancestors
    // Descendants depth first, pre-order; skipCollapsed leaves out what a
    // collapsed panel holds.
    void ListChildren(cList<cWnd*>* out, bool skipCollapsed);
    // A collapsed panel answers true.
    virtual bool IsCollapsed() const;
    // Visible (Enabled) for this window and every ancestor.
    bool IsVisibleInTree() const;
    bool IsEnabledInTree() const;
    // Sets the visible and enabled tends to where the tree's state is: for
    // a derived constructor once Parent, Visible and Enabled are set.
    void InitTends();

    // --- scrolling and drags ---

    void HandleScrolling();
    void RestrictRelClientToScrollRect();
    bool IsSizingBorderDrag() const;  // PressedPart 24-31
    bool IsScrollBarDrag() const;     // PressedPart 3-12
    bool IsWndPartDrag() const;       // either, or the middle drag (16)
    void CalcTends();

    // A part's step (parts 5-12): how far one page or arrow step moves RelClient.
    cVec2 GetScrollStep(int part);

    // Theme, or default metrics that draw nothing when there is none.
    const cTheme& GetTheme() const;

protected:
    // The scroll bars through the theme. OnRender scrolls, then draws them; a
    // derived window that scrolls at the start of its own OnRender draws
    // itself and then them, so that nothing scrolls twice in a frame.
    void DrawScrollBars();

private:
    void CalcVScrollBar();
    void CalcHScrollBar();
    void CalcSizingBorders();
    void PressPart(int part, const cVec2& mouse);
    void StartThumbDrag(int part, const cVec2& mouse);
    void DragThumb(const cVec2& mouse);
    void DragSizingBorder(const cVec2& mouse);
    bool OnWheel();
    void AutoScrollStep();
};

// How far a control of growth g and largest side d is scaled about its
// centre: (2g + d) / d; 1 for a side of 0.
float GrowthScale(float growth, float side);

}  // namespace orvex
