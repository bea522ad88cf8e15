// cControl: what the toolkit's controls (buttons, check boxes, edits,
// labels) share besides the windows' rectangle helpers (cWndRects.h):
// placing a relative rectangle in the parent's content, the growth scaling
// about a control's centre and the usability and focus checks their
// handlers begin with. A class of static members only.
#pragma once

#include "foundation/cMat4.h"
#include "foundation/cRect.h"
#include "widgets/cWnd.h"

namespace orvex {

/*
================================================================================
cControl
================================================================================
*/
class cControl {
public:
    // What every control's constructor sets: Parent, the theme of the tree's
    // root, Pos, Align, Visible, Enabled and the tends of the last two. The
    // creator then adds the control with Parent->AddChild.
    static void Place(cWnd* w, cWnd* parent, float x, float y, int align, bool visible, bool enabled);

    // The smallest rectangle holding both; an empty one adds nothing.
    static cRect Union(const cRect& a, const cRect& b);
    // A point carried through m as a row vector, divided by w when w is not 1.
    static cVec2 Transform(const cMat4& m, float x, float y);
    // The corners (x0, y0) and (x1, y1) carried through m.
    static cRect Transform(const cMat4& m, const cRect& r);
    // Scaling about the centre of r that grows its larger side by
    // 2 * growth pixels.
    static cMat4 Growth(const cRect& r, float growth);

    // The rounded upper left corner (x0, y1) of the parent's content, where
    // relative rectangles start; false without a parent or while its
    // rounded content is empty (nothing is laid out then).
    static bool ContentCorner(const cWnd* w, cVec2* corner);
    // The rectangle of a control that grows: transform scales rect (absolute)
    // about its centre by growth, Bounds and ClientArea are rect carried
    // through it, releaseRect (when asked for) is rect grown by the theme's
    // HotGrowth and clipped to the parent's child clip; rect comes back
    // rounded. The caller runs cWnd::CalcRects next.
    static void LayOutGrown(cWnd* w, cRect* rect, float growth, cMat4* transform, cRect* releaseRect);
    // Composites (a window owning controls it places): the child goes to
    // (x, y) with the given anchor and lays out its relative bounds at once,
    // so the next child can be placed from them.
    static cRect PlaceChild(cWnd* child, float x, float y, int align);
    // A composite's CalcRects: its CalcRelBounds then cWnd::CalcRects,
    // nothing while the parent's rounded content is empty.
    static void LayOutComposite(cWnd* w);
    // A caption captionWidth wide left of rel, its right edge on rel's left
    // edge, as tall as rel and level with it; empty for a width of 0.
    static cRect CaptionLeftOf(const cRect& rel, float captionWidth);
    // A swatch's relative rectangles: size aligned at Pos by Align and the
    // caption (in fontID) left of it; returns their union.
    static cRect SwatchRelBounds(const cWnd* w, const cVec2& size, int fontID, const cStr& caption, cRect* swatchRel,
                                 cRect* captionRel);
    // A swatch's CalcRects: unlike the other controls, which start at the
    // parent's (x0, y1) corner, a swatch anchors at the parent content's
    // point of its own anchor code. Runs the swatch's CalcRelBounds (which
    // fills swatchRel and captionRel), sets Bounds and ClientArea to
    // swatchRel moved there and rounded, then cWnd::CalcRects. Nothing while
    // the parent's rounded content is empty.
    static void LayOutSwatch(cWnd* w, const cRect* swatchRel, const cRect* captionRel, cRect* captionRect);
    // The draw fields of a swatch: its part, Bounds, the common fields, the
    // caption and its rectangle.
    static void SwatchArgs(cWnd* w, cTheme::Parts::Enum part, const cStr& caption, const cRect& captionRect, cTheme::DrawArgs* args);

    // Visible and enabled along the whole parent chain: only then does a
    // control take input.
    static bool IsUsable(const cWnd* w);
    // Not claimed by a widget in front, usable, and under the mouse (or,
    // with whileCaptured, holding the capture).
    static bool IsHot(const cWnd* w, bool claimed, bool whileCaptured);
    // Whether a press acts on a push control (a button, a check box): the
    // left button over it, Enter, Space or "(A)" while it has the focus. A
    // right click over it only focuses it, when rightFocuses.
    static bool IsPress(cWnd* w, int key, bool rightFocuses);
    // With the theme's FocusFollowsMouse, a control turning hot in the active
    // form takes the focus while nothing holds the capture.
    static void FollowMouse(cWnd* w, bool hot);
    // A control hidden or disabled while it holds the capture would keep it
    // for good, since its handlers refuse input from then on: it lets go.
    // True when it did.
    static bool DropCaptureWhenUnusable(cWnd* w);

    // One frame of a control's hot tend (at the theme's HotRate) and growth
    // tend (at GrowthRate).
    static void StepTends(const cWnd* w, float* hot, float hotTarget, float* growth, float growthTarget);
    // The draw fields every control fills alike: the parent's child clip,
    // enabled and visible along the chain with their tends, the parent's
    // activity and alpha, and the focus.
    static void SetCommonArgs(cWnd* w, cTheme::DrawArgs* args);
};

}  // namespace orvex
