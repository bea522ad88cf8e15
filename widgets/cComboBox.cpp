#include "widgets/cComboBox.h"

#include <cmath>

#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "widgets/cComboBoxDropDown.h"
#include "widgets/cControl.h"
#include "widgets/cWidgets.h"
#include "widgets/cWndRects.h"

/*
Sections:
  construction  items, the list it opened
  layout        CalcRelBounds, CalcRects
  choice        HandleSelection, SelectedItem
  input         IsHot, OnButtonDown, OnButtonUp, OnChar
  drawing       CalcTends, OnRender
*/

namespace orvex {

// Gamepad codes of the thumb sticks' sideways directions, which step the
// choice like Left and Right.
static const int kLeftThumbLeft = 109, kLeftThumbRight = 110, kRightThumbLeft = 114, kRightThumbRight = 115;

static bool IsStepBack(int key) {
    return key == cInputCode::Left || key == kLeftThumbLeft || key == kRightThumbLeft;
}

static bool IsStepOn(int key) {
    return key == cInputCode::Right || key == kLeftThumbRight || key == kRightThumbRight;
}

/* ==== cComboBox: construction ==== */

cComboBox::cComboBox(cWnd* parent, int* value, const char* caption, const cList<cStr>& items, float x, float y,
                     int align, bool visible, bool enabled)
    : TabStop(true),
      Caption(caption ? caption : ""),
      DropDownId(-1),
      Value(value),
      BoxRel(cRect::Empty),
      CaptionRel(cRect::Empty),
      HotTend(0),
      HotTarget(0),
      FocusTend(0),
      FocusTarget(0),
      RelBounds(cRect::Empty),
      Box(cRect::Empty),
      AnchorRect(cRect::Empty),
      AnchorClip(cRect::Empty),
      CaptionRect(cRect::Empty),
      CaptionClip(cRect::Empty),
      Transform(cMat4::Identity),
      Open(false),
      JustClosed(false),
      CaptureMode(false),
      PressKey(-1),
      KeyStepping(false),
      StepKey(-1),
      Widest(0) {
    cControl::Place(this, parent, x, y, align, visible, enabled);
    GrowthTend = GrowthTarget = GetTheme().NormalGrowth;
    CaptureMode = GetTheme().ComboBoxCaptureMode;
    SetItems(items);
}

cComboBox::~cComboBox() { DetachList(); }

int cComboBox::GetType() const { return Types::ComboBox; }
cRect cComboBox::GetRelBounds() { return RelBounds; }
float cComboBox::GetWithinToolBarWidth() { return RelBounds.IsEmpty() ? 0 : RelBounds.Width(); }
bool cComboBox::GetTabStop() const { return TabStop; }
void cComboBox::SetTabStop(bool tabStop) { TabStop = tabStop; }

void cComboBox::SetItems(const cList<cStr>& items) {
    Items = items;
    Widest = 0;
    int font = GetTheme().ComboBoxFontID;
    for (int i = 0; i < Items.Count(); i++) Widest = std::fmax(Widest, cRender::MeasureStringCells(font, Items[i]).Width());
}

// The ID may name a newer widget in a reused slot, so the type is checked
// before the pointer is trusted.
cComboBoxDropDown* cComboBox::OwnList() const {
    auto* list = dynamic_cast<cComboBoxDropDown*>(cWidgets::GetWidget(DropDownId));
    return list && list->Combo == this ? list : nullptr;
}

void cComboBox::DetachList() {
    if (cComboBoxDropDown* list = OwnList()) list->Combo = nullptr;
}

/* ==== cComboBox: layout ==== */

void cComboBox::CalcRelBounds() {
    const cTheme& t = GetTheme();
    float h = t.ComboBoxHeight;
    BoxRel = cRect(0, 0, std::fmax(Widest, t.ComboBoxMinWidth) + t.ComboBoxTextInset + t.ComboBoxButtonWidth, h);
    BoxRel.AlignPoint(Align, Pos.x, Pos.y);
    float captionWidth = 0;
    CaptionRel = cRect::Empty;
    if (!Caption.IsEmpty()) {
        captionWidth = 2 * t.CaptionGap + cRender::MeasureStringCells(t.ComboBoxFontID, Caption).Width();
        CaptionRel = cRect(BoxRel.Left - captionWidth, BoxRel.Bottom - h, BoxRel.Left, BoxRel.Bottom);
    }
    RelBounds = cControl::Union(BoxRel, CaptionRel);
    if (!AlignCaptionBlock && !t.CaptionBlockAlign) return;
    // Caption and box as one block: the caption at its left edge, the box
    // directly right of it.
    RelBounds.AlignPoint(Align, Pos.x, Pos.y);
    if (CaptionRel.IsEmpty()) {
        BoxRel = RelBounds;
        return;
    }
    float top = RelBounds.Bottom, left = RelBounds.Left;
    CaptionRel = cRect(left, top - h, left + captionWidth, top);
    BoxRel = cRect(CaptionRel.Right, top - BoxRel.Height(), CaptionRel.Right + BoxRel.Width(), top);
    RelBounds = cControl::Union(BoxRel, CaptionRel);
}

void cComboBox::CalcRects() {
    cVec2 corner;
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRelBounds();
    cRect box = WndRects::Moved(BoxRel, corner.x, corner.y);
    // The list opens against the box grown as a hot box grows, so it does
    // not cover the box's grown edge.
    cRect grown = cControl::Transform(cControl::Growth(box, GetTheme().HotGrowth), box);
    AnchorRect = WndRects::Rounded(cRect(box.Left, grown.Top, box.Right, grown.Bottom));
    AnchorClip = WndRects::Intersect(AnchorRect, Parent->ChildClip);
    cControl::LayOutGrown(this, &box, GrowthTend, &Transform, nullptr);
    Box = box;
    cWnd::CalcRects();
    CaptionRect = WndRects::Rounded(WndRects::Moved(CaptionRel, corner.x, corner.y));
    CaptionClip = WndRects::Intersect(CaptionRect, Parent->ChildClip);
}

/* ==== cComboBox: choice ==== */

void cComboBox::Notify(int old) {
    if (Parent) Parent->MsgProc(cWidgets::GetWidgetID(this), Msgs::SelectionChanged, &old, Value);
}

// A step ends inside 0..last even from an index far outside the items, so
// that a stale index is never written back shifted by one.
void cComboBox::HandleSelection(int key) {
    int old = *Value;
    int last = Items.Count() - 1;
    int next = old;
    if (IsStepBack(key)) next = old > 0 ? old - 1 : 0;
    if (IsStepOn(key)) next = old + 1;
    if (next > last) next = last;
    if (next < 0) next = last < 0 ? -1 : 0;
    *Value = next;
    if (next != old) Notify(old);
}

void cComboBox::SelectedItem(int index) {
    Open = false;
    if (index < 0 || index >= Items.Count() || index == *Value) return;
    int old = *Value;
    *Value = index;
    Notify(old);
}

/* ==== cComboBox: input ==== */

void cComboBox::GoIdleWhenUnusable() {
    if (!cControl::DropCaptureWhenUnusable(this)) return;
    KeyStepping = false;
    StepKey = PressKey = -1;
}

bool cComboBox::IsHot(bool claimed) {
    GoIdleWhenUnusable();
    const cTheme& t = GetTheme();
    bool captured = cWidgets::IsCaptured(this);
    bool hot = !claimed && cControl::IsUsable(this) && !Open &&
               (captured || WndRects::Contains(Clip, cInput::GetMousePosition()));
    bool focus = HasFocus(this);
    bool lit = hot || (focus && !Open);
    HotTarget = hot || focus ? 1.0f : 0.0f;
    FocusTarget = lit ? 1.0f : 0.0f;
    GrowthTarget = captured ? t.PressedGrowth : lit ? t.HotGrowth : t.NormalGrowth;
    JustClosed = false;
    cControl::FollowMouse(this, hot);
    return hot;
}

bool cComboBox::OnButtonDown(int key) {
    GoIdleWhenUnusable();
    if (!cControl::IsUsable(this) || JustClosed || !Parent || Parent->GetFormState() == 0) return false;
    if (cWidgets::IsCaptured(this)) return true;
    cVec2 mouse = cInput::GetMousePosition();
    bool inside = WndRects::Contains(Clip, mouse);
    switch (key) {
        case cInputCode::RightButton:
        case cInputCode::LeftButton:
            if (inside || WndRects::Contains(CaptionClip, mouse)) SetFocus(this);
            return key == cInputCode::LeftButton && inside && OpenList(key);
        case cInputCode::Enter:
        case cInputCode::Space:
        case cInputCode::GamepadA: return HasFocus(this) && OpenList(key);
        default: return false;
    }
}

// With the mouse (and without the theme's capture mode) the press goes on
// into the list, so a drag to an item and a release on it chooses it.
bool cComboBox::OpenList(int key) {
    const cTheme& t = GetTheme();
    bool byMouse = key == cInputCode::LeftButton;
    // An older list still fading out would keep a pointer to this box that
    // the destructor no longer finds.
    DetachList();
    auto* list = new cComboBoxDropDown(this);
    list->OpenedByMouse = byMouse;
    DropDownId = cWidgets::AddWidget(list, 4);
    if (DropDownId < 0) {
        delete list;  // the pop-up layer is full
        return false;
    }
    CaptureMode = !byMouse || t.ComboBoxCaptureMode;
    if (CaptureMode) cWidgets::SetCapture(this);
    if (!Parent->IsActive()) Parent->Activate();
    GrowthTend = GrowthTarget = CaptureMode ? t.PressedGrowth : t.NormalGrowth;
    if (!CaptureMode) {
        cWidgets::SetCapture(DropDownId);
        list->PressedPart = cTheme::Parts::DropDownList;
        list->PressKey = cInputCode::LeftButton;
        Open = true;
    }
    PressKey = key;
    return true;
}

bool cComboBox::OnButtonUp(int key) {
    if (!cWidgets::IsCaptured(this)) return false;
    if (KeyStepping) {
        if (key == StepKey) {
            cWidgets::ReleaseCapture();
            KeyStepping = false;
            StepKey = -1;
        }
    } else if (key == PressKey) {
        cWidgets::ReleaseCapture();
        Open = true;
        PressKey = -1;
    }
    return true;
}

// The first step takes the capture; the input layer's character repeat
// brings the next ones until the key is released.
bool cComboBox::OnChar(int, int key) {
    GoIdleWhenUnusable();
    if (!cControl::IsUsable(this) || JustClosed || !Parent || Parent->GetFormState() == 0) return false;
    if (cWidgets::IsCaptured(this)) {
        if (KeyStepping && key == StepKey) HandleSelection(key);
        return true;
    }
    if (!(IsStepBack(key) || IsStepOn(key)) || !HasFocus(this)) return false;
    HandleSelection(key);
    cWidgets::SetCapture(this);
    KeyStepping = true;
    StepKey = key;
    return true;
}

/* ==== cComboBox: drawing ==== */

void cComboBox::CalcTends() {
    cControl::StepTends(this, &HotTend, HotTarget, &GrowthTend, GrowthTarget);
    StepTend(&FocusTend, FocusTarget, GetTheme().HotRate, cTimer::GetFrameTimeSec());
    cWnd::CalcTends();
}

void cComboBox::OnRender() {
    CalcTends();
    cVec2 corner;
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRects();
    static cTheme::DrawArgs args;  // kept between frames: its texts keep their storage
    bool captured = cWidgets::IsCaptured(this);
    args.Part = cTheme::Parts::ComboBox;
    args.Rect = Box;
    cControl::SetCommonArgs(this, &args);
    args.Focused = args.Focused && !Open && !captured;
    args.Pressed = CaptureMode ? captured : Open;
    args.Hot = HotTend;
    args.StateTend = FocusTend;
    bool shown = *Value >= 0 && *Value < Items.Count();
    if (shown) args.Text = Items[*Value];
    else args.Text.Clear();
    args.Caption = Caption;
    args.CaptionRect = CaptionRect;
    args.World = Transform;
    GetTheme().Draw(args);
}

}  // namespace orvex
