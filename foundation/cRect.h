// cRect: the engine's 2D rectangle of floats, with the anchor codes by which
// widgets are placed and the docking rules by which forms keep to an edge,
// a corner or the centre of their host.
#pragma once

#include "foundation/cMath.h"
#include "foundation/cVec2.h"

namespace orvex {

/*
================================================================================
cRect

Left, Top, Right, Bottom. Screen y grows upward, so Top is the smaller y (the
lower edge on screen). Anchor codes: bit 0 (1) horizontal centre, bit 1 (2)
Right, neither Left; bit 2 (4) vertical middle, bit 3 (8) Top, neither Bottom.
The nine anchors are 0, 1, 2, 4, 5, 6, 8, 9, 10; 3, 7, above 10 and negative
codes are not anchors.
================================================================================
*/
class cRect {
public:
    float Left, Top, Right, Bottom;

    cRect() = default;
    constexpr cRect(float left, float top, float right, float bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom) {}

    static const cRect Zero;   // the result of a failed Inscribe
    static const cRect Empty;  // inverted by the largest float: start value for growing
    static const cRect Unit;   // (0, 0, 1, 1)

    float Width() const { return Right - Left; }
    float Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Left > Right || Top > Bottom; }
    bool operator==(const cRect& b) const {
        return Left == b.Left && Top == b.Top && Right == b.Right && Bottom == b.Bottom;
    }
    bool operator!=(const cRect& b) const { return !(*this == b); }

    // New width or height keeping the anchor's edge, centre or middle.
    void SetWidth(int code, float width);
    void SetHeight(int code, float height);
    // The anchor point; cVec2::Zero for a code that is not an anchor.
    cVec2 GetPoint(int code) const;
    // Moves the rectangle, size kept, so that its anchor point lies at (x, y),
    // or on the same anchor point of other.
    void AlignPoint(int code, float x, float y);
    void AlignPoint(int code, const cRect& other);

    // The anchor by which other (or a point) is docked in this host: the
    // smallest gap per axis wins. Optionally its docking band and the offset
    // of other's anchor point from the host's.
    int GetDockingAlign(const cRect& other, cRect* region, cVec2* offset) const;
    int GetDockingAlign(const cVec2& point, cRect* region, cVec2* offset) const;
    // The band of this host in which other may lie when docked at code: a
    // quarter of the room other leaves, at an edge or around the centre.
    cRect GetDockingRegion(const cRect& other, int code) const;
    cRect GetDockingRegion(const cVec2& point, int code) const;

    // The largest rectangle of shape's aspect ratio centred in frame; Zero
    // when shape has no width or height.
    static cRect Inscribe(const cRect& shape, const cRect& frame);
    // Moves the rectangle, size kept, into bounds: right, top, left, bottom
    // in that order, so one larger than bounds ends on its Left and Bottom.
    void AlignInside(const cRect& bounds);
};

constexpr cRect cRect::Zero(0, 0, 0, 0);
constexpr cRect cRect::Empty(cMath::FloatMaxValue, cMath::FloatMaxValue, -cMath::FloatMaxValue, -cMath::FloatMaxValue);
constexpr cRect cRect::Unit(0, 0, 1, 1);

}  // namespace orvex
