/*
 * Lays out a window's scroll bars and sizing borders, hit-tests them and drives timed scrolling.
 * CalcRects is the entry point: it derives the clip and client rectangles and clamps the scroll
 * position RelClient. It then builds the vertical bar, the horizontal bar and the sizing borders
 * in that order, and each later step reads fields the earlier ones set. GetMouseOver maps the
 * mouse onto those rectangles as part numbers, which GetScrollStep, HandleScrolling and
 * DrawScrollBars consume. OnRender runs the repeat and auto-scroll logic once a frame before
 * drawing the bars.
 */
#include <cmath>

#include "foundation/cMath.h"
#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "widgets/cWnd.h"
#include "widgets/cWndRects.h"

/*
Sections:
  rectangles      CalcRects, RestrictRelClientToScrollRect
  scroll bars     tracks, arrows, thumbs, page parts
  sizing borders
  hit-testing     GetMouseOver
  scrolling       HandleScrolling and the step of each part
  drawing         OnRender: scrolling, then the scroll bars
*/

namespace orvex {

using namespace WndRects;

// Limited to at most 1, 0 when negative.
static float Fraction(float value) {
    if (value > 1) return 1;
    return value < 0 ? 0 : value;
}

// Track pixels per content pixel, and the visible share of the content in
// *ratio; both 1 for a content of no size.
static float ThumbScale(float travel, float content, float client, float* ratio) {
    // Example: a travel of 100, a content of 400 and a client of 200 give a ratio of 0.5 and a
    // scale of 0.25. A content shorter than the client clamps the ratio to 1, which the bars read
    // as nothing to scroll.
    if (content == 0) {
        *ratio = 1;
        return 1;
    }
    *ratio = Fraction(client / content);
    return Fraction(travel / content);
}

/* ==== cWnd: rectangles ==== */

void cWnd::CalcRects() {
    const cTheme& t = GetTheme();
    // The parent's ChildClip must already be current, so a parent is laid out before its children.
    Clip = Parent ? Intersect(Bounds, Parent->ChildClip) : Bounds;
    if (ClientArea.IsEmpty()) {
        // An empty client area stops here and leaves the scroll-bar and border rectangles from the
        // last layout.
        ChildClip = cRect::Empty;
        return;
    }
    Client = ClientArea;
    if (t.ScrollBarsTakeRoom) {
        // This reads VScrolling and HScrolling from the previous layout, because the bars
        // recompute them further down.
        if (VScrolling) Client.Right -= t.ScrollBarWidth;
        if (HScrolling) Client.Top += t.ScrollBarWidth;
    }
    // The content is kept at least as wide as the client.
    if (FixedContentWidth) RelClient.Right = RelClient.Left + std::fmax(ContentWidth, Client.Width());
    ClientClip = ChildClip = Parent ? Intersect(Client, Parent->ChildClip) : Client;
    if (!VScrollBar) {
        // Without a vertical bar the content is pinned to the client height. RelClient runs from
        // minus the height up to 0, measured from ClientArea's Left and Bottom edges.
        RelClient.Top = -ClientArea.Height();
        RelClient.Bottom = 0;
    }
    if (!HScrollBar) {
        RelClient.Left = 0;
        RelClient.Right = ClientArea.Width();
    }
    // The clamp keeps a larger content covering the whole client.
    if (VScrollBar || HScrollBar) RestrictRelClientToScrollRect();
    Content = RelClient;
    // Content is RelClient in window coordinates, which the bar calculations read.
    Offset(&Content, ClientArea.Left, ClientArea.Bottom);
    // Order matters: the horizontal bar reads the VScrolling that the vertical bar has just set.
    if (VScrollBar) CalcVScrollBar();
    if (HScrollBar) CalcHScrollBar();
    if (Sizable) CalcSizingBorders();
}

// Content smaller than the client ends flush with its left and upper edges.
void cWnd::RestrictRelClientToScrollRect() {
    float w = Client.Width();
    float h = Client.Height();
    // The first two shifts pull the far edges out to the client, and the last two pull the near
    // edges back to 0, so the near edges win. Example: for a client width of 300 and a RelClient
    // of -50..200, the shift of 100 gives 50..300, then the shift of -50 gives 0..250.
    if (RelClient.Right < w) Offset(&RelClient, w - RelClient.Right, 0);
    if (RelClient.Top > -h) Offset(&RelClient, 0, -h - RelClient.Top);
    if (RelClient.Left > 0) Offset(&RelClient, -RelClient.Left, 0);
    if (RelClient.Bottom < 0) Offset(&RelClient, 0, -RelClient.Bottom);
}

/* ==== cWnd: scroll bars ==== */

// The thumb is rounded from the nearer end so that it stays flush with the
// arrow at either end.
void cWnd::CalcVScrollBar() {
    const cTheme& t = GetTheme();
    float width = t.ScrollBarWidth, arrow = t.ScrollArrowLength, minLength = t.ScrollThumbMinLength;
    // The up arrow sits at VTrack.Bottom and the down arrow at VTrack.Top. When both bars take
    // room, the track stops a bar width short at the Top end to clear the horizontal bar.
    VTrack.Right = ClientArea.Right + t.VScrollRightOffset;
    VTrack.Left = VTrack.Right - width;
    VTrack.Bottom = ClientArea.Bottom + t.VScrollTopOffset;
    VTrack.Top = ClientArea.Top + t.VScrollBottomOffset + (t.ScrollBarsTakeRoom && HScrolling ? width : 0);
    cRect& up = ArrowRects[0];
    cRect& down = ArrowRects[1];
    up = cRect(VTrack.Left, VTrack.Bottom - arrow, VTrack.Right, VTrack.Bottom);
    down = cRect(VTrack.Left, VTrack.Top, VTrack.Right, VTrack.Top + arrow);

    // This is the track left for the thumb beyond its minimum length; the thumb is that minimum
    // plus the visible share of this travel.
    float travel = VTrack.Height() - 2 * arrow - minLength;
    float ratio;
    VThumbScale = ThumbScale(travel, Content.Height(), Client.Height(), &ratio);
    // A ratio below 1 means the content is larger than the client. A smaller content was clamped
    // to 1 and does not scroll.
    VScrolling = std::fabs(ratio - 1) > cMath::Epsilon;
    float thumb = travel * ratio;
    // These are the amounts of content hidden past each end of the client; below goes negative
    // when the content falls short of the client.
    float above = Content.Bottom - Client.Bottom;
    float below = Client.Top - Content.Top;

    // This is the unrounded thumb, which StartThumbDrag uses to set the drag segment.
    VThumbTravel = cRect(VTrack.Left, VTrack.Bottom - (minLength + thumb), VTrack.Right, VTrack.Bottom);
    Offset(&VThumbTravel, 0, -(arrow + above * VThumbScale));
    float length = std::floor(thumb + 0.5f) + minLength;
    // Example: a track of 200, an arrow of 16 and a minimum of 20 give a travel of 148. A content
    // of 400 and a client of 200 then give a ratio of 0.5, a scale of 0.37 and a length of 74 + 20
    // = 94. With nothing hidden above, top lands at VTrack.Bottom - 16, flush with the up arrow.
    if (below < 0 || above <= below) {
        float top = VTrack.Bottom - (std::floor(above * VThumbScale + 0.5f) + arrow);
        VThumb = cRect(VTrack.Left, top - length, VTrack.Right, top);
    } else {
        float bottom = VTrack.Top + std::floor(below * VThumbScale + 0.5f) + arrow;
        VThumb = cRect(VTrack.Left, bottom, VTrack.Right, bottom + length);
    }
    // The page areas fill the gaps between the thumb and each arrow: PageRects[0] lies toward the
    // up arrow and PageRects[1] toward the down arrow.
    PageRects[0] = cRect(up.Left, VThumb.Bottom, VThumb.Right, up.Top);
    PageRects[1] = cRect(VThumb.Left, down.Bottom, down.Right, VThumb.Top);
}

void cWnd::CalcHScrollBar() {
    const cTheme& t = GetTheme();
    float width = t.ScrollBarWidth, arrow = t.ScrollArrowLength, minLength = t.ScrollThumbMinLength;
    HTrack.Left = ClientArea.Left + t.HScrollLeftOffset;
    HTrack.Top = ClientArea.Top + t.HScrollBottomOffset;
    HTrack.Bottom = HTrack.Top + width;
    // This runs after CalcVScrollBar, so VScrolling here is from this layout. When both bars take
    // room, the track ends a bar width early to leave the corner to the vertical bar.
    HTrack.Right = ClientArea.Right + t.HScrollRightOffset - (t.ScrollBarsTakeRoom && VScrolling ? width : 0);
    cRect& left = ArrowRects[2];
    cRect& right = ArrowRects[3];
    left = cRect(HTrack.Left, HTrack.Top, HTrack.Left + arrow, HTrack.Bottom);
    right = cRect(HTrack.Right - arrow, HTrack.Top, HTrack.Right, HTrack.Bottom);

    float travel = HTrack.Width() - 2 * arrow - minLength;
    float ratio;
    HThumbScale = ThumbScale(travel, Content.Width(), Client.Width(), &ratio);
    HScrolling = std::fabs(ratio - 1) > cMath::Epsilon;
    float thumb = travel * ratio;
    float hiddenLeft = Client.Left - Content.Left;
    float hiddenRight = Content.Right - Client.Right;

    HThumbTravel = cRect(HTrack.Left, HTrack.Top, HTrack.Left + minLength + thumb, HTrack.Bottom);
    Offset(&HThumbTravel, arrow + hiddenLeft * HThumbScale, 0);
    float length = std::floor(thumb + 0.5f) + minLength;
    // The same rule as the vertical bar applies: the thumb is placed and rounded from the end with
    // less hidden content.
    if (hiddenRight < 0 || hiddenLeft <= hiddenRight) {
        float start = HTrack.Left + std::floor(hiddenLeft * HThumbScale + 0.5f) + arrow;
        HThumb = cRect(start, HTrack.Top, start + length, HTrack.Bottom);
    } else {
        float end = HTrack.Right - (std::floor(hiddenRight * HThumbScale + 0.5f) + arrow);
        HThumb = cRect(end - length, HTrack.Top, end, HTrack.Bottom);
    }
    // PageRects[2] lies toward the left arrow and PageRects[3] toward the right arrow.
    PageRects[2] = cRect(left.Right, left.Top, HThumb.Left, HThumb.Bottom);
    PageRects[3] = cRect(HThumb.Right, HThumb.Top, right.Left, right.Bottom);
}

/* ==== cWnd: sizing borders ==== */

void cWnd::CalcSizingBorders() {
    const cTheme& t = GetTheme();
    // k is the side of a corner square and b the width of a border strip.
    float k = t.SizingCornerSize, b = t.SizingBorderWidth;
    const cRect& r = Bounds;
    // Corners: upper-left, upper-right, lower-right, lower-left; each inner
    // square sits in the corner that points into the window.
    CornerRects[0] = cRect(r.Left, r.Bottom - k, r.Left + k, r.Bottom);
    CornerRects[1] = cRect(r.Right - k, r.Bottom - k, r.Right, r.Bottom);
    CornerRects[2] = cRect(r.Right - k, r.Top, r.Right, r.Top + k);
    CornerRects[3] = cRect(r.Left, r.Top, r.Left + k, r.Top + k);
    // Removing the inner square leaves each corner an L-shaped band b wide along its two outer
    // edges, which is where GetMouseOver accepts a corner hit.
    CornerInnerRects[0] = cRect(r.Left + b, r.Bottom - k, r.Left + k, r.Bottom - b);
    CornerInnerRects[1] = cRect(r.Right - k, r.Bottom - k, r.Right - b, r.Bottom - b);
    CornerInnerRects[2] = cRect(r.Right - k, r.Top + b, r.Right - b, r.Top + k);
    CornerInnerRects[3] = cRect(r.Left + b, r.Top + b, r.Left + k, r.Top + k);
    // The edge strips, in the order left, Bottom, right, Top, run between the corner squares and
    // do not overlap them.
    BorderRects[0] = cRect(r.Left, r.Top + k, r.Left + b, r.Bottom - k);
    BorderRects[1] = cRect(r.Left + k, r.Bottom - b, r.Right - k, r.Bottom);
    BorderRects[2] = cRect(r.Right - b, r.Top + k, r.Right, r.Bottom - k);
    BorderRects[3] = cRect(r.Left + k, r.Top, r.Right - k, r.Top + b);
}

/* ==== cWnd: hit-testing ==== */

int cWnd::GetMouseOver() {
    cVec2 mouse = cInput::GetMousePosition();
    // 0 means no part: the mouse is outside the clip, or over the client or the plain frame.
    if (!Contains(Clip, mouse)) return 0;
    // A bar that does not scroll yields no parts, so it cannot be pressed. Contains includes
    // edges, so where two rectangles touch, the earlier entry wins, and the thumb comes before the
    // page areas.
    if (VScrolling) {
        const struct {
            const cRect* rect;
            int part;
        } parts[] = {{&VThumb, 3}, {&PageRects[0], 5}, {&PageRects[1], 6}, {&ArrowRects[0], 9}, {&ArrowRects[1], 10}};
        for (const auto& p : parts)
            if (Contains(*p.rect, mouse)) return p.part;
    }
    if (HScrolling) {
        const struct {
            const cRect* rect;
            int part;
        } parts[] = {{&HThumb, 4}, {&PageRects[2], 7}, {&PageRects[3], 8}, {&ArrowRects[2], 11}, {&ArrowRects[3], 12}};
        for (const auto& p : parts)
            if (Contains(*p.rect, mouse)) return p.part;
    }
    if (Sizable) {
        const struct {
            int index, part;
        } borders[] = {{2, 26}, {0, 24}, {1, 25}, {3, 27}};
        for (const auto& b : borders)
            if (Contains(BorderRects[b.index], mouse)) return b.part;
        const struct {
            int index, part;
        } corners[] = {{0, 29}, {2, 28}, {3, 30}, {1, 31}};
        for (const auto& c : corners)
            if (Contains(CornerRects[c.index], mouse) && !Contains(CornerInnerRects[c.index], mouse)) return c.part;
    }
    return 0;
}

/* ==== cWnd: scrolling ==== */

cVec2 cWnd::GetScrollStep(int part) {
    float speed = GetArrowScrollSpeed();
    switch (part) {
        // A page part moves by the client's whole height or width and an arrow by the arrow speed.
        // The sign follows the end the part lies at, and CalcRects clamps the result.
        case 5: return cVec2(0, -Client.Height());
        case 6: return cVec2(0, Client.Height());
        case 7: return cVec2(Client.Width(), 0);
        case 8: return cVec2(-Client.Width(), 0);
        case 9: return cVec2(0, -speed);
        case 10: return cVec2(0, speed);
        case 11: return cVec2(speed, 0);
        case 12: return cVec2(-speed, 0);
        default: return cVec2(0, 0);
    }
}

void cWnd::HandleScrolling() {
    const cTheme& t = GetTheme();
    float now = cTimer::GetTimeSec();
    int repeating = 0;
    // Picks the lower-numbered of PressedPart and AutoScrollPart among the page and arrow parts
    // 5..12.
    for (int part = 5; part <= 12 && !repeating; part++)
        if (part == PressedPart || part == AutoScrollPart) repeating = part;
    if (repeating) {
        // A held part repeats only while the mouse stays over it, while an auto-scroll part
        // repeats wherever the mouse is.
        if (repeating == GetMouseOver() || repeating == AutoScrollPart) {
            // A NextRepeatTime of -1 fires at once.
            if (NextRepeatTime == -1 || now >= NextRepeatTime) {
                cVec2 step = GetScrollStep(repeating);
                Offset(&RelClient, step.x, step.y);
                CalcRects();
                NextRepeatTime = now + t.ScrollRepeatIntervalSec;
            }
        } else {
            NextRepeatTime = -1;  // resumes at once when the mouse comes back
        }
    }
    if (AutoScroll) AutoScrollStep();
}

// Leaving the client while dragging a part of the content scrolls toward
// the mouse, one arrow step per repeat.
void cWnd::AutoScrollStep() {
    // Only a press that is not one of this window's own parts can auto-scroll; anything else
    // cancels the auto-scroll.
    bool contentDrag = PressedPart != 0 && !IsWndPartDrag();
    if (!contentDrag) {
        AutoScrollPart = 0;
        return;
    }
    cVec2 mouse = cInput::GetMousePosition();
    // An auto-scroll stops once the mouse is back past the edge it crossed, so a new direction can
    // then be chosen.
    if (AutoScrollPart == 9 && mouse.y <= ClientClip.Bottom) AutoScrollPart = 0;
    if (AutoScrollPart == 10 && mouse.y >= ClientClip.Top) AutoScrollPart = 0;
    if (AutoScrollPart == 12 && mouse.x <= ClientClip.Right) AutoScrollPart = 0;
    if (AutoScrollPart == 11 && mouse.x >= ClientClip.Left) AutoScrollPart = 0;
    // HandleScrolling steps a running auto-scroll; a new one starts only with the mouse outside
    // the client clip.
    if (AutoScrollPart != 0 || Contains(ClientClip, mouse)) return;
    int part = 0;
    // One direction is chosen at a time, vertical first. A mouse.y greater than ClientClip.Bottom
    // picks the up arrow's step.
    if (VScrolling && mouse.y > ClientClip.Bottom) part = 9;
    else if (VScrolling && mouse.y < ClientClip.Top) part = 10;
    else if (HScrolling && mouse.x > ClientClip.Right) part = 12;
    else if (HScrolling && mouse.x < ClientClip.Left) part = 11;
    if (!part) return;
    cVec2 step = GetScrollStep(part);
    Offset(&RelClient, step.x, step.y);
    CalcRects();
    AutoScrollPart = part;
    // The first step happens now, and later ones wait the repeat interval rather than the longer
    // delay that PressPart uses.
    NextRepeatTime = cTimer::GetTimeSec() + GetTheme().ScrollRepeatIntervalSec;
}

/* ==== cWnd: drawing ==== */

// Held arrows and page areas repeat, and dragging out of the client scrolls,
// from here: once a frame, before anything is drawn.
void cWnd::OnRender() {
    HandleScrolling();
    DrawScrollBars();
}

void cWnd::DrawScrollBars() {
    if (!VScrollBar && !HScrollBar) return;
    // The static args are shared by every window, so each call resets the fields it uses before
    // drawing.
    static cTheme::DrawArgs args;  // kept between frames: no allocation per frame
    args.ClipRect = Clip;
    args.Active = IsActive();
    args.Activity = ActiveTend;
    args.Alpha = GetCurAlpha();
    args.Visible = IsVisibleInTree();
    args.VisibleTend = VisibleTend;
    struct Bar {
        bool shown, scrolling;
        float activeTend;
        int track, pages[2], thumb, arrows[2], thumbTend, arrowTends[2];
        const cRect *trackRect, *thumbRect, *pageRects, *arrowRects;
    } const bars[2] = {
        {VScrollBar, VScrolling, ScrollTends[ScrollTendIndex::VActive][0], 1, {5, 6}, 3, {9, 10},
         ScrollTendIndex::VThumbHot, {ScrollTendIndex::UpHot, ScrollTendIndex::DownHot}, &VTrack, &VThumb, &PageRects[0],
         &ArrowRects[0]},
        {HScrollBar, HScrolling, ScrollTends[ScrollTendIndex::HActive][0], 2, {7, 8}, 4, {11, 12},
         ScrollTendIndex::HThumbHot, {ScrollTendIndex::LeftHot, ScrollTendIndex::RightHot}, &HTrack, &HThumb, &PageRects[2],
         &ArrowRects[2]},
    };
    for (const Bar& bar : bars) {
        if (!bar.shown) continue;
        auto draw = [&](int part, const cRect& rect, bool pressed, float hot) {
            args.Part = cTheme::Parts::Enum(part);
            args.Rect = rect;
            args.Pressed = pressed;
            args.Hot = hot;
            // A bar with nothing to scroll is drawn disabled.
            args.Enabled = bar.scrolling;
            args.EnabledTend = bar.activeTend;
            GetTheme().Draw(args);
        };
        // The parts are drawn in the order track, page areas, thumb, arrows, so later parts paint
        // over earlier ones.
        draw(bar.track, *bar.trackRect, false, 0);
        for (int i = 0; i < 2; i++) {
            int part = bar.pages[i];
            // Held pages and arrows look pressed only while the mouse is over them, as IsHot keeps
            // MouseOverPart; the thumb looks pressed for the whole drag.
            draw(part, bar.pageRects[i], PressedPart == part && MouseOverPart == part, 0);
        }
        draw(bar.thumb, *bar.thumbRect, PressedPart == bar.thumb, ScrollTends[bar.thumbTend][0]);
        for (int i = 0; i < 2; i++) {
            int part = bar.arrows[i];
            draw(part, bar.arrowRects[i], PressedPart == part && MouseOverPart == part, ScrollTends[bar.arrowTends[i]][0]);
        }
    }
}

}  // namespace orvex
