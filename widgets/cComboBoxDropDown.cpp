#include "widgets/cComboBoxDropDown.h"

#include <cmath>

#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "widgets/cComboBox.h"
#include "widgets/cControl.h"
#include "widgets/cWidgets.h"
#include "widgets/cWndRects.h"

/*
Sections:
  construction  the two kinds of list, Init
  placement     CalcPreRects, ScrollToCurSel
  rows          CalcRects, EnableArrowScroll, GetMouseOver
  state         IsHot, IsDead, tends
  drawing       OnRender
*/

namespace orvex {

/* ==== cComboBoxDropDown: construction ==== */

cComboBoxDropDown::cComboBoxDropDown(cComboBox* combo)
    : cComboBoxDropDown(nullptr, combo, combo->Items, *combo->Value, combo->Theme) {}  // the box's tree root's theme

cComboBoxDropDown::cComboBoxDropDown(void (*callback)(int), const cList<cStr>& items, int selected)
    : cComboBoxDropDown(callback, nullptr, items, selected, cTheme::WindowsStandard) {}

cComboBoxDropDown::cComboBoxDropDown(void (*callback)(int), cComboBox* combo, const cList<cStr>& items, int selected,
                                     const cTheme* theme)
    : Callback(callback),
      Combo(combo),
      Items(items),
      Highlight(selected),
      FirstRow(0),
      LastRow(-1),
      OpenedByMouse(true),
      HighlightTend(0),
      HighlightTarget(0),
      SecondChance(false),
      PressKey(-1),
      Rows(0),
      ItemWidth(0),
      m_FilledFirst(0),
      m_FilledLast(-1) {
    Theme = theme;
    Init();
}

cComboBoxDropDown::~cComboBoxDropDown() {}

bool cComboBoxDropDown::IsActive() { return true; }
float cComboBoxDropDown::GetArrowScrollSpeed() { return GetTheme().DropDownRowHeight; }
float cComboBoxDropDown::GetWheelScrollSpeed() { return GetTheme().DropDownRowHeight; }

// A bound index outside the items (the box shows an empty text for it)
// opens with nothing highlighted, so neither the theme nor a choice reads
// past the items.
void cComboBoxDropDown::KeepHighlightInItems() {
    if (Highlight < -1 || Highlight >= Items.Count()) Highlight = -1;
}

void cComboBoxDropDown::Init() {
    ItemRects.Clear();
    ItemRects.Add(cRect::Empty, Items.Count());
    m_FilledFirst = 0;
    m_FilledLast = -1;
    KeepHighlightInItems();
    SecondChance = false;
    OpenedByMouse = true;
    PressKey = -1;
    HighlightTend = HighlightTarget = 0;
    CalcPreRects();
    ScrollToCurSel();
    Visible = Enabled = true;
    EnabledTend = EnabledTarget = 1;
}

/* ==== cComboBoxDropDown: placement ==== */

// Below wins when it has at least as much room as above or room enough;
// rows are given up one by one down to the theme's minimum until the list
// fits. There is no vertical clamp: a list of the minimum rows may overflow.
void cComboBoxDropDown::CalcPreRects() {
    const cTheme& t = GetTheme();
    const cViewer* viewer = cRender::GetViewer();
    cRect v = viewer ? viewer->Viewport : cRect::Zero;
    int count = Items.Count();
    float width, left, below, above;  // below: the list's upper edge; above: its lower edge
    int rows;
    if (Combo) {
        const cRect& a = Combo->AnchorRect;
        width = a.Width();
        rows = count < t.DropDownMaxRows ? count : t.DropDownMaxRows;
        left = a.Left;
        below = a.Top;
        above = a.Bottom;
    } else {
        float widest = 0;
        for (int i = 0; i < count; i++)
            widest = std::fmax(widest, cRender::MeasureStringCells(t.ComboBoxFontID, Items[i]).Width());
        width = std::fmax(widest, t.ComboBoxMinWidth) + t.ComboBoxTextInset + t.ComboBoxButtonWidth;
        rows = count;
        cVec2 p = cInput::GetMousePosition();
        left = p.x;
        below = above = p.y;
    }
    float roomAbove = v.Bottom - above, roomBelow = below - v.Top;
    cRect r;
    for (;;) {
        float h = 2 * t.DropDownBorder + float(rows > 1 ? rows : 1) * t.DropDownRowHeight;
        bool goesBelow = roomBelow >= roomAbove || roomBelow >= h;
        r = goesBelow ? cRect(left, below - h, left + width, below) : cRect(left, above, left + width, above + h);
        bool fits = h <= (goesBelow ? roomBelow : roomAbove);
        if (fits || rows <= t.DropDownMinRows) break;
        rows--;
    }
    if (r.Right > v.Right) r = WndRects::Moved(r, v.Right - r.Right, 0);
    if (r.Left < v.Left) r = WndRects::Moved(r, v.Left - r.Left, 0);
    Bounds = r;

    bool scrolls = rows < count;
    VScrollBar = scrolls;
    if (scrolls) {
        float rowH = t.DropDownRowHeight;
        // A third of a row short, so that the last scroll position rounds to
        // the last full row.
        RelClient = cRect(0, -(float(count) * rowH - rowH / 3), r.Width(), 0);
    }
    WheelScroll = WheelAnywhere = WheelWhileCaptured = true;
    float border = t.DropDownBorder;
    ItemWidth = width - 2 * border - (scrolls ? t.ScrollBarWidth : 0);
    ClientArea = cRect(r.Left + border, r.Top + border, r.Right - border, r.Bottom - border);
    if (scrolls && !t.ScrollBarsTakeRoom) ClientArea.Right -= t.ScrollBarWidth;
    Rows = rows;
    FirstRow = 0;
    LastRow = rows - 1;
}

void cComboBoxDropDown::ScrollToCurSel() {
    if (!VScrollBar || Highlight < 0) return;
    int by = 0;
    if (Highlight < FirstRow) by = Highlight - FirstRow;
    if (Highlight > LastRow) by = Highlight - LastRow;
    if (by == 0) return;
    float dy = float(by) * GetTheme().DropDownRowHeight;
    RelClient.Top += dy;
    RelClient.Bottom += dy;
    FirstRow += by;
    LastRow += by;
}

/* ==== cComboBoxDropDown: rows ==== */

void cComboBoxDropDown::CalcRects() {
    const cTheme& t = GetTheme();
    if (Visible) StepTend(&HighlightTend, HighlightTarget, t.HotRate, cTimer::GetFrameTimeSec());
    cWnd::CalcRects();
    float rowH = t.DropDownRowHeight;
    int count = Items.Count();
    FirstRow = rowH > 0 ? int(std::floor((RelClient.Bottom + rowH / 2) / rowH)) : 0;
    if (FirstRow < 0) FirstRow = 0;
    LastRow = FirstRow + Rows - 1;
    if (LastRow > count - 1) LastRow = count - 1;
    // Only the rows set last frame are cleared: a long list costs its
    // visible rows per frame, not its length.
    for (int i = m_FilledFirst; i <= m_FilledLast; i++) ItemRects[i] = cRect::Empty;
    for (int i = FirstRow; i <= LastRow; i++) {
        float top = ClientArea.Bottom - float(i - FirstRow) * rowH;
        ItemRects[i] = cRect(ClientArea.Left, top - rowH, ClientArea.Left + ItemWidth, top);
    }
    m_FilledFirst = FirstRow;
    m_FilledLast = LastRow;
    EnableArrowScroll();
}

void cComboBoxDropDown::EnableArrowScroll() {
    if (!VScrollBar || PressKey != cInputCode::LeftButton) return;
    float y = cInput::GetMousePosition().y;
    if (y >= ClientClip.Top && y <= ClientClip.Bottom) AutoScroll = true;
}

// Hovering moves the highlight.
int cComboBoxDropDown::GetMouseOver() {
    cVec2 mouse = cInput::GetMousePosition();
    if (!WndRects::Contains(Clip, mouse)) return 0;
    int part = cWnd::GetMouseOver();
    if (part != 0) return part;
    bool free = !cWidgets::IsCaptured() || cWidgets::IsCaptured(this);
    bool idleOrPressed = PressedPart == 0 || PressedPart == cTheme::Parts::DropDownList;
    if (!Visible || !free || !idleOrPressed) return 0;
    for (int i = FirstRow; i <= LastRow; i++) {
        if (!WndRects::Contains(ItemRects[i], mouse)) continue;
        Highlight = i;
        return cTheme::Parts::DropDownList;
    }
    return 0;
}

/* ==== cComboBoxDropDown: state ==== */

// A free list takes every hover, so nothing under it reacts.
bool cComboBoxDropDown::IsHot(bool claimed) {
    bool hot = cWnd::IsHot(claimed);
    if (IsFree()) return true;
    if (hot || !GetTheme().DropDownInForm) return hot;
    cWnd* top = Combo->GetTopLevelParent();
    return WndRects::Contains((top ? top : Combo)->Bounds, cInput::GetMousePosition());
}

bool cComboBoxDropDown::IsDead() { return !Visible && VisibleTend == 0; }

void cComboBoxDropDown::CalcTends() {
    bool pressed = PressedPart == cTheme::Parts::DropDownList;
    bool hovered = OpenedByMouse && MouseOverPart == cTheme::Parts::DropDownList;
    bool keyed = !OpenedByMouse && !cWidgets::IsCaptured();
    HighlightTarget = pressed || hovered || keyed ? 1.0f : 0.0f;
    cWnd::CalcTends();
}

/* ==== cComboBoxDropDown: drawing ==== */

void cComboBoxDropDown::OnRender() {
    HandleScrolling();
    CalcTends();  // the highlight's target first, so its tend follows this frame's hover
    CalcRects();
    GetMouseOver();  // the highlight under the mouse as it is now, on the rows as they are now
    static cTheme::DrawArgs args;  // kept between frames: the item texts keep their storage
    args.Part = cTheme::Parts::DropDownList;
    args.Rect = args.ClipRect = Bounds;
    args.Items.Clear();
    args.ItemRects.Clear();
    for (int i = FirstRow; i <= LastRow; i++) {
        args.Items.SetCount(args.Items.Count() + 1);
        args.Items.Last() = Items[i];
        args.ItemRects.Add(ItemRects[i]);
    }
    bool drawn = Highlight >= FirstRow && Highlight <= LastRow;
    args.Selected = drawn ? Highlight - FirstRow : -1;
    args.Hot = HighlightTend;
    bool held = PressKey >= 0 && cInput::IsDown(PressKey) && PressedPart == cTheme::Parts::DropDownList;
    bool overRow = drawn && WndRects::Contains(ItemRects[Highlight], cInput::GetMousePosition());
    args.Pressed = Visible && held && (PressKey != cInputCode::LeftButton || overRow);
    args.HasScrollBar = VScrollBar;
    args.Visible = Visible;
    args.VisibleTend = VisibleTend;
    args.Enabled = true;
    args.EnabledTend = 1;
    args.Alpha = 1;
    GetTheme().Draw(args);
    DrawScrollBars();
}

}  // namespace orvex
