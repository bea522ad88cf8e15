// cShapeGeometry: the vertices of the renderer's lines, outlines and flat
// fills, built on the CPU (the drawing calls hand them to the device).
// Rectangles are window pixels, y upward: x0 = Left, y0 = Top (the lower
// edge), x1 = Right, y1 = Bottom.
#pragma once

#include <cstdint>

#include "foundation/cBounds.h"
#include "foundation/cColor.h"
#include "foundation/cList.h"
#include "foundation/cRect.h"
#include "render/cVertex.h"

namespace orvex {

/*
================================================================================
cShapeGeometry

The fill quad of every filled rectangle: (x0, y1), (x0, y0), (x1, y0),
(x1, y1), as the triangles 0 1 2 and 0 2 3.
================================================================================
*/
struct cShapeGeometry {
    // Directions of a two-colour linear gradient (colour A, then B).
    enum Gradient {
        Horizontal = 0,    // A on the left edge, B on the right
        Vertical = 1,      // A on the upper edge (y1), B on the lower
        Diagonal = 2,      // A at (x0, y1), B at (x1, y0)
        AntiDiagonal = 3,  // A at (x0, y0), B at (x1, y1)
    };

    // The four corners of the fill quad, z 0.
    static void QuadCorners(const cRect& r, cVec3 corners[4]);
    // Appends the quad's six indices, first being the index of its first vertex.
    static void AppendQuadIndices(int first, cList<int>* indices);

    // The four one-pixel lines of an outline, as eight line ends: left,
    // lower, right, upper. shortRight ends the right line one pixel below
    // the upper edge, which is where OpenGL's rasteriser leaves the corner.
    static void Outline(const cRect& r, bool shortRight, uint32_t color, cVertex::PositionColored ends[8]);

    // Appends the dots of a dotted outline: every second pixel of the four
    // edges, snapped to whole pixels and phased into one checkerboard (odd
    // x + y from the snapped corner). An inverted rectangle adds nothing.
    static void AppendDots(const cRect& r, uint32_t color, cList<cVertex::PositionColored>* points);

    // The eight corners and the twelve edges (24 line indices) of a box;
    // false, and nothing written, when Min exceeds Max in x or y.
    static bool BoxEdges(const cBounds& b, uint32_t color, cVertex::PositionColored corners[8], int indices[24]);

    // The packed colours of the fill quad's corners for a gradient of a to b.
    // The diagonal forms interpolate the two other corners along the
    // diagonal; an unknown direction leaves all four transparent black.
    static void GradientColors(const cRect& r, const cColor& a, const cColor& b, int direction, uint32_t colors[4]);
};

}  // namespace orvex
