/*
 * A check box with a caption, bound to a caller's bool. Layout and input follow the same pattern
 * as a push button: CalcRects derives the zoom matrix and HitRect through LayOutGrown, and a press
 * captures and records PressedKey. The release of that same key toggles the bool, unless it is a
 * left-button release outside HitRect, and sends CheckBoxToggled to the parent with a pointer to
 * the bool. CalcTends recomputes CheckTarget from the bool every frame, so a change made elsewhere
 * animates as well.
 */
#include "widgets/cCheckBox.h"

#include <cmath>

#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "widgets/cControl.h"
#include "widgets/cWidgets.h"
#include "widgets/cWndRects.h"

namespace orvex {

/* ==== cCheckBox: construction ==== */

cCheckBox::cCheckBox(cWnd* parent, bool* value, const char* caption, float x, float y, int align, bool visible,
                     bool enabled)
    : Caption(caption),
      BoundValue(value),
      HotTend(0),
      HotTarget(0),
      BoxRect(cRect::Empty),
      HitRect(cRect::Empty),
      ZoomMatrix(cMat4::Identity),
      RelBounds(cRect::Empty),
      PressedKey(-1) {
    cControl::Place(this, parent, x, y, align, visible, enabled);
    ZoomTend = ZoomTarget = GetTheme().NormalGrowth;
    // The check tend starts at the bool's value, so the first frame does not animate.
    CheckTend = CheckTarget = *BoundValue ? 1.0f : 0.0f;
}

cCheckBox::~cCheckBox() {}

int cCheckBox::GetType() const { return Types::CheckBox; }
cRect cCheckBox::GetRelBounds() { return RelBounds; }
float cCheckBox::GetWithinToolBarWidth() { return RelBounds.Width(); }
bool cCheckBox::GetTabStop() const { return true; }

/* ==== cCheckBox: layout ==== */

void cCheckBox::CalcRelBounds() {
    const cTheme& t = GetTheme();
    float text = cRender::MeasureStringCells(t.CheckBoxFontID, Caption).Width();
    // Text 50 wide with minimum 40, gap 4 and box 16 gives width 74; the height is always the box
    // size.
    float width = std::fmax(text, t.CheckBoxMinTextWidth) + 2 * t.CheckBoxTextGap + t.CheckBoxSize;
    RelBounds = cRect(0, 0, width, t.CheckBoxSize);
    RelBounds.AlignPoint(Align, Pos.x, Pos.y);
    // In a tool bar the check box moves right by half the text gap.
    if (Parent && Parent->GetType() == Types::ToolBar) RelBounds = WndRects::Moved(RelBounds, 0.5f * t.CheckBoxTextGap, 0);
}

// HitRect is the box grown by HotGrowth: LayOutGrown's release rectangle.
void cCheckBox::CalcRects() {
    cVec2 corner;
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRelBounds();
    BoxRect = WndRects::Moved(RelBounds, corner.x, corner.y);
    cControl::LayOutGrown(this, &BoxRect, ZoomTend, &ZoomMatrix, &HitRect);
    cWnd::CalcRects();
}

/* ==== cCheckBox: input ==== */

void cCheckBox::GoIdleWhenUnusable() {
    if (cControl::DropCaptureWhenUnusable(this)) PressedKey = -1;
}

bool cCheckBox::IsHot(bool claimed) {
    GoIdleWhenUnusable();
    const cTheme& t = GetTheme();
    bool captured = cWidgets::IsCaptured(this);
    bool hot = cControl::IsHot(this, claimed, true);
    bool focus = HasFocus(this);
    HotTarget = hot || focus ? 1.0f : 0.0f;
    // Zoomed to hot growth only when hovered or focused and not held.
    ZoomTarget = captured || !(hot || focus) ? t.NormalGrowth : t.HotGrowth;
    cControl::FollowMouse(this, hot);
    return hot;
}

bool cCheckBox::OnButtonDown(int key) {
    GoIdleWhenUnusable();
    // A check box without a parent, or whose parent's form state is 0, takes no presses.
    if (!cControl::IsUsable(this) || !Parent || Parent->GetFormState() == 0) return false;
    if (cWidgets::IsCaptured(this)) return true;
    if (!cControl::IsPress(this, key, true)) return false;
    cWidgets::SetCapture(this);
    if (!Parent->IsActive()) Parent->Activate();
    ZoomTend = ZoomTarget = GetTheme().NormalGrowth;
    SetFocus(this);
    PressedKey = key;
    return true;
}

bool cCheckBox::OnButtonUp(int key) {
    if (!cWidgets::IsCaptured(this)) return false;
    // The release of another key is swallowed and the capture kept.
    if (key != PressedKey) return true;
    bool byMouse = PressedKey == cInputCode::LeftButton;
    cWidgets::ReleaseCapture();
    PressedKey = -1;
    // The capture is already released, so a left-button release outside HitRect ends the press
    // without a toggle.
    if (byMouse && !WndRects::Contains(HitRect, cInput::GetMousePosition())) return true;
    *BoundValue = !*BoundValue;
    ZoomTend = ZoomTarget = GetTheme().HotGrowth;
    // The parent gets a pointer to the bool, which already holds the new value.
    Parent->MsgProc(cWidgets::GetWidgetID(this), Msgs::CheckBoxToggled, BoundValue, nullptr);
    return true;
}

/* ==== cCheckBox: drawing ==== */

void cCheckBox::CalcTends() {
    cControl::StepTends(this, &HotTend, HotTarget, &ZoomTend, ZoomTarget);
    CheckTarget = *BoundValue ? 1.0f : 0.0f;
    // The check tend moves toward the bool at the theme's VisibleRate, scaled by the frame time.
    StepTend(&CheckTend, CheckTarget, GetTheme().VisibleRate, cTimer::GetFrameTimeSec());
    cWnd::CalcTends();
}

void cCheckBox::OnRender() {
    CalcTends();
    cVec2 corner;
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRects();
    bool captured = cWidgets::IsCaptured(this);
    // Drawn pressed while held by a key, or by the left button with the mouse over HitRect.
    bool pressed = captured && (PressedKey != cInputCode::LeftButton ||
                                WndRects::Contains(HitRect, cInput::GetMousePosition()));
    static cTheme::DrawArgs args;  // kept: its texts keep their storage
    args.Part = cTheme::Parts::CheckBox;
    args.Rect = BoxRect;
    cControl::SetCommonArgs(this, &args);
    args.Text = Caption;
    args.Pressed = pressed;
    args.Hot = HotTend;
    args.StateTend = CheckTend;
    args.World = ZoomMatrix;
    // Checked is the bool itself; StateTend carries the animated value between the two states.
    args.Checked = *BoundValue;
    GetTheme().Draw(args);
}

}  // namespace orvex
