/*
 * A push button sized from the theme: a browse size, an icon size, or its measured caption.
 * CalcRelBounds picks the size, CalcRects moves it to Rect and lets LayOutGrown derive Transform
 * and ReleaseRect, and OnRender steps the tends, recomputes the rects and draws through one shared
 * static DrawArgs. OnButtonDown takes the capture and records PressKey. OnButtonUp for that same
 * key releases the capture and, for a key press or for a left-button release over ReleaseRect,
 * sends ButtonClicked first to Receiver and then to the parent.
 */
#include "widgets/cButton.h"

#include <cmath>

#include "platform/cInput.h"
#include "render/cRender.h"
#include "widgets/cControl.h"
#include "widgets/cWidgets.h"
#include "widgets/cWndRects.h"

namespace orvex {

/* ==== cButton: construction ==== */

cButton::cButton(cWnd* parent, const char* caption, float x, float y, int align, bool visible, bool enabled)
    : Caption(caption),
      Icon(-1),
      Browse(false),
      HotTend(0),
      HotTarget(0),
      RelBounds(cRect::Empty),
      Rect(cRect::Empty),
      ReleaseRect(cRect::Empty),
      Transform(cMat4::Identity),
      PressKey(-1) {
    cControl::Place(this, parent, x, y, align, visible, enabled);
    GrowthTend = GrowthTarget = GetTheme().NormalGrowth;
}

cButton::~cButton() {}

int cButton::GetType() const { return Types::Button; }
cRect cButton::GetRelBounds() { return RelBounds; }
// In a tool bar the width is the theme's icon-button width, whatever the caption.
float cButton::GetWithinToolBarWidth() { return GetTheme().IconButtonWidth; }
bool cButton::GetTabStop() const { return !IsIcon(); }

/* ==== cButton: layout ==== */

void cButton::CalcRelBounds() {
    const cTheme& t = GetTheme();
    float width, height;
    // Browse is checked first, so a browse button with an icon still gets the browse size.
    if (Browse) {
        width = t.BrowseButtonWidth;
        height = t.BrowseButtonHeight;
    } else if (IsIcon()) {
        width = t.IconButtonWidth;
        height = t.IconButtonHeight;
    } else {
        float text = cRender::MeasureStringCells(t.ButtonFontID, Caption).Width();
        // Text 30 wide with minimum 40 and padding 8 gives width 56.
        width = std::fmax(text, t.ButtonMinTextWidth) + 2 * t.ButtonPadding;
        height = t.ButtonHeight;
    }
    RelBounds = cRect(0, 0, width, height);
    RelBounds.AlignPoint(Align, Pos.x, Pos.y);
}

void cButton::CalcRects() {
    cVec2 corner;
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRelBounds();
    Rect = WndRects::Moved(RelBounds, corner.x, corner.y);
    cControl::LayOutGrown(this, &Rect, GrowthTend, &Transform, &ReleaseRect);
    cWnd::CalcRects();
}

/* ==== cButton: input ==== */

void cButton::GoIdleWhenUnusable() {
    // PressKey resets only when DropCaptureWhenUnusable reports true.
    if (cControl::DropCaptureWhenUnusable(this)) PressKey = -1;
}

bool cButton::IsHot(bool claimed) {
    GoIdleWhenUnusable();
    const cTheme& t = GetTheme();
    bool captured = cWidgets::IsCaptured(this);
    bool hot = cControl::IsHot(this, claimed, true);
    bool lit = hot || HasFocus(this);
    HotTarget = lit ? 1.0f : 0.0f;
    // A held button stays at normal growth even when hovered.
    GrowthTarget = lit && !captured ? t.HotGrowth : t.NormalGrowth;
    cControl::FollowMouse(this, hot);
    return hot;
}

bool cButton::OnButtonDown(int key) {
    GoIdleWhenUnusable();
    // A button without a parent, or whose parent's form state is 0, takes no presses.
    if (!cControl::IsUsable(this) || !Parent || Parent->GetFormState() == 0) return false;
    if (cWidgets::IsCaptured(this)) return true;
    if (!cControl::IsPress(this, key, !IsIcon())) return false;
    cWidgets::SetCapture(this);
    if (!Parent->IsActive()) Parent->Activate();
    GrowthTend = GrowthTarget = GetTheme().NormalGrowth;
    // Icon buttons press without taking focus, in keeping with their not being tab stops.
    if (!IsIcon()) SetFocus(this);
    PressKey = key;
    return true;
}

bool cButton::OnButtonUp(int key) {
    if (!cWidgets::IsCaptured(this)) return false;
    // The release of another key is swallowed and the capture kept.
    if (key != PressKey) return true;
    cWidgets::ReleaseCapture();
    bool byMouse = PressKey == cInputCode::LeftButton;
    PressKey = -1;
    // The capture is already gone, so a left-button release outside ReleaseRect ends the press
    // without a click.
    if (byMouse && !WndRects::Contains(ReleaseRect, cInput::GetMousePosition())) return true;
    // After a click the button snaps straight to hot growth.
    GrowthTend = GrowthTarget = GetTheme().HotGrowth;
    // The receiver first: an owner that opens a dialog from it finishes
    // before the parent hears of the click.
    int id = cWidgets::GetWidgetID(this);
    if (Receiver) Receiver->MsgProc(id, Msgs::ButtonClicked, nullptr, nullptr);
    if (Parent) Parent->MsgProc(id, Msgs::ButtonClicked, nullptr, nullptr);
    return true;
}

bool cButton::OnSetToolTip(cStr* text, const cTheme** theme) {
    // Only icon buttons show a tooltip, and only once HotTend has fully reached 1.
    if (!IsIcon() || HotTend != 1) return false;
    *text = Caption;
    *theme = Theme;
    return true;
}

/* ==== cButton: drawing ==== */

void cButton::CalcTends() {
    cControl::StepTends(this, &HotTend, HotTarget, &GrowthTend, GrowthTarget);
    cWnd::CalcTends();
}

bool cButton::ShowsPressed() const {
    // A key press draws pressed wherever the mouse is.
    return cWidgets::IsCaptured(this) &&
           (PressKey != cInputCode::LeftButton || WndRects::Contains(ReleaseRect, cInput::GetMousePosition()));
}

void cButton::OnRender() {
    CalcTends();
    cVec2 corner;
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRects();
    // Kept between frames: its texts keep their storage.
    static cTheme::DrawArgs args;
    args.Part = cTheme::Parts::Button;
    args.Rect = Rect;
    cControl::SetCommonArgs(this, &args);
    args.Pressed = ShowsPressed();
    args.Hot = HotTend;
    args.Text = Caption;
    args.World = Transform;
    args.IconIndex = Icon;
    GetTheme().Draw(args);
}

}  // namespace orvex
