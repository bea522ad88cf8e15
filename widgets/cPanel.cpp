/*
 * Lays out a titled, collapsible container with its stacked child rows, and turns presses on the
 * title into focus, capture and toggling. Each OnRender runs CalcRects, which sizes the panel from
 * its lowest child (CalcRelBounds), places the children in rows (AlignChildren) and moves
 * everything by the parent's rounded content corner; the hover and zoom tends step after that.
 * IsHot and the button handlers test the hit rects that CalcRects leaves. A press captures the
 * panel, and only the release of the same key or button ends the capture.
 */
#include "widgets/cPanel.h"

#include <cmath>

#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "widgets/cWndRects.h"
#include "widgets/cWidgets.h"

/*
Sections:
  construction
  layout     CalcRelBounds, AlignChildren, CalcRects
  input      IsHot, OnButtonDown, OnButtonUp, tab stop
  drawing    tends, OnRender
*/

namespace orvex {

using namespace WndRects;

/* ==== cPanel: construction ==== */

cPanel::cPanel(cWnd* parent, const char* caption, bool visible, bool enabled)
    : Caption(caption),
      Expanded(false),
      NoHeader(false),
      Simple(false),
      RelBounds(cRect::Empty),
      HeaderRel(cRect::Empty),
      HeaderRect(cRect::Empty),
      HeaderHot(cRect::Empty),
      HeaderRelease(cRect::Empty),
      StripRel(cRect::Empty),
      StripRect(cRect::Empty),
      StripClip(cRect::Empty),
      HotTend(0),
      HotTarget(0),
      ZoomMatrix(cMat4::Identity),
      PressedKey(-1) {
    Parent = parent;
    Root = GetTopLevelParent();
    Level = GetLevel();
    Theme = Root ? Root->Theme : parent ? parent->Theme : nullptr;
    Visible = visible;
    Enabled = enabled;
    InitTends();
    ZoomTend = ZoomTarget = GetTheme().NormalGrowth;
    // Panels this shallow get no title row and are always expanded.
    if (Level <= 1) Expanded = NoHeader = true;
}

void cPanel::SetSimple(bool simple) {
    Simple = simple;
    if (simple) Expanded = true;
}

/* ==== cPanel: layout ==== */

void cPanel::CalcRelBounds() {
    const cTheme& t = GetTheme();
    float width = Parent ? Round(Parent->Content.Width()) : 0;
    float height = NoHeader ? 0 : t.PanelCaptionHeight;
    if (Expanded) {
        // An empty expanded panel still keeps a gap of two spacings.
        if (Children.IsEmpty()) height += 2 * t.PanelChildSpacing;
        // Only the last visible child with non-empty bounds counts. Children stack at falling y
        // from the top, so the absolute value of its Top is the depth of the whole stack; panels
        // add no trailing spacing. Example: a last Top of -85 with spacing 4 adds 89 below the
        // title row.
        for (int i = Children.Count() - 1; i >= 0; i--) {
            cWnd* child = Children[i];
            cRect r = child->GetRelBounds();
            if (!child->IsVisibleInTree() || r.IsEmpty()) continue;
            height += std::fabs(r.Top) + (child->GetType() == Types::Panel ? 0 : t.PanelChildSpacing);
            break;
        }
    }
    // The bounds hang downward from Pos.y, which is the top edge.
    RelBounds = cRect(0, Pos.y - height, width, Pos.y);
    if (NoHeader) {
        StripRel = HeaderRel = cRect::Empty;
        return;
    }
    cRect row(0, Pos.y - t.PanelCaptionHeight, width, Pos.y);
    const cVec2& in = t.PanelFrameInsets;
    // The strip is the title row shrunk by the frame insets on every side.
    StripRel = cRect(row.Left + in.x, row.Top - in.y, row.Right - in.x, row.Bottom + in.y);
    const cVec2& pad = t.PanelPadding;
    // With indented children the title box ends at the indent point; otherwise it runs to the
    // row's right edge less the padding.
    cVec2 lowerRight = t.PanelIndentsChildren ? cVec2(row.Left + t.PanelIndent.x, row.Bottom + t.PanelIndent.y)
                                              : cVec2(row.Right - pad.x, row.Top - pad.y);
    HeaderRel = cRect(row.Left + pad.x, lowerRight.y, lowerRight.x, row.Bottom + pad.y);
}

// Value columns line up across nesting: each level's content is indented by
// the caption inset, so each level's column starts that much further left.
void cPanel::AlignChildren() {
    if (!Expanded) return;
    cWnd* root = Root ? Root : this;
    if (root->ClientArea.IsEmpty()) return;
    const cTheme& t = GetTheme();
    float x;
    if (t.CaptionBlockAlign) {
        // Block-aligned captions put the value column at the rounded middle of this panel's
        // content.
        x = std::floor(Round(Content.Width()) * 0.5f + 0.5f);
    } else {
        float c = t.PanelCaptionColumn, v = t.PanelControlColumn;
        // Example: caption column 150, control column 250 and root client width 800 give
        // floor(150/400*800+0.5) = 300; at level 3 with caption inset 10 the column starts at 280.
        // A zero total falls back to the caption column.
        float share = c + v > 0 ? std::floor(c / (c + v) * root->ClientArea.Width() + 0.5f) : 0;
        x = std::fmax(c, share) - (Level - 1) * (NoHeader ? 0 : t.PanelCaptionInset);
    }
    // Rows start one spacing below the content top and move down by each child's height plus the
    // row spacing; children with empty bounds take no room.
    float y = -t.PanelChildSpacing;
    bool first = true, previousPanel = false;
    for (int i = 0; i < Children.Count(); i++) {
        cWnd* child = Children[i];
        if (!child->IsVisibleInTree()) continue;
        bool panel = child->GetType() == Types::Panel;
        // Panels stack without the gaps other rows keep.
        if (panel && first) y += t.PanelChildSpacing;
        else if (panel && previousPanel) y += t.RowSpacing;
        child->Pos = cVec2(x, y);
        child->Align = t.CaptionBlockAlign ? 1 : 0;
        cRect r = child->GetRelBounds();
        if (!r.IsEmpty()) y -= r.Height() + t.RowSpacing;
        first = false;
        previousPanel = panel;
    }
}

void cPanel::CalcRects() {
    if (!Parent || Rounded(Parent->Content).IsEmpty()) return;
    const cTheme& t = GetTheme();
    // Relative bounds come first, because AlignChildren and the absolute rects below are built
    // from them.
    CalcRelBounds();
    AlignChildren();
    float ox = Round(Parent->Content.Left), oy = Round(Parent->Content.Bottom);
    Bounds = Moved(RelBounds, ox, oy);
    if (Expanded) {
        bool h = !NoHeader;
        // With a title row, the client area is the bounds less the caption inset on the left, the
        // right and bottom insets, and the title row minus the top inset; a collapsed panel has no
        // client area.
        ClientArea = cRect(Bounds.Left + (h ? t.PanelCaptionInset : 0), Bounds.Top + (h ? t.PanelBottomInset : 0),
                           Bounds.Right - (h ? t.PanelRightInset : 0),
                           Bounds.Bottom - (h ? t.PanelCaptionHeight - t.PanelTopInset : 0));
    } else {
        ClientArea = cRect::Empty;
    }
    cWnd::CalcRects();
    if (NoHeader) {
        HeaderRect = StripRect = HeaderHot = HeaderRelease = StripClip = cRect::Empty;
        return;
    }
    HeaderRect = Moved(HeaderRel, ox, oy);
    StripRect = Moved(StripRel, ox, oy);
    float side = std::fmax(HeaderRect.Width(), HeaderRect.Height());
    cVec2 centre((HeaderRect.Left + HeaderRect.Right) * 0.5f, (HeaderRect.Top + HeaderRect.Bottom) * 0.5f);
    // The title grows by ZoomTend pixels, turned into a scale about its centre from its longer
    // side.
    float zoom = GrowthScale(ZoomTend, side);
    ZoomMatrix = cMat4::ScalingAt(centre, zoom);
    const cRect& clip = Parent->ChildClip;
    // Hovering and presses use the current zoom, while releases use the fixed hot size, so a title
    // that shrinks during a press still takes the release; both are clipped to the parent's child
    // clip.
    HeaderHot = Intersect(ScaledAboutCentre(HeaderRect, zoom), clip);
    HeaderRelease = Intersect(ScaledAboutCentre(HeaderRect, GrowthScale(t.HotGrowth, side)), clip);
    StripClip = Intersect(StripRect, clip);
    // Rounded only after the hit rects, which use the unrounded box.
    HeaderRect = Rounded(HeaderRect);
}

/* ==== cPanel: input ==== */

bool cPanel::IsMouseOnTitle() const {
    cVec2 mouse = cInput::GetMousePosition();
    return Contains(HeaderHot, mouse) || Contains(StripClip, mouse);
}

bool cPanel::IsHot(bool claimed) {
    const cTheme& t = GetTheme();
    bool captured = cWidgets::IsCaptured(this);
    // A captured panel stays hot off the title; a claimed mouse or a missing title row makes it
    // cold.
    bool hot = !claimed && IsVisibleInTree() && !NoHeader && (captured || IsMouseOnTitle());
    bool focused = HasFocus(this);
    HotTarget = hot || focused ? 1.0f : 0.0f;
    ZoomTarget = captured || !(hot || focused) ? t.NormalGrowth : t.PanelHotGrow;
    // Focus follows the mouse only into an active parent while no capture is held, and into a
    // simple panel only when the theme makes simple panels tab stops.
    if (hot && !focused && t.FocusFollowsMouse && Parent && Parent->IsActive() && !cWidgets::IsCaptured() &&
        (!Simple || t.PanelTabStop))
        SetFocus(this);
    return hot;
}

void cPanel::Toggle() {
    Expanded = !Expanded;
    // The parent is told after Expanded has flipped.
    if (Parent) Parent->MsgProc(cWidgets::GetWidgetID(this), Msgs::PanelToggled, nullptr, nullptr);
}

bool cPanel::OnButtonDown(int key) {
    if (!IsVisibleInTree() || NoHeader) return false;
    // Further presses during a capture are swallowed.
    if (cWidgets::IsCaptured(this)) return true;
    bool acts;
    if (key == cInputCode::Enter || key == cInputCode::Space || key == cInputCode::GamepadA)
        acts = HasFocusNoEnabled(this);
    else if (key == cInputCode::LeftButton)
        acts = IsMouseOnTitle();
    else if (key == cInputCode::RightButton)
        return IsMouseOnTitle() && OnTabStop();
    else
        return false;
    if (!acts) return false;
    const cTheme& t = GetTheme();
    if (Parent && !Parent->IsActive()) Parent->Activate();
    SetFocus(this);
    // Without PanelPressAnywhere the panel toggles on the press; with it, the toggle waits for a
    // release on the title in OnButtonUp. A simple panel never toggles.
    if (!Simple && !t.PanelPressAnywhere) Toggle();
    cWidgets::SetCapture(this);
    ZoomTend = ZoomTarget = t.NormalGrowth;
    PressedKey = key;
    return true;
}

bool cPanel::OnButtonUp(int key) {
    if (!cWidgets::IsCaptured(this)) return false;
    // The releases of other keys are swallowed while the press goes on.
    if (key != PressedKey) return true;
    const cTheme& t = GetTheme();
    cVec2 mouse = cInput::GetMousePosition();
    // Only a mouse release can land off the title; keyboard and gamepad releases always count. A
    // release off the title drops the capture without toggling or regrowing.
    bool releasedOff = key == cInputCode::LeftButton && !Contains(HeaderRelease, mouse) && !Contains(StripClip, mouse);
    if (!releasedOff) {
        ZoomTend = ZoomTarget = t.PanelHotGrow;
        if (!Simple && t.PanelPressAnywhere) Toggle();
    }
    cWidgets::ReleaseCapture();
    PressedKey = -1;
    return true;
}

bool cPanel::GetTabStop() const {
    if (NoHeader) return false;
    return !Simple || GetTheme().PanelTabStop;
}

/* ==== cPanel: drawing ==== */

void cPanel::CalcTends() {
    const cTheme& t = GetTheme();
    float frame = cTimer::GetFrameTimeSec();
    StepTend(&ZoomTend, ZoomTarget, t.PanelHotRate, frame);
    StepTend(&HotTend, HotTarget, t.HotRate, frame);
    cWnd::CalcTends();
}

void cPanel::OnRender() {
    if (!Parent || Rounded(Parent->Content).IsEmpty()) return;
    CalcRects();
    // The tends step after layout, so the rects of this frame use the zoom of the last frame.
    CalcTends();
    if (NoHeader) return;
    static cTheme::DrawArgs args;  // kept between frames: no allocation per frame
    args.Part = cTheme::Parts::Panel;
    args.Rect = Bounds;
    args.CaptionRect = HeaderRect;
    args.ClipRect = Parent->ChildClip;
    args.Visible = Visible;
    args.VisibleTend = VisibleTend;
    args.Expanded = Expanded;
    args.Text = Caption;
    args.Focused = HasFocusNoEnabled(this);
    args.World = ZoomMatrix;
    args.Hot = HotTend;
    args.Activity = Parent->GetCurActivity();
    args.Alpha = Parent->GetCurAlpha();
    args.Pressed = cWidgets::IsCaptured(this);
    args.NoExpander = Simple;
    args.Enabled = IsEnabledInTree();
    args.EnabledTend = EnabledTend;
    args.Active = IsActive();
    GetTheme().Draw(args);
}

}  // namespace orvex
