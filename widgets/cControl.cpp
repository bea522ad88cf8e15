/*
 * Static helpers shared by the toolkit's controls. Place wires a new control to its parent and to
 * its tree root's theme. The rectangle helpers unite rectangles, carry them through matrices and
 * build the growth scaling. The layout helpers turn relative rectangles into absolute ones inside
 * the parent's rounded content. The input and drawing helpers gate handlers on usability, capture
 * and focus and fill the draw fields controls share. The layout and drawing helpers read the
 * parent's Content, ChildClip, activity and alpha, so those must be current when they run.
 */
#include "widgets/cControl.h"

#include <cmath>

#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "widgets/cWidgets.h"
#include "widgets/cWndRects.h"

namespace orvex {

/* ==== cControl: construction ==== */

void cControl::Place(cWnd* w, cWnd* parent, float x, float y, int align, bool visible, bool enabled) {
    w->Parent = parent;
    // The walk starts at the parent, so a control placed without one gets a null theme.
    const cWnd* root = parent;
    while (root && root->Parent) root = root->Parent;
    w->Theme = root ? root->Theme : nullptr;
    w->Pos = cVec2(x, y);
    w->Align = align;
    w->Visible = visible;
    w->Enabled = enabled;
    w->InitTends();
}

/* ==== cControl: rectangles ==== */

cRect cControl::Union(const cRect& a, const cRect& b) {
    // Empty operands are skipped, not fed to fmin and fmax: an empty rectangle at the origin would
    // otherwise stretch {10, 10, 20, 20} out to {0, 0, 20, 20}.
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return cRect(std::fmin(a.Left, b.Left), std::fmin(a.Top, b.Top), std::fmax(a.Right, b.Right),
                 std::fmax(a.Bottom, b.Bottom));
}

cVec2 cControl::Transform(const cMat4& m, float x, float y) {
    cVec4 v = cVec4(x, y, 0, 1) * m;
    // A w of 0 is left undivided as well, which avoids a division by zero.
    if (v.w != 1 && v.w != 0) return cVec2(v.x / v.w, v.y / v.w);
    return cVec2(v.x, v.y);
}

cRect cControl::Transform(const cMat4& m, const cRect& r) {
    cVec2 a = Transform(m, r.Left, r.Top);
    cVec2 b = Transform(m, r.Right, r.Bottom);
    return cRect(a.x, a.y, b.x, b.y);
}

cMat4 cControl::Growth(const cRect& r, float growth) {
    cVec2 centre(0.5f * (r.Left + r.Right), 0.5f * (r.Top + r.Bottom));
    // One scale, taken from the larger side, applies to both axes, so the rectangle keeps its
    // proportions and grows about its own centre.
    return cMat4::ScalingAt(centre, GrowthScale(growth, std::fmax(r.Width(), r.Height())));
}

/* ==== cControl: layout ==== */

bool cControl::ContentCorner(const cWnd* w, cVec2* corner) {
    if (!w->Parent) return false;
    cRect content = WndRects::Rounded(w->Parent->Content);
    if (content.IsEmpty()) return false;
    *corner = cVec2(content.Left, content.Bottom);
    return true;
}

void cControl::LayOutGrown(cWnd* w, cRect* rect, float growth, cMat4* transform, cRect* releaseRect) {
    *transform = Growth(*rect, growth);
    // Bounds come from the unrounded rect; rect itself is rounded only at the end.
    w->Bounds = w->ClientArea = Transform(*transform, *rect);
    if (releaseRect) {
        // The release area uses the theme's fixed HotGrowth, not the current growth, so it does
        // not swell and shrink with the animation; without a parent it is left unclipped.
        cRect grown = Transform(Growth(*rect, w->GetTheme().HotGrowth), *rect);
        *releaseRect = w->Parent ? WndRects::Intersect(grown, w->Parent->ChildClip) : grown;
    }
    *rect = WndRects::Rounded(*rect);
}

cRect cControl::PlaceChild(cWnd* child, float x, float y, int align) {
    child->Pos = cVec2(x, y);
    child->Align = align;
    child->CalcRelBounds();
    return child->GetRelBounds();
}

void cControl::LayOutComposite(cWnd* w) {
    cVec2 corner;
    if (!ContentCorner(w, &corner)) return;
    w->CalcRelBounds();
    // The qualified call skips the virtual CalcRects, so a composite whose own CalcRects calls
    // this does not recurse.
    w->cWnd::CalcRects();
}

cRect cControl::CaptionLeftOf(const cRect& rel, float captionWidth) {
    if (captionWidth <= 0) return cRect::Empty;
    // For rel {50, 10, 80, 30} and a width of 40 this gives {10, 10, 50, 30}.
    return cRect(rel.Left - captionWidth, rel.Top, rel.Left, rel.Bottom);
}

cRect cControl::SwatchRelBounds(const cWnd* w, const cVec2& size, int fontID, const cStr& caption, cRect* swatchRel,
                                cRect* captionRel) {
    *swatchRel = cRect(0, 0, size.x, size.y);
    swatchRel->AlignPoint(w->Align, w->Pos.x, w->Pos.y);
    // There is a gap on each side of the text: a gap of 4 and a text 30 wide make 38. An empty
    // caption gives 0 and so an empty caption rectangle.
    float width = caption.IsEmpty() ? 0 : 2 * w->GetTheme().CaptionGap + cRender::MeasureStringCells(fontID, caption).Width();
    *captionRel = CaptionLeftOf(*swatchRel, width);
    return Union(*swatchRel, *captionRel);
}

void cControl::LayOutSwatch(cWnd* w, const cRect* swatchRel, const cRect* captionRel, cRect* captionRect) {
    if (!w->Parent) return;
    cRect content = WndRects::Rounded(w->Parent->Content);
    if (content.IsEmpty()) return;
    w->CalcRelBounds();
    cVec2 anchor = content.GetPoint(w->Align);
    w->Bounds = w->ClientArea = WndRects::Rounded(WndRects::Moved(*swatchRel, anchor.x, anchor.y));
    w->cWnd::CalcRects();
    *captionRect = WndRects::Rounded(WndRects::Moved(*captionRel, anchor.x, anchor.y));
}

void cControl::SwatchArgs(cWnd* w, cTheme::Parts::Enum part, const cStr& caption, const cRect& captionRect, cTheme::DrawArgs* args) {
    args->Part = part;
    args->Rect = w->Bounds;
    SetCommonArgs(w, args);
    args->Text = caption;
    args->CaptionRect = captionRect;
}

/* ==== cControl: input ==== */

bool cControl::IsUsable(const cWnd* w) { return w->IsVisibleInTree() && w->IsEnabledInTree(); }

bool cControl::IsHot(const cWnd* w, bool claimed, bool whileCaptured) {
    if (claimed || !IsUsable(w)) return false;
    // With whileCaptured, a drag keeps the control hot after the mouse leaves its clip.
    return (whileCaptured && cWidgets::IsCaptured(w)) || WndRects::Contains(w->Clip, cInput::GetMousePosition());
}

bool cControl::IsPress(cWnd* w, int key, bool rightFocuses) {
    bool inside = WndRects::Contains(w->Clip, cInput::GetMousePosition());
    switch (key) {
        case cInputCode::LeftButton: return inside;
        case cInputCode::RightButton:
            // A right click focuses at most and never counts as a press.
            if (inside && rightFocuses) w->SetFocus(w);
            return false;
        case cInputCode::Enter:
        case cInputCode::Space:
        case cInputCode::GamepadA: return w->HasFocus(w);
        default: return false;
    }
}

void cControl::FollowMouse(cWnd* w, bool hot) {
    if (!hot || w->HasFocus(w) || !w->GetTheme().FocusFollowsMouse) return;
    // Focus moves only inside the active parent and only while no widget holds the capture, so a
    // drag elsewhere leaves the focus where it is.
    if (w->Parent && w->Parent->IsActive() && !cWidgets::IsCaptured()) w->SetFocus(w);
}

bool cControl::DropCaptureWhenUnusable(cWnd* w) {
    if (!cWidgets::IsCaptured(w) || IsUsable(w)) return false;
    cWidgets::ReleaseCapture();
    return true;
}

/* ==== cControl: drawing ==== */

void cControl::StepTends(const cWnd* w, float* hot, float hotTarget, float* growth, float growthTarget) {
    const cTheme& t = w->GetTheme();
    float frame = cTimer::GetFrameTimeSec();
    StepTend(hot, hotTarget, t.HotRate, frame);
    StepTend(growth, growthTarget, t.GrowthRate, frame);
}

void cControl::SetCommonArgs(cWnd* w, cTheme::DrawArgs* args) {
    args->ClipRect = w->Parent->ChildClip;
    args->Enabled = w->IsEnabledInTree();
    args->EnabledTend = w->EnabledTend;
    args->Visible = w->IsVisibleInTree();
    args->VisibleTend = w->VisibleTend;
    args->Activity = w->Parent->GetCurActivity();
    args->Alpha = w->Parent->GetCurAlpha();
    args->Focused = w->HasFocus(w);
}

}  // namespace orvex
