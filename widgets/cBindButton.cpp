/*
 * A key-binding control that shows its caption and the name of the bound key. CalcRelBounds
 * measures both texts and lays out two boxes side by side, CalcRects moves them to absolute
 * coordinates and applies the growth, and OnRender steps the tends, recomputes the rects and draws
 * through Args. Input is a state machine: a press captures and enters Pressed, its release enters
 * Listening while keeping the capture, and the next key down is bound through Bind. Unless that
 * key is Esc or a wheel notch, the control then waits in WaitRelease for the key's own release
 * before the capture goes.
 */
#include "widgets/cBindButton.h"

#include <cmath>

#include "platform/cInput.h"
#include "render/cRender.h"
#include "widgets/cControl.h"
#include "widgets/cWidgets.h"
#include "widgets/cWndRects.h"

namespace orvex {

// Wheel codes get no button-up to end WaitRelease, so binding one stops listening at once.
static bool IsWheel(int key) { return key == cInputCode::WheelUp || key == cInputCode::WheelDown; }

/* ==== cBindButton: construction ==== */

cBindButton::cBindButton(cWnd* parent, int* value, const char* caption, float x, float y, int align,
                         bool visible, bool enabled)
    : Caption(caption),
      Value(value),
      HotTend(0),
      HotTarget(0),
      ReleaseRect(cRect::Empty),
      CaptionRel(cRect::Empty),
      CaptionRect(cRect::Empty),
      CaptionClip(cRect::Empty),
      Transform(cMat4::Identity),
      State(States::Idle),
      RelBounds(cRect::Empty),
      PressKey(-1) {
    cControl::Place(this, parent, x, y, align, visible, enabled);
    GrowthTend = GrowthTarget = GetTheme().NormalGrowth;
}

cBindButton::~cBindButton() {}

int cBindButton::GetType() const { return Types::BindButton; }
cRect cBindButton::GetRelBounds() { return RelBounds; }
bool cBindButton::GetTabStop() const { return true; }

/* ==== cBindButton: layout ==== */

// The caption box and the key box side by side; with the theme's caption
// outside, the caption box has no width and the caption stands left of the
// control in CaptionRel.
void cBindButton::CalcRelBounds() {
    const cTheme& t = GetTheme();
    // While listening, the key box shows "..." instead of a name; a code with no name gives an
    // empty box.
    if (State == States::Listening) {
        Args.Caption = "...";
    } else {
        const char* name = cInput_KeyName(*Value);
        Args.Caption = name ? name : "";
    }
    float captionWidth = cRender::MeasureStringCells(t.BindButtonFontID, Caption).Width();
    float keyWidth = cRender::MeasureStringCells(t.BindButtonFontID, Args.Caption).Width();
    // Each box is at least its theme minimum plus padding on both sides; with the caption outside,
    // the left box has no width.
    float left = t.BindButtonCaptionOutside ? 0
                                            : std::fmax(captionWidth, t.BindButtonMinCaptionWidth) + 2 * t.BindButtonPadding;
    float right = std::fmax(keyWidth, t.BindButtonMinKeyWidth) + 2 * t.BindButtonPadding;
    float h = t.BindButtonHeight;
    cRect parts(0, 0, left + right, h);
    // The combined rectangle is placed against Pos according to Align before it is split into the
    // two parts.
    parts.AlignPoint(Align, Pos.x, Pos.y);
    Args.LeftRect = cRect(parts.Left, parts.Top, parts.Left + left, parts.Bottom);
    Args.RightRect = cRect(parts.Right - right, parts.Top, parts.Right, parts.Bottom);
    Args.Rect = parts;
    if (t.BindButtonCaptionOutside && !Caption.IsEmpty()) {
        float w = 2 * t.CaptionGap + captionWidth;
        // The outside caption spans its text plus a gap on either side, ends at the control's left
        // edge and shares its bottom and height.
        CaptionRel = cRect(parts.Left - w, parts.Bottom - h, parts.Left, parts.Bottom);
    } else {
        CaptionRel = cRect::Empty;
    }
    // GetRelBounds therefore reports the outside caption as part of the control.
    RelBounds = cControl::Union(parts, CaptionRel);
}

void cBindButton::CalcRects() {
    cVec2 corner;
    // When ContentCorner fails, every rectangle keeps its previous value.
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRelBounds();
    // LayOutGrown then grows Args.Rect by GrowthTend and derives Transform and ReleaseRect from
    // it.
    Args.Rect = WndRects::Moved(Args.Rect, corner.x, corner.y);
    Args.LeftRect = WndRects::Rounded(WndRects::Moved(Args.LeftRect, corner.x, corner.y));
    Args.RightRect = WndRects::Rounded(WndRects::Moved(Args.RightRect, corner.x, corner.y));
    cControl::LayOutGrown(this, &Args.Rect, GrowthTend, &Transform, &ReleaseRect);
    cWnd::CalcRects();
    CaptionRect = WndRects::Rounded(WndRects::Moved(CaptionRel, corner.x, corner.y));
    // Clipping to the parent's child clip keeps a caption outside the parent from taking the
    // clicks that focus the control.
    CaptionClip = WndRects::Intersect(CaptionRect, Parent->ChildClip);
}

/* ==== cBindButton: input ==== */

void cBindButton::GoIdleWhenUnusable() {
    // The state and press key reset only when DropCaptureWhenUnusable reports true.
    if (!cControl::DropCaptureWhenUnusable(this)) return;
    State = States::Idle;
    PressKey = -1;
}

void cBindButton::StopListening() {
    cWidgets::ReleaseCapture();
    State = States::Idle;
}

// The same code again tells nobody.
void cBindButton::Bind(int key) {
    // Binding the code already held sends no message.
    if (key == *Value) return;
    int old = *Value;
    *Value = key;
    // The parent gets the old code and a pointer to the caller's int, which already holds the new
    // one.
    Parent->MsgProc(cWidgets::GetWidgetID(this), Msgs::KeyBound, &old, Value);
}

bool cBindButton::IsHot(bool claimed) {
    GoIdleWhenUnusable();
    const cTheme& t = GetTheme();
    bool hot = cControl::IsHot(this, claimed, true);
    bool lit = hot || HasFocus(this);
    HotTarget = lit ? 1.0f : 0.0f;
    // Listening stays grown whether hovered or not; a held press draws at normal growth.
    bool grown = State == States::Listening || (State != States::Pressed && lit);
    GrowthTarget = grown ? t.HotGrowth : t.NormalGrowth;
    cControl::FollowMouse(this, hot);
    return hot;
}

bool cBindButton::OnButtonDown(int key) {
    GoIdleWhenUnusable();
    if (!cControl::IsUsable(this)) return false;
    // Listening holds the capture, so this sees every key first.
    if (State == States::Listening) {
        // Esc binds nothing; a wheel notch has no release to wait for.
        if (key != cInputCode::Esc) {
            // Bind runs before the state changes; Esc skips it and just stops listening.
            Bind(key);
            if (!IsWheel(key)) {
                State = States::WaitRelease;
                return true;
            }
        }
        StopListening();
        return true;
    }
    // Pressed and WaitRelease also hold the capture, so further presses are swallowed.
    if (cWidgets::IsCaptured(this)) return true;
    cVec2 mouse = cInput::GetMousePosition();
    bool inside = WndRects::Contains(Clip, mouse);
    bool byKey = key == cInputCode::Enter || key == cInputCode::Space || key == cInputCode::GamepadA;
    // A left click needs the mouse inside Clip; Enter, Space and GamepadA need the focus.
    if ((key == cInputCode::LeftButton && inside) || (byKey && HasFocus(this))) {
        cWidgets::SetCapture(this);
        State = States::Pressed;
        if (!Parent->IsActive()) Parent->Activate();
        GrowthTend = GrowthTarget = GetTheme().NormalGrowth;
        SetFocus(this);
        PressKey = key;
        return true;
    }
    // A right click focuses the control but is not consumed.
    if (key == cInputCode::RightButton && inside) {
        SetFocus(this);
        return false;
    }
    // A click on the outside caption only focuses the control.
    if ((key == cInputCode::LeftButton || key == cInputCode::RightButton) && WndRects::Contains(CaptionClip, mouse))
        SetFocus(this);
    return false;
}

bool cBindButton::OnButtonUp(int key) {
    if (!cWidgets::IsCaptured(this)) return false;
    if (State == States::WaitRelease) {
        // Only the release of the newly bound code ends the binding; every other release is
        // swallowed.
        if (key == *Value) StopListening();
        return true;
    }
    // In Listening PressKey is -1, so releases there are swallowed here too.
    if (key != PressKey) return true;
    // A key press always starts listening; a left-button press only when released over
    // ReleaseRect, otherwise the capture goes and the state returns to Idle.
    if (PressKey != cInputCode::LeftButton || WndRects::Contains(ReleaseRect, cInput::GetMousePosition())) {
        State = States::Listening;  // keeps the capture
        GrowthTend = GrowthTarget = GetTheme().HotGrowth;
    } else {
        StopListening();
    }
    PressKey = -1;
    return true;
}

/* ==== cBindButton: drawing ==== */

void cBindButton::CalcTends() {
    cControl::StepTends(this, &HotTend, HotTarget, &GrowthTend, GrowthTarget);
    cWnd::CalcTends();
}

void cBindButton::OnRender() {
    CalcTends();
    cVec2 corner;
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRects();
    // Drawn pressed while listening, and while held by a key, or by the left button with the mouse
    // over ReleaseRect.
    bool pressed = State == States::Listening;
    if (State == States::Pressed)
        pressed = PressKey != cInputCode::LeftButton || WndRects::Contains(ReleaseRect, cInput::GetMousePosition());
    Args.Part = cTheme::Parts::BindButton;
    Args.CaptionRect = CaptionRect;
    cControl::SetCommonArgs(this, &Args);
    Args.Pressed = pressed;
    Args.Hot = HotTend;
    Args.Text = Caption;
    Args.World = Transform;
    GetTheme().Draw(Args);
}

}  // namespace orvex
