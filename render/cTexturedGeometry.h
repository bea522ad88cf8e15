// cTexturedGeometry: the vertices of the renderer's icons, textured
// rectangles, unfolded cube maps and the missing-preview cross, built on
// the CPU. Rectangles are window pixels, y upward (Top the lower edge).
#pragma once

#include "foundation/cRect.h"
#include "foundation/cVec3.h"
#include "render/cVertex.h"

namespace orvex {

/*
================================================================================
cTexturedGeometry
================================================================================
*/
struct cTexturedGeometry {
    // Texture coordinates of a cell of an atlas of equal cells, numbered row
    // by row from v = 1 down: u0..u1 left to right, vt the upper edge, vb the
    // lower. False when there is no such cell: an atlas without pixels,
    // cells below one pixel or wider than the atlas, a negative index.
    struct IconCell {
        float U0, U1, VT, VB;
    };
    static bool Icon(int textureWidth, int textureHeight, int index, int cellWidth, int cellHeight, IconCell* cell);

    // Which way the coordinates turn with the device's home button.
    enum Turn {
        NoTurn = 0,
        TurnRight = 1,  // each vertex takes the coordinate of the next
        TurnLeft = -1,  // each takes that of the previous
    };
    // The quad drawn with the caller's shader: (x0, y0), (x1, y0), (x1, y1),
    // (x0, y1) at z, u from u0 to u1, v from 0 at y0 to 1 at y1 (flipV: 1 to 0).
    static void CurShaderQuad(const cRect& r, bool flipV, Turn turn, float z, float u0, float u1,
                              cVertex::PositionTextured vertices[4]);

    // The cells of a cube map unfolded into a cross a quarter of the
    // rectangle wide and high, centred on its height, edges on whole pixels:
    // cells[i] shows face faces[i].
    static void CubeCross(const cRect& r, cRect cells[6], int faces[6]);

    // The two bands of the cross drawn where a preview is missing: twelve
    // corners (z 0), drawn by NoPreviewIndices as eight triangles.
    static void NoPreview(const cRect& r, cVec3 corners[12]);
    static const int NoPreviewIndices[24];
};

}  // namespace orvex
