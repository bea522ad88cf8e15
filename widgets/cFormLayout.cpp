/*
 * Lays out, docks, hit-tests and draws a form. CalcRects picks Bounds by state: from two docked
 * corner probes when normal, from the reference grown by the sizing border when maximized, and
 * from one docked box when minimized. It then derives the client area, the content extent of the
 * children, the base window's rectangles, and the caption, button and grip rectangles from theme
 * insets. Each docked corner keeps an offset from an anchor of the reference (the viewport or the
 * parent's content), so a change of the reference carries the form along. OnRender recomputes all
 * of this every frame and then draws through one shared DrawArgs record.
 */
#include <cmath>

#include "platform/cInput.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "widgets/cForm.h"
#include "widgets/cWndRects.h"
#include "widgets/cToolBar.h"

/*
Sections:
  rectangles   CalcRects, the part rectangles
  docking      reference rectangle, normal, maximized and minimized bounds
  hit-testing  GetMouseOver
  drawing      OnRender
*/

namespace orvex {

using namespace WndRects;

/* ==== cForm: rectangles ==== */

// A rectangle of size (w, h) whose right-upper corner is at (x, y).
static cRect FromRightUpper(float x, float y, float w, float h) { return cRect(x - w, y - h, x, y); }

void cForm::CalcRects() {
    const cTheme& t = GetTheme();
    Sizable = FormState == States::Normal;
    // Bounds come first, because every rectangle below is derived from them.
    if (FormState == States::Normal) CalcNormalStateBounds();
    else if (FormState == States::Maximized) CalcMaxStateBounds();
    else CalcMinStateBounds();

    if (FormState == States::Minimized) {
        ClientArea = cRect::Empty;
    } else {
        const cVec4& in = t.ClientInsets;
        // The insets are added as signed values. in.x and in.z move the left and right edges, in.w
        // the lower edge (Top) and in.y the upper edge (Bottom). With insets (4, -24, -4, 4), a
        // form spanning 0..200 by 0..100 gets a client area of 4..196 by 4..76.
        ClientArea = cRect(Bounds.Left + in.x, Bounds.Top + in.w, Bounds.Right + in.z, Bounds.Bottom + in.y);
        // A visible tool bar takes its height plus padding on both sides off the upper edge of the
        // client area.
        if (ToolBar && ToolBar->IsVisibleInTree()) ClientArea.Bottom -= 2 * t.ToolBarPadding + t.ToolBarHeight;
    }

    // Children's relative bounds run rightward from 0 and downward below 0, so the largest Right
    // and the most negative Top give the extent. Children at (Right 120, Top -40) and (Right 80,
    // Top -150) give 120 by 150. Empty children are skipped, and with no children the extent is 0.
    float right = 0, lower = 0;
    for (int i = 0; i < Children.Count(); i++) {
        cRect r = Children[i]->GetRelBounds();
        if (r.IsEmpty()) continue;
        right = std::fmax(right, r.Right);
        lower = std::fmin(lower, r.Top);
    }
    // The width follows the children unless FixedContentWidth is set; the height always follows
    // them and grows down from RelClient.Bottom.
    if (!FixedContentWidth) RelClient.Right = RelClient.Left + right;
    RelClient.Top = RelClient.Bottom - std::fabs(lower);

    cWnd::CalcRects();

    const cVec4& cap = t.CaptionInsets;
    // Both edges of the caption are taken from Bounds.Bottom, the form's upper edge, so the
    // caption is a band along the top whatever the form's height.
    CaptionRect = cRect(Bounds.Left + cap.x, Bounds.Bottom + cap.w, Bounds.Right + cap.z, Bounds.Bottom + cap.y);
    const cVec4* buttons[3] = {&t.CloseButton, &t.MinimizeButton, &t.MaximizeButton};
    cRect* rects[3] = {&CloseRect, &MinimizeRect, &MaximizeRect};
    for (int i = 0; i < 3; i++) {
        const cVec4& b = *buttons[i];
        *rects[i] = FromRightUpper(Bounds.Right + b.z, Bounds.Bottom + b.w, b.x, b.y);
    }
    if (FormState == States::Minimized) {
        SizeGripRect = cRect::Empty;
    } else {
        // The grip's right-lower corner lies at SizeGripOffset from the form's right-lower corner
        // (Right, Top), and the grip extends left and up by SizeGripSize.
        float x = Bounds.Right + t.SizeGripOffset.x, y = Bounds.Top + t.SizeGripOffset.y;
        SizeGripRect = cRect(x - t.SizeGripSize.x, y, x, y + t.SizeGripSize.y);
    }
}

/* ==== cForm: docking ==== */

bool cForm::GetReference(cRect* out) {
    if (Parent) {
        *out = Rounded(Parent->Content);
    } else {
        const cViewer* viewer = cRender::GetViewer();
        if (!viewer) return false;
        *out = viewer->Viewport;
    }
    // An empty reference counts as none, so each bounds function returns early and Bounds stays
    // unchanged.
    return !out->IsEmpty();
}

// Every corner is docked as a rectangle of the theme's normal form size, so the form's current
// size does not change how a corner docks.
static cRect Probe(const cTheme& t) { return cRect(0, 0, t.FormNormalWidth, t.FormNormalHeight); }

void cForm::SetNormalStateRels() {
    cRect reference;
    if (!GetReference(&reference)) return;
    const cTheme& t = GetTheme();
    float w = t.FormNormalWidth, h = t.FormNormalHeight;
    // probes[0] sits inside the left-upper corner (Left, Bottom) and probes[1] inside the
    // right-lower corner (Right, Top); each gives an anchor code, a band and an offset.
    cRect probes[2] = {cRect(Bounds.Left, Bounds.Bottom - h, Bounds.Left + w, Bounds.Bottom),
                       cRect(Bounds.Right - w, Bounds.Top, Bounds.Right, Bounds.Top + h)};
    for (int i = 0; i < 2; i++)
        NormalAligns[i] = reference.GetDockingAlign(probes[i], &NormalRegions[i], &NormalOffsets[i]);
}

// The offset of a probe docked at code, kept inside the band of reference in
// which the probe's anchor may lie.
static cVec2 KeptInRegion(const cRect& reference, const cRect& probe, int code, const cVec2& offset) {
    // The band is shifted so that the anchor lies at the origin, which turns it into a range of
    // allowed offsets. An anchor at x 800 with a band of 600..800 allows -200..0, so an offset of
    // 50 becomes 0.
    cRect region = reference.GetDockingRegion(probe, code);
    cVec2 anchor = region.GetPoint(code);
    region = Moved(region, -anchor.x, -anchor.y);
    return cVec2(Limit(offset.x, region.Left, region.Right), Limit(offset.y, region.Top, region.Bottom));
}

// Pressed parts, given by code, for which the left-upper probe gives way when the corners cross
// horizontally (347) or vertically (348).
static bool MovesLeftEdge(int part) { return part == 24 || part == 29 || part == 30; }
static bool MovesUpperEdge(int part) { return part == 25 || part == 29 || part == 31; }

void cForm::CalcNormalStateBounds() {
    cRect reference;
    if (!GetReference(&reference)) return;
    const cTheme& t = GetTheme();
    int part = PressedPart;
    // During a caption, grip or sizing-border drag, the probes are re-docked from the Bounds that
    // were just changed, so an anchor may switch. Otherwise the stored offsets are only held
    // inside their bands, so a shrinking reference pulls the form back in.
    bool dragged = IsSizingBorderDrag() || part == cTheme::Parts::FormCaption || part == cTheme::Parts::FormSizeGrip;
    if (dragged || NormalAligns[0] == -1 || NormalAligns[1] == -1) {
        SetNormalStateRels();
    } else {
        for (int i = 0; i < 2; i++)
            NormalOffsets[i] = KeptInRegion(reference, Probe(t), NormalAligns[i], NormalOffsets[i]);
    }
    cRect probes[2];
    for (int i = 0; i < 2; i++) {
        probes[i] = Probe(t);
        // The probe's anchor point is placed on the same anchor of the reference and then shifted
        // by the stored offset.
        probes[i].AlignPoint(NormalAligns[i], reference);
        probes[i] = Moved(probes[i], NormalOffsets[i].x, NormalOffsets[i].y);
    }
    cRect& lu = probes[0];
    cRect& rl = probes[1];
    // Crossed corners meet: the corner being dragged gives way, else the other.
    if (rl.Right < lu.Right) {
        float gap = lu.Right - rl.Right;
        if (MovesLeftEdge(part)) lu = Moved(lu, -gap, 0);
        else rl = Moved(rl, gap, 0);
    }
    if (rl.Bottom > lu.Bottom) {
        float gap = rl.Bottom - lu.Bottom;
        if (MovesUpperEdge(part)) lu = Moved(lu, 0, gap);
        else rl = Moved(rl, 0, -gap);
    }
    // The form spans the union of both probes, rounded to whole units.
    Bounds = Rounded(cRect(std::fmin(lu.Left, rl.Left), std::fmin(lu.Top, rl.Top), std::fmax(lu.Right, rl.Right),
                           std::fmax(lu.Bottom, rl.Bottom)));
}

void cForm::CalcMaxStateBounds() {
    cRect reference;
    if (!GetReference(&reference)) return;
    float b = GetTheme().SizingBorderWidth;
    // Grown by the sizing border on every side, so a band of that width lies outside the
    // reference.
    Bounds = cRect(reference.Left - b, reference.Top - b, reference.Right + b, reference.Bottom + b);
}

void cForm::CalcMinStateBounds() {
    cRect reference;
    if (!GetReference(&reference)) return;
    const cTheme& t = GetTheme();
    cRect r(0, 0, t.FormMinimizedWidth, t.FormMinimizedHeight);
    if (MinAlign == -1) {
        // Minimized without Minimize(): docked where the form stands.
        r.AlignPoint(2, Bounds.Right, Bounds.Bottom);
        MinAlign = reference.GetDockingAlign(r, &MinRegion, &MinOffset);
    }
    // During a caption drag, OnMouseMove moves MinOffset freely. Otherwise the band is recomputed
    // for the current reference, and the offset is held inside it.
    bool dragged = PressedPart == cTheme::Parts::FormCaption;
    if (!dragged) {
        MinRegion = reference.GetDockingRegion(r, MinAlign);
        MinOffset = KeptInRegion(reference, r, MinAlign, MinOffset);
    }
    r.AlignPoint(MinAlign, reference);
    r = Moved(r, MinOffset.x, MinOffset.y);
    if (dragged) {
        // During the drag the anchor is chosen again from where the box now stands, and MinRegion
        // follows it for the ghost.
        int code = reference.GetDockingAlign(r, &MinRegion, nullptr);
        if (code != MinAlign) {
            MinAlign = code;
            // The offset is rebased to the new anchor, so that r stays exactly where it is.
            MinOffset = r.GetPoint(code) - reference.GetPoint(code);
        }
    }
    Bounds = Rounded(r);
}

/* ==== cForm: hit-testing ==== */

int cForm::GetMouseOver() {
    cVec2 mouse = cInput::GetMousePosition();
    // A pointer outside Clip is over no part, even one drawn inside Bounds.
    if (!Contains(Clip, mouse)) return 0;
    Sizable = FormState == States::Normal;
    const struct {
        const cRect* rect;
        int part;
    } buttons[] = {{&CloseRect, cTheme::Parts::FormClose},
                   {&MinimizeRect, cTheme::Parts::FormMinimize},
                   {&MaximizeRect, cTheme::Parts::FormMaximize},
                   {&CaptionRect, cTheme::Parts::FormCaption}};
    // The buttons and the caption are tested before the children, in this order, so any overlap
    // goes to the earlier entry.
    for (const auto& b : buttons)
        if (Contains(*b.rect, mouse)) return b.part;
    if (FormState != States::Minimized) {
        int part = cWnd::GetMouseOver();
        if (part) return part;
    }
    // The grip is tested last and only in the normal state, so a child lying over it takes the
    // mouse.
    if (FormState == States::Normal && Contains(SizeGripRect, mouse)) return cTheme::Parts::FormSizeGrip;
    return 0;
}

/* ==== cForm: drawing ==== */

// One record for every form, kept between frames so that drawing allocates
// nothing; each part sets what it reads and clears the per-part flags.
static cTheme::DrawArgs s_Args;

void cForm::DrawPart(int part, const cRect& rect) {
    s_Args.Part = cTheme::Parts::Enum(part);
    s_Args.Rect = rect;
    GetTheme().Draw(s_Args);
    // The per-part flags are cleared after every draw, so each part starts out unpressed and cold.
    // The fields set once in OnRender stay for the rest of the frame.
    s_Args.Pressed = s_Args.PressStarted = s_Args.MouseOver = false;
    s_Args.Hot = 0;
}

void cForm::DrawButton(int part, int shownPart, const cRect& rect, int tend) {
    s_Args.PressStarted = PressedPart == part;
    s_Args.MouseOver = MouseOverPart == part;
    // Drawn as pressed only while still over the part that was pressed, which matches the rule
    // OnButtonUp uses to act.
    s_Args.Pressed = s_Args.PressStarted && s_Args.MouseOver;
    s_Args.Hot = ButtonTends[tend][0];
    DrawPart(shownPart, rect);
}

// Pressed parts, given by code, whose drag shows the ghost of the left-upper band (464) or of the
// right-lower band (468).
static bool MovesLeftUpper(int part) {
    return part == 17 || part == 24 || part == 25 || part == 29 || part == 30 || part == 31;
}

static bool MovesRightLower(int part) {
    return part == 14 || part == 17 || part == 26 || part == 27 || part == 28 || part == 30 || part == 31;
}

void cForm::OnRender() {
    if (Dead) return;
    HandleScrolling();
    // Layout and tends are recomputed every frame before drawing, so a changed reference re-docks
    // the form in the same frame.
    CalcRects();
    CalcTends();
    bool minimized = FormState == States::Minimized;
    cRect clip;
    if (Parent) {
        // A child form clips to its parent's ChildClip. A top-level form clips to the viewport, or
        // to its own Bounds when there is no viewer.
        clip = Parent->ChildClip;
    } else {
        const cViewer* viewer = cRender::GetViewer();
        clip = viewer ? viewer->Viewport : Bounds;
    }
    s_Args.World = cMat4::Identity;
    s_Args.ClipRect = clip;
    s_Args.Active = IsActive();
    s_Args.Activity = ActiveTend;
    s_Args.Alpha = GetCurAlpha();
    s_Args.Minimized = minimized;
    s_Args.Visible = IsVisibleInTree();
    s_Args.VisibleTend = VisibleTend;
    s_Args.Enabled = IsEnabledInTree();
    s_Args.EnabledTend = EnabledTend;

    int part = PressedPart;
    // The ghosts are drawn before the frame, so the form covers them.
    if (minimized && part == cTheme::Parts::FormCaption) DrawPart(cTheme::Parts::FormGhost, MinRegion);
    if (FormState == States::Normal && MovesLeftUpper(part)) DrawPart(cTheme::Parts::FormGhost, NormalRegions[0]);
    if (FormState == States::Normal && MovesRightLower(part)) DrawPart(cTheme::Parts::FormGhost, NormalRegions[1]);

    s_Args.HasToolBar = ToolBar && ToolBar->IsVisibleInTree();
    DrawPart(cTheme::Parts::FormFrame, Bounds);
    // HasToolBar is set for the frame only, and Text for the caption text only; both are cleared
    // after use.
    s_Args.HasToolBar = false;
    DrawPart(cTheme::Parts::FormCaption, CaptionRect);
    s_Args.Text = Caption;
    DrawPart(cTheme::Parts::FormCaptionText, CaptionRect);
    s_Args.Text = "";

    DrawButton(cTheme::Parts::FormClose, cTheme::Parts::FormClose, CloseRect, ButtonTendIndex::Close);
    // Only the drawn part changes to the restore icon; the pressed and hover test still uses
    // FormMinimize, which matches GetMouseOver.
    DrawButton(cTheme::Parts::FormMinimize, minimized ? cTheme::Parts::FormRestoreMin : cTheme::Parts::FormMinimize,
               MinimizeRect, ButtonTendIndex::Minimize);
    bool maximized = FormState == States::Maximized;
    DrawButton(cTheme::Parts::FormMaximize, maximized ? cTheme::Parts::FormRestoreMax : cTheme::Parts::FormMaximize,
               MaximizeRect, ButtonTendIndex::Maximize);
    // A minimized form shows only its frame, caption and buttons.
    if (minimized) return;
    DrawPart(cTheme::Parts::FormClient, ClientArea);
    if (FormState == States::Normal) {
        // The grip sets Pressed directly, with no hover test, so it looks pressed for the whole
        // drag.
        s_Args.Pressed = PressedPart == cTheme::Parts::FormSizeGrip;
        s_Args.Hot = ButtonTends[ButtonTendIndex::SizeGrip][0];
        DrawPart(cTheme::Parts::FormSizeGrip, SizeGripRect);
    }
    DrawScrollBars();
}

}  // namespace orvex
