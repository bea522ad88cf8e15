// cShapeGeometry: outline, dot, box and fill-quad vertices.
#include "render/cShapeGeometry.h"

#include <cmath>

#include "foundation/cMath.h"
#include "foundation/cSeg.h"

namespace orvex {

namespace {

// Edges beyond this are refused (they would not fit int); dots beyond
// VisibleDots are left out, as no window reaches them, which also bounds
// their number.
const float MaxDotCoordinate = 16777216.0f;
const int VisibleDots = 65536;

int Snap(float v) { return int(std::floor(v + 0.5f)); }

// The run from..to in steps of 2, cut to the visible range on the same phase.
void ClipRun(int* from, int* to) {
    if (*from < -VisibleDots) *from += (-VisibleDots - *from + 1) / 2 * 2;
    if (*to > VisibleDots) *to = VisibleDots;
}

void AddRow(int y, int from, int to, uint32_t color, cList<cVertex::PositionColored>* points) {
    ClipRun(&from, &to);
    for (int x = from; x <= to; x += 2) points->Add(cVertex::PositionColored{cVec3(float(x), float(y), 0.0f), color});
}

void AddColumn(int x, int from, int to, uint32_t color, cList<cVertex::PositionColored>* points) {
    ClipRun(&from, &to);
    for (int y = from; y <= to; y += 2) points->Add(cVertex::PositionColored{cVec3(float(x), float(y), 0.0f), color});
}

cColor Lerp(const cColor& a, const cColor& b, float t) {
    return cColor(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Distance of corner from the line through end across the diagonal end..other.
float AcrossDiagonal(const cVec3& end, const cVec3& other, const cVec3& corner, float length) {
    cVec3 n = (other - end) * (1.0f / length);
    cSeg across;
    across.SetFromRay(end, cVec3(n.y, -n.x, 0.0f), cMath::Epsilon);
    return cSeg::Distance(cSeg::Line, across, corner);
}

}  // namespace

/*
================================================================================
cShapeGeometry
================================================================================
*/
void cShapeGeometry::QuadCorners(const cRect& r, cVec3 corners[4]) {
    corners[0] = cVec3(r.Left, r.Bottom, 0.0f);
    corners[1] = cVec3(r.Left, r.Top, 0.0f);
    corners[2] = cVec3(r.Right, r.Top, 0.0f);
    corners[3] = cVec3(r.Right, r.Bottom, 0.0f);
}

void cShapeGeometry::AppendQuadIndices(int first, cList<int>* indices) {
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; i++) indices->Add(first + quad[i]);
}

void cShapeGeometry::Outline(const cRect& r, bool shortRight, uint32_t color, cVertex::PositionColored ends[8]) {
    float x0 = r.Left, y0 = r.Top, x1 = r.Right, y1 = r.Bottom;
    const cVec3 points[8] = {
        cVec3(x0, y0, 0),     cVec3(x0, y1 - 1, 0),                         // left
        cVec3(x0 + 1, y0, 0), cVec3(x1 - 1, y0, 0),                         // lower
        cVec3(x1 - 1, y0, 0), cVec3(x1 - 1, shortRight ? y1 - 1 : y1, 0),  // right
        cVec3(x0, y1 - 1, 0), cVec3(x1, y1 - 1, 0),                         // upper
    };
    for (int i = 0; i < 8; i++) ends[i] = cVertex::PositionColored{points[i], color};
}

void cShapeGeometry::AppendDots(const cRect& r, uint32_t color, cList<cVertex::PositionColored>* points) {
    if (!(r.Left <= r.Right && r.Top <= r.Bottom)) return;  // inverted, or not a number
    if (r.Left < -MaxDotCoordinate || r.Top < -MaxDotCoordinate || r.Right > MaxDotCoordinate ||
        r.Bottom > MaxDotCoordinate)
        return;
    int X0 = Snap(r.Left), X1 = Snap(r.Right), Y0 = Snap(r.Top), Y1 = Snap(r.Bottom);
    bool oddW = ((X1 - X0) & 1) != 0, oddH = ((Y1 - Y0) & 1) != 0;
    // Starts chosen per parity so the four runs share one checkerboard.
    int a, b, c, d, e, f;
    if (oddW && oddH) {
        a = b = X0 + 1;
        c = e = Y0 + 1;
        d = f = Y1 - 2;
    } else if (!oddW && oddH) {
        a = b = X0;
        c = Y0, d = Y1 - 1;
        e = Y0 + 1, f = Y1 - 2;
    } else if (!oddW && !oddH) {
        a = X0, b = X0 + 1;
        c = Y0 + 1, d = Y1 - 2;
        e = Y0, f = Y1 - 2;
    } else {
        a = X0, b = X0 + 1;
        c = Y0 + 1, d = Y1 - 2;
        e = Y0 + 1, f = Y1 - 1;
    }
    AddRow(Y1 - 1, a, X1 - 2, color, points);
    AddRow(Y0, b, X1 - 2, color, points);
    AddColumn(X0, c, d, color, points);
    AddColumn(X1 - 1, e, f, color, points);
}

bool cShapeGeometry::BoxEdges(const cBounds& b, uint32_t color, cVertex::PositionColored corners[8],
                              int indices[24]) {
    if (b.Min.x > b.Max.x || b.Min.y > b.Max.y) return false;
    const cVec3& n = b.Min;
    const cVec3& x = b.Max;
    const cVec3 points[8] = {
        cVec3(n.x, n.y, n.z), cVec3(n.x, n.y, x.z), cVec3(x.x, n.y, x.z), cVec3(x.x, n.y, n.z),
        cVec3(n.x, x.y, n.z), cVec3(n.x, x.y, x.z), cVec3(x.x, x.y, x.z), cVec3(x.x, x.y, n.z),
    };
    static const int edges[24] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};
    for (int i = 0; i < 8; i++) corners[i] = cVertex::PositionColored{points[i], color};
    for (int i = 0; i < 24; i++) indices[i] = edges[i];
    return true;
}

void cShapeGeometry::GradientColors(const cRect& r, const cColor& a, const cColor& b, int direction,
                                    uint32_t colors[4]) {
    uint32_t A = cVertex::PackColor(a), B = cVertex::PackColor(b);
    for (int i = 0; i < 4; i++) colors[i] = 0;
    // pa, pb: the quad corners of A and B on a diagonal; ca, cb the other two,
    // ca sharing A's x.
    int pa, pb, ca, cb;
    switch (direction) {
        case Horizontal:
            colors[0] = colors[1] = A;
            colors[2] = colors[3] = B;
            return;
        case Vertical:
            colors[0] = colors[3] = A;
            colors[1] = colors[2] = B;
            return;
        case Diagonal:
            pa = 0, pb = 2, ca = 1, cb = 3;
            break;
        case AntiDiagonal:
            pa = 1, pb = 3, ca = 0, cb = 2;
            break;
        default:
            return;
    }
    colors[pa] = A;
    colors[pb] = B;
    cVec3 q[4];
    QuadCorners(r, q);
    float length = (q[pb] - q[pa]).Length();
    if (length <= cMath::Epsilon) return;  // no visible area: the corners keep no colour
    colors[ca] = cVertex::PackColor(Lerp(a, b, AcrossDiagonal(q[pa], q[pb], q[ca], length) / length));
    colors[cb] = cVertex::PackColor(Lerp(b, a, AcrossDiagonal(q[pb], q[pa], q[cb], length) / length));
}

}  // namespace orvex
