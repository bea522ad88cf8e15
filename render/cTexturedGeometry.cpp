// cTexturedGeometry: icon cells, textured quads, cube crosses and the
// missing-preview cross.
#include "render/cTexturedGeometry.h"

#include <cmath>
#include <cstdint>

namespace orvex {

namespace {

// Rounds to the nearest whole number with halves going up: 2.5 gives 3, -2.5 gives -2.
float Snap(float v) { return std::floor(v + 0.5f); }

// Shifts all four edges by the same amounts, so the size is kept.
cRect Moved(const cRect& r, float dx, float dy) { return cRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy); }

}  // namespace

/*
================================================================================
cTexturedGeometry
================================================================================
*/
const int cTexturedGeometry::NoPreviewIndices[24] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5,
                                                     6, 7, 8, 6, 8, 9, 6, 9, 10, 6, 10, 11};

bool cTexturedGeometry::Icon(int textureWidth, int textureHeight, int index, int cellWidth, int cellHeight,
                             IconCell* cell) {
    // Every failure returns before *cell is written, so on false the caller's cell keeps its old
    // values.
    if (textureWidth < 1 || textureHeight < 1 || cellWidth < 1 || cellHeight < 1 || index < 0) return false;
    // Zero when a cell is wider than the atlas, which this test refuses.
    int perRow = textureWidth / cellWidth;
    if (perRow < 1) return false;
    // Products in 64 bits: a large index times the cell height would overflow int.
    int64_t column = index % perRow, row = index / perRow;
    float tw = float(textureWidth), th = float(textureHeight);
    // Atlas 256×128, cells 64×64, index 5: perRow is 4, column 1 and row 1, so U0 is 0.25, U1 0.5,
    // VT 1 − 64/128 = 0.5 and VB 0.
    cell->U0 = float(column * cellWidth) / tw;
    cell->U1 = float((column + 1) * cellWidth) / tw;
    // Rows count down from the top of the atlas, hence 1 minus the row's share of the height.
    cell->VT = 1.0f - float(row * cellHeight) / th;
    cell->VB = 1.0f - float((row + 1) * cellHeight) / th;
    return true;
}

void cTexturedGeometry::CurShaderQuad(const cRect& r, bool flipV, Turn turn, float z, float u0, float u1,
                                      cVertex::PositionTextured vertices[4]) {
    float vb = flipV ? 1.0f : 0.0f, vt = flipV ? 0.0f : 1.0f;
    const cVec2 uv[4] = {cVec2(u0, vb), cVec2(u1, vb), cVec2(u1, vt), cVec2(u0, vt)};
    vertices[0].Pos = cVec3(r.Left, r.Top, z);
    vertices[1].Pos = cVec3(r.Right, r.Top, z);
    vertices[2].Pos = cVec3(r.Right, r.Bottom, z);
    vertices[3].Pos = cVec3(r.Left, r.Bottom, z);
    // Rotating the lookup by one slot turns the mapped image a quarter. With TurnRight, vertex 0
    // takes uv[1] and vertex 3 wraps to uv[0]; TurnLeft's shift of 3 is one step back modulo 4.
    int shift = turn == TurnRight ? 1 : turn == TurnLeft ? 3 : 0;
    for (int i = 0; i < 4; i++) vertices[i].TexCoord = uv[(i + shift) % 4];
}

void cTexturedGeometry::CubeCross(const cRect& r, cRect cells[6], int faces[6]) {
    cRect cell(r.Left, r.Top, r.Left + r.Width() * 0.25f, r.Bottom);
    cell.SetHeight(4, r.Height() * 0.25f);
    // Snapping before w and h are read makes every step a whole number of pixels, so neighbouring
    // cells share edges exactly.
    cell = cRect(Snap(cell.Left), Snap(cell.Top), Snap(cell.Right), Snap(cell.Bottom));
    float w = cell.Width(), h = cell.Height();
    // The middle row left to right, then the cells above and below the second.
    const float steps[6][2] = {{0, 0}, {w, 0}, {w, 0}, {w, 0}, {-2 * w, h}, {0, -2 * h}};
    // cells[0] to cells[3] show faces 1, 4, 0 and 5 left to right; the cell above shows face 2 and
    // the one below face 3.
    static const int order[6] = {1, 4, 0, 5, 2, 3};
    for (int i = 0; i < 6; i++) {
        // Steps are cumulative. The first leaves the start cell in place, three more walk along
        // the middle row, the next goes back two widths and up one row to sit over cells[1], and
        // the last goes down two rows to sit under it.
        cell = Moved(cell, steps[i][0], steps[i][1]);
        cells[i] = cell;
        faces[i] = order[i];
    }
}

void cTexturedGeometry::NoPreview(const cRect& r, cVec3 corners[12]) {
    float w = r.Width(), h = r.Height();
    // Proportions of a 165-unit square: bands 7 wide, margins 20.
    float ux = w / 165.0f, uy = h / 165.0f;
    // The longer side takes the extra margin so the cross stays in a centred square: for 330×165,
    // ux is 2 and uy 1, so mx is 40 + 82.5 = 122.5 and my is 20.
    float mx = 20.0f * ux + (w > h ? (w - h) * 0.5f : 0.0f);
    float my = 20.0f * uy + (h > w ? (h - w) * 0.5f : 0.0f);
    float L = r.Left + mx, R = r.Right - mx, Y0 = r.Top + my, Y1 = r.Bottom - my;
    float dx = 7.0f * ux, dy = 7.0f * uy;
    // Corners 0–5 outline the band from the upper left (L, Y1) to the lower right, and corners
    // 6–11 the band from the lower left (L, Y0) to the upper right. NoPreviewIndices fans each
    // band from its first corner, 0 or 6, into four triangles.
    const cVec3 points[12] = {
        cVec3(L, Y1, 0),      cVec3(L, Y1 - dy, 0), cVec3(R - dx, Y0, 0), cVec3(R, Y0, 0),
        cVec3(R, Y0 + dy, 0), cVec3(L + dx, Y1, 0), cVec3(L, Y0, 0),      cVec3(L + dx, Y0, 0),
        cVec3(R, Y1 - dy, 0), cVec3(R, Y1, 0),      cVec3(R - dx, Y1, 0), cVec3(L, Y0 + dy, 0),
    };
    for (int i = 0; i < 12; i++) corners[i] = points[i];
}

}  // namespace orvex
