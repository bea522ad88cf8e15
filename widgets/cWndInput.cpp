/*
 * Turns mouse input into window-part interaction. A press on a scroll bar or sizing border, or a
 * middle-button press in the client, records PressedPart and takes capture. Moves while captured
 * then drag the content, the thumb or an edge, and the matching button release ends the drag. Hit
 * results come from GetMouseOver and the rectangles CalcRects builds, so those rectangles must be
 * current when a press arrives. IsHot refreshes MouseOverPart on each pass, and OnSetCursor and
 * the scroll-bar drawing read it.
 */
#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "widgets/cWidgets.h"
#include "widgets/cWnd.h"
#include "widgets/cWndRects.h"

/*
Sections:
  drags       which part is being dragged
  buttons     OnButtonDown, the wheel, OnButtonUp
  movement    OnMouseMove: middle drag, thumb drag, sizing
  hot part    IsHot, OnSetCursor
*/

namespace orvex {

using namespace WndRects;

// The five pointer buttons. The wheel arrives through OnButtonDown as the WheelUp and WheelDown
// keys and is routed before this test runs.
static bool IsMouseButton(int key) {
    return key == cInputCode::LeftButton || key == cInputCode::RightButton || key == cInputCode::MiddleButton || key == cInputCode::XButton1 ||
           key == cInputCode::XButton2;
}

/* ==== cWnd: drags ==== */

bool cWnd::IsSizingBorderDrag() const {
    // Relies on the sizing-border parts forming one contiguous range of part values; the
    // scroll-bar test below relies on the same for its parts.
    return PressedPart >= cTheme::Parts::SizeLeft && PressedPart <= cTheme::Parts::SizeTopRight;
}

bool cWnd::IsScrollBarDrag() const {
    return PressedPart >= cTheme::Parts::VScrollThumb && PressedPart <= cTheme::Parts::HScrollRight;
}

bool cWnd::IsWndPartDrag() const {
    return IsSizingBorderDrag() || IsScrollBarDrag() || PressedPart == cTheme::Parts::FormClient;
}

/* ==== cWnd: buttons ==== */

// Swallowed while the window drags a part of itself; otherwise scrolls the
// horizontal bar under the mouse, else the vertical one.
bool cWnd::OnWheel() {
    bool captured = cWidgets::IsCaptured(this);
    // While captured, the wheel is swallowed unless WheelWhileCaptured lets it through during a
    // drag that is not one of this window's own parts and no auto-scroll is running.
    if (captured && !(WheelWhileCaptured && !IsWndPartDrag() && AutoScrollPart == 0)) return true;
    // Returning captured means the wheel is consumed only when this window holds the capture.
    if (!IsActive() || !WheelScroll) return captured;
    cVec2 mouse = cInput::GetMousePosition();
    if (!WheelAnywhere && !Contains(Clip, mouse)) return captured;
    // A positive step raises RelClient's x edges on the horizontal bar but lowers its y edges on
    // the vertical one.
    float step = GetWheelScrollSpeed() * cInput::GetWheelDelta();
    if (HScrolling && Contains(HTrack, mouse)) {
        RelClient.Left += step;
        RelClient.Right += step;
    } else if (VScrolling) {
        RelClient.Top -= step;
        RelClient.Bottom -= step;
    }
    return true;
}

bool cWnd::OnButtonDown(int key) {
    // Hidden or disabled windows ignore every key, the wheel included.
    if (!IsVisibleInTree() || !IsEnabledInTree()) return false;
    if (key == cInputCode::WheelUp || key == cInputCode::WheelDown) return OnWheel();
    // While captured, further presses are swallowed so the running drag is not restarted.
    if (cWidgets::IsCaptured(this)) return true;
    cVec2 mouse = cInput::GetMousePosition();
    if (!IsMouseButton(key) || !Contains(Clip, mouse)) return false;
    // Any mouse press inside the clip activates the window, even if no part is hit.
    if (!IsActive()) Activate();
    if (key == cInputCode::MiddleButton) {
        // A middle drag grabs the content itself. DragOffset and DragRelClient keep the starting
        // state so that OnMouseMove can move by the total distance.
        if (MiddleDrag && Contains(Client, mouse) && (VScrollBar || HScrollBar)) {
            PressedPart = cTheme::Parts::FormClient;
            DragOffset = mouse;
            DragRelClient = RelClient;
            cWidgets::SetCapture(this);
        }
        return true;
    }
    // Right and extra buttons are consumed without effect.
    if (key != cInputCode::LeftButton) return true;
    int part = GetMouseOver();
    if (part == cTheme::Parts::VScrollThumb || part == cTheme::Parts::HScrollThumb) {
        StartThumbDrag(part, mouse);
    } else if (part >= cTheme::Parts::VScrollPageUp && part <= cTheme::Parts::HScrollRight) {
        PressPart(part, mouse);
    } else if (part >= cTheme::Parts::SizeLeft && part <= cTheme::Parts::SizeTopRight) {
        PressedPart = part;
        // Picks the bounds corner at the grabbed border; for a plain edge only the matching
        // coordinate is used later, so the other choice is harmless. DragOffset keeps the gap
        // between that corner and the mouse, so the edge does not jump to the cursor.
        bool left = part == 24 || part == 25 || part == 29 || part == 30;
        bool upper = part == 24 || part == 25 || part == 29 || part == 31;
        cVec2 corner(left ? Bounds.Left : Bounds.Right, upper ? Bounds.Bottom : Bounds.Top);
        DragOffset = corner - mouse;
        DragMousePos = mouse;
        cWidgets::SetCapture(this);
    }
    return true;
}

// The segment runs from where the mouse would be with the thumb at the
// up (left) arrow to where it would be at the down (right) arrow.
void cWnd::StartThumbDrag(int part, const cVec2& mouse) {
    PressedPart = part;
    cVec2 toStart, toEnd;
    if (part == cTheme::Parts::VScrollThumb) {
        float arrow = GetTheme().ScrollArrowLength;
        // The distances run from the ends of the unrounded VThumbTravel to the inner ends of the
        // two arrows.
        toStart = cVec2(0, (VTrack.Bottom - arrow) - VThumbTravel.Bottom);
        toEnd = cVec2(0, (VTrack.Top + arrow) - VThumbTravel.Top);
    } else {
        float arrow = GetTheme().ScrollArrowLength;
        toStart = cVec2((HTrack.Left + arrow) - HThumbTravel.Left, 0);
        toEnd = cVec2((HTrack.Right - arrow) - HThumbTravel.Right, 0);
    }
    cVec2 start = mouse + toStart, end = mouse + toEnd;
    ThumbDragSeg.SetFromEnds(cVec3(start.x, start.y, 0), cVec3(end.x, end.y, 0), 0.001f);
    DragMousePos = mouse;
    cWidgets::SetCapture(this);
}

// A page or arrow steps once now, then repeats from HandleScrolling.
void cWnd::PressPart(int part, const cVec2& mouse) {
    // GetScrollStep gives a whole client height or width for a page part and the arrow speed for
    // an arrow; CalcRects then clamps the moved content.
    cVec2 step = GetScrollStep(part);
    RelClient.Left += step.x;
    RelClient.Right += step.x;
    RelClient.Top += step.y;
    RelClient.Bottom += step.y;
    CalcRects();
    PressedPart = part;
    // The first repeat waits the longer delay; HandleScrolling then uses the repeat interval.
    NextRepeatTime = cTimer::GetTimeSec() + GetTheme().ScrollRepeatDelaySec;
    DragMousePos = mouse;
    cWidgets::SetCapture(this);
}

bool cWnd::OnButtonUp(int key) {
    // A release of some other button keeps the drag going but is still consumed.
    if (!cWidgets::IsCaptured(this)) return false;
    if (PressedPart == cTheme::Parts::FormClient) {
        // A middle drag ends only on the middle button, and every other drag only on the left.
        if (key == cInputCode::MiddleButton) {
            PressedPart = 0;
            cWidgets::ReleaseCapture();
        }
    } else if (key == cInputCode::LeftButton) {
        cWidgets::ReleaseCapture();
        PressedPart = 0;
    }
    return true;
}

/* ==== cWnd: movement ==== */

bool cWnd::OnMouseMove() {
    if (!cWidgets::IsCaptured(this)) return false;
    cVec2 mouse = cInput::GetMousePosition();
    if (PressedPart == cTheme::Parts::FormClient) {
        // Moves by the total distance from the press rather than per event, so the content tracks
        // the cursor without drift. This branch leaves DragMousePos alone.
        cVec2 moved = mouse - DragOffset;
        RelClient = cRect(DragRelClient.Left + moved.x, DragRelClient.Top + moved.y, DragRelClient.Right + moved.x,
                          DragRelClient.Bottom + moved.y);
        return true;
    }
    if (PressedPart == cTheme::Parts::VScrollThumb || PressedPart == cTheme::Parts::HScrollThumb) DragThumb(mouse);
    if (IsSizingBorderDrag()) DragSizingBorder(mouse);
    // The thumb drag measures each move from this stored position, so it must be updated after the
    // drag step.
    DragMousePos = mouse;
    return true;
}

// Both positions are clamped onto the segment, so dragging past the track's
// end scrolls no further than the content allows.
void cWnd::DragThumb(const cVec2& mouse) {
    // These are projections of the previous and current mouse. Their difference in track pixels,
    // divided by the thumb scale, gives content pixels. Example: with VThumbScale 0.5, a 10-pixel
    // drag along the segment moves the content by 20.
    cSeg::Projection before = ThumbDragSeg.ProjectPoint(cSeg::Segment, cVec3(DragMousePos.x, DragMousePos.y, 0));
    cSeg::Projection now = ThumbDragSeg.ProjectPoint(cSeg::Segment, cVec3(mouse.x, mouse.y, 0));
    // A scale of 0 (no travel) would move the content without bound.
    if (PressedPart == cTheme::Parts::VScrollThumb && VThumbScale != 0) {
        float dy = (before.Point.y - now.Point.y) / VThumbScale;
        RelClient.Top += dy;
        RelClient.Bottom += dy;
    }
    if (PressedPart == cTheme::Parts::HScrollThumb && HThumbScale != 0) {
        float dx = (before.Point.x - now.Point.x) / HThumbScale;
        RelClient.Left += dx;
        RelClient.Right += dx;
    }
}

void cWnd::DragSizingBorder(const cVec2& mouse) {
    // Adding the offset saved at the press puts the grabbed corner where the mouse is now. Each
    // part moves only its own edges, and a corner moves two.
    cVec2 p = mouse + DragOffset;
    int part = PressedPart;
    if (part == 24 || part == 29 || part == 30) Bounds.Left = p.x;
    if (part == 26 || part == 28 || part == 31) Bounds.Right = p.x;
    if (part == 25 || part == 29 || part == 31) Bounds.Bottom = p.y;
    if (part == 27 || part == 28 || part == 30) Bounds.Top = p.y;
    CalcRects();
}

/* ==== cWnd: hot part ==== */

bool cWnd::IsHot(bool claimed) {
    // Cleared first so that a window that is claimed, hidden or away from the mouse reports no
    // hovered part.
    MouseOverPart = 0;
    if (claimed || !IsVisibleInTree() || !IsEnabledInTree()) return false;
    // During a press the window stays hot even outside its clip, but MouseOverPart is kept only
    // while the mouse is over the pressed part. The drawing uses this to show a held arrow or page
    // as pressed only while it is under the mouse.
    if (PressedPart != 0) {
        int over = GetMouseOver();
        MouseOverPart = over == PressedPart ? over : 0;
        return true;
    }
    if (!Contains(Clip, cInput::GetMousePosition())) return false;
    MouseOverPart = GetMouseOver();
    return true;
}

// Opposite corners share one diagonal cursor and opposite edges share one double arrow. Any other
// part leaves the cursor unchanged and returns false.
static bool CursorOfPart(int part, cInput::Cursor::Enum* cursor) {
    switch (part) {
        case 16: *cursor = cInput::Cursor::Move; return true;
        case 24:
        case 26: *cursor = cInput::Cursor::HorizontalDoubleArrow; return true;
        case 25:
        case 27: *cursor = cInput::Cursor::VerticalDoubleArrow; return true;
        case 28:
        case 29: *cursor = cInput::Cursor::BottomRightCorner; return true;
        case 30:
        case 31: *cursor = cInput::Cursor::BottomLeftCorner; return true;
        default: return false;
    }
}

bool cWnd::OnSetCursor(cInput::Cursor::Enum* cursor) {
    // While a part-16 or sizing drag runs, the cursor follows the pressed part even after the
    // mouse leaves it. Otherwise only a hovered sizing part sets the cursor.
    if (PressedPart == 16 || IsSizingBorderDrag()) return CursorOfPart(PressedPart, cursor);
    if (MouseOverPart >= 24 && MouseOverPart <= 31) return CursorOfPart(MouseOverPart, cursor);
    return false;
}

}  // namespace orvex
