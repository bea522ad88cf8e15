/*
 * Places, resizes and docks rectangles by anchor code, fits one rectangle inside another, and
 * keeps one within bounds. Each anchor method first rejects a code that is not an anchor, then
 * handles its horizontal part and its vertical part separately. Docking picks a code from the gaps
 * between host and other, then reuses GetDockingRegion and GetPoint with that code for the band
 * and offset.
 */
#include "foundation/cRect.h"

#include <cmath>

namespace orvex {

namespace {

// Codes 3 and 7 have both horizontal bits set, so they have no horizontal meaning; above 10 the
// vertical part would be 12, which no switch handles.
bool IsAnchor(int code) { return code >= 0 && code <= 10 && code != 3 && code != 7; }

// Horizontal part of an anchor: 0 left, 1 centre, 2 right.
int Horizontal(int code) { return code & 3; }
// Vertical part of an anchor: 0 bottom, 4 middle, 8 top.
int Vertical(int code) { return code & 12; }

// A zero-size rectangle, so a point is docked by the same gap rules as a rectangle.
cRect PointRect(const cVec2& p) { return cRect(p.x, p.y, p.x, p.y); }

}  // namespace

/*
================================================================================
Anchors
================================================================================
*/
void cRect::SetWidth(int code, float width) {
    if (!IsAnchor(code)) return;
    // After IsAnchor the horizontal part is 0, 1 or 2, so default keeps Right. Example: Left 10,
    // Right 30, code 1 and width 40 keep centre 20 and give Left 0, Right 40.
    switch (Horizontal(code)) {
        case 0: Right = Left + width; break;
        case 1: {
            float center = (Left + Right) * 0.5f;
            Left = center - width * 0.5f;
            Right = width * 0.5f + center;
            break;
        }
        default: Left = Right - width; break;
    }
}

void cRect::SetHeight(int code, float height) {
    if (!IsAnchor(code)) return;
    // Code 0 keeps Bottom and 8 keeps Top; for a positive height, Top stays the smaller y.
    switch (Vertical(code)) {
        case 0: Top = Bottom - height; break;
        case 4: {
            float middle = (Top + Bottom) * 0.5f;
            Top = middle - height * 0.5f;
            Bottom = height * 0.5f + middle;
            break;
        }
        default: Bottom = Top + height; break;
    }
}

cVec2 cRect::GetPoint(int code) const {
    if (!IsAnchor(code)) return cVec2::Zero;
    float x = Horizontal(code) == 0 ? Left : Horizontal(code) == 1 ? (Left + Right) * 0.5f : Right;
    float y = Vertical(code) == 0 ? Bottom : Vertical(code) == 4 ? (Top + Bottom) * 0.5f : Top;
    return cVec2(x, y);
}

void cRect::AlignPoint(int code, float x, float y) {
    if (!IsAnchor(code)) return;
    float w = Width();
    float h = Height();
    // Width and height are read before any edge moves. Example: Left 0, Right 20, code 1 at x 50
    // gives Left 40, Right 60.
    switch (Horizontal(code)) {
        case 0:
            Left = x;
            Right = x + w;
            break;
        case 1:
            Left = x - 0.5f * w;
            Right = Left + w;
            break;
        default:
            Left = x - w;
            Right = x;
            break;
    }
    switch (Vertical(code)) {
        case 0:
            Bottom = y;
            Top = y - h;
            break;
        case 4:
            Bottom = 0.5f * h + y;
            Top = Bottom - h;
            break;
        default:
            Bottom = y + h;
            Top = y;
            break;
    }
}

void cRect::AlignPoint(int code, const cRect& other) {
    if (!IsAnchor(code)) return;
    // Uses other's point at the same anchor, so code 5 centres this rectangle on other.
    cVec2 p = other.GetPoint(code);
    AlignPoint(code, p.x, p.y);
}

/*
================================================================================
Docking
================================================================================
*/
int cRect::GetDockingAlign(const cRect& other, cRect* region, cVec2* offset) const {
    float gapLeft = other.Left - Left;
    float gapRight = Right - other.Right;
    float gapCenter = std::fabs((Left + Right) * 0.5f - (other.Left + other.Right) * 0.5f);
    int horizontal;
    // Example: host 0..100 and other 10..30 give gapLeft 10, gapRight 70 and gapCenter 30, so the
    // code is 0 (left). On ties, centre beats left, and right beats both centre and left.
    if (gapCenter > gapLeft) {
        horizontal = gapRight <= gapLeft ? 2 : 0;
    } else {
        horizontal = gapRight > gapCenter ? 1 : 2;
    }

    float gapTop = other.Top - Top;
    float gapBottom = Bottom - other.Bottom;
    float gapMiddle = std::fabs((Top + Bottom) * 0.5f - (other.Top + other.Bottom) * 0.5f);
    int vertical;
    // The same choice with Bottom in the place of Left: 0 bottom, 4 middle, 8 top.
    if (gapMiddle > gapBottom) {
        vertical = gapTop <= gapBottom ? 8 : 0;
    } else {
        vertical = gapTop > gapMiddle ? 4 : 8;
    }

    int code = horizontal + vertical;
    if (region) *region = GetDockingRegion(other, code);
    // Zero when other's anchor point sits exactly on the host's.
    if (offset) *offset = other.GetPoint(code) - GetPoint(code);
    return code;
}

int cRect::GetDockingAlign(const cVec2& point, cRect* region, cVec2* offset) const {
    return GetDockingAlign(PointRect(point), region, offset);
}

cRect cRect::GetDockingRegion(const cRect& other, int code) const {
    // The band extends quarterW - minW from the edge or the centre. Example: a host 100 wide with
    // an other 20 wide gives 25 - 5 = 20 at an edge, and 40 around the centre. A point leaves a
    // quarter of the host.
    float quarterW = (Right - Left) * 0.25f;
    float quarterH = (Bottom - Top) * 0.25f;
    float otherQuarterW = (other.Right - other.Left) * 0.25f;
    float otherQuarterH = (other.Bottom - other.Top) * 0.25f;
    float minW = quarterW < otherQuarterW ? quarterW : otherQuarterW;
    float minH = quarterH < otherQuarterH ? quarterH : otherQuarterH;

    cRect band;
    if (code & 8) {
        band.Top = Top;
        band.Bottom = Top + quarterH - minH;
    } else if (code & 4) {
        float middle = (Bottom + Top) * 0.5f;
        band.Top = middle - quarterH + minH;
        band.Bottom = middle + quarterH - minH;
    } else {
        band.Top = Bottom - quarterH + minH;
        band.Bottom = Bottom;
    }
    if (code & 2) {
        band.Left = Right - quarterW + minW;
        band.Right = Right;
    } else if (code & 1) {
        float center = (Right + Left) * 0.5f;
        band.Left = center - quarterW + minW;
        band.Right = center + quarterW - minW;
    } else {
        band.Left = Left;
        band.Right = Left + quarterW - minW;
    }
    return band;
}

cRect cRect::GetDockingRegion(const cVec2& point, int code) const {
    return GetDockingRegion(PointRect(point), code);
}

/*
================================================================================
Fitting
================================================================================
*/
cRect cRect::Inscribe(const cRect& shape, const cRect& frame) {
    float shapeW = shape.Width();
    float shapeH = shape.Height();
    if (shapeW <= 0 || shapeH <= 0) return Zero;
    float frameW = frame.Width();
    float frameH = frame.Height();
    // Example: a 4×2 shape in a 10×10 frame has scales 2.5 and 5; the smaller fits both, so the
    // result is 10×5 with dy 2.5.
    float scaleW = frameW / shapeW;
    float scaleH = frameH / shapeH;
    float scale = scaleW < scaleH ? scaleW : scaleH;
    float dx = (frameW - scale * shapeW) * 0.5f;
    float dy = (frameH - scale * shapeH) * 0.5f;
    return cRect(frame.Left + dx, frame.Top + dy, frame.Right - dx, frame.Bottom - dy);
}

void cRect::AlignInside(const cRect& bounds) {
    // Each move lands the edge exactly and shifts the opposite one by as much.
    if (Right > bounds.Right) {
        // Example: bounds 0..100 move a rectangle at 80..130 left by 30, to 50..100.
        Left -= Right - bounds.Right;
        Right = bounds.Right;
    }
    if (Top < bounds.Top) {
        Bottom += bounds.Top - Top;
        Top = bounds.Top;
    }
    if (Left < bounds.Left) {
        Right += bounds.Left - Left;
        Left = bounds.Left;
    }
    if (Bottom > bounds.Bottom) {
        Top -= Bottom - bounds.Bottom;
        Bottom = bounds.Bottom;
    }
}

}  // namespace orvex
