/*
 * These tests check the helpers that build textured 2D geometry: icon cells in an atlas, screen
 * quads with a flip or a quarter turn of their coordinates, the six cells of a cube-cross layout
 * and the cross drawn when no preview is available.
 */
#include "render/cTexturedGeometry.h"

#include <gtest/gtest.h>

using namespace orvex;

TEST(cTexturedGeometry, IconCellsRunRowByRowFromTheTop) {
    cTexturedGeometry::IconCell cell;
    ASSERT_TRUE(cTexturedGeometry::Icon(64, 64, 5, 16, 16, &cell));  // column 1, row 1
    EXPECT_FLOAT_EQ(cell.U0, 0.25f);
    EXPECT_FLOAT_EQ(cell.U1, 0.5f);
    EXPECT_FLOAT_EQ(cell.VT, 0.75f);
    EXPECT_FLOAT_EQ(cell.VB, 0.5f);
    ASSERT_TRUE(cTexturedGeometry::Icon(48, 32, 4, 16, 8, &cell));  // three a row: column 1, row 1
    EXPECT_FLOAT_EQ(cell.U0, 16.0f / 48);
    EXPECT_FLOAT_EQ(cell.U1, 32.0f / 48);
    EXPECT_FLOAT_EQ(cell.VT, 0.75f);
    EXPECT_FLOAT_EQ(cell.VB, 0.5f);
}

TEST(cTexturedGeometry, NoIconWithoutACell) {
    struct Case {
        int Width, Height, Index, CellWidth, CellHeight;
    };
    const Case cases[] = {
        {64, 64, 0, 128, 16},  // cell wider than the atlas
        {0, 64, 0, 16, 16},    {64, 0, 0, 16, 16},  // atlas without pixels
        {64, 64, 0, 0, 16},    {64, 64, 0, -16, 16}, {64, 64, 0, 16, 0},  // would divide by zero
        {64, 64, -1, 16, 16},
    };
    // Icon returns false in every case; the cell's contents are not checked after a failure.
    for (const Case& c : cases) {
        cTexturedGeometry::IconCell cell;
        EXPECT_FALSE(cTexturedGeometry::Icon(c.Width, c.Height, c.Index, c.CellWidth, c.CellHeight, &cell))
            << c.Width << " " << c.Height << " " << c.Index << " " << c.CellWidth << " " << c.CellHeight;
    }
}

TEST(cTexturedGeometry, CurShaderQuadFlipsAndTurnsItsCoordinates) {
    cVertex::PositionTextured v[4];
    // The three floats are the depth, the lowest u and the highest u: z becomes 0.5 and u runs
    // from 0.25 to 0.75. V always runs from 0 to 1.
    cTexturedGeometry::CurShaderQuad(cRect(1, 2, 3, 4), false, cTexturedGeometry::NoTurn, 0.5f, 0.25f, 0.75f, v);
    EXPECT_EQ(v[0].Pos, cVec3(1, 2, 0.5f));
    EXPECT_EQ(v[1].Pos, cVec3(3, 2, 0.5f));
    EXPECT_EQ(v[2].Pos, cVec3(3, 4, 0.5f));
    EXPECT_EQ(v[3].Pos, cVec3(1, 4, 0.5f));
    const cVec2 plain[4] = {cVec2(0.25f, 0), cVec2(0.75f, 0), cVec2(0.75f, 1), cVec2(0.25f, 1)};
    for (int i = 0; i < 4; i++) EXPECT_EQ(v[i].TexCoord, plain[i]) << i;

    // With the flip, v is swapped on every vertex, so the lower edge gets v 1.
    cTexturedGeometry::CurShaderQuad(cRect(1, 2, 3, 4), true, cTexturedGeometry::NoTurn, 0, 0, 1, v);
    EXPECT_EQ(v[0].TexCoord, cVec2(0, 1)) << "flipped: v 1 at the lower edge";
    EXPECT_EQ(v[2].TexCoord, cVec2(1, 0));

    cTexturedGeometry::CurShaderQuad(cRect(1, 2, 3, 4), false, cTexturedGeometry::TurnRight, 0, 0.25f, 0.75f, v);
    // TurnRight gives vertex i the coordinates of vertex i + 1; TurnLeft gives it those of vertex
    // i + 3, one step the other way.
    for (int i = 0; i < 4; i++) EXPECT_EQ(v[i].TexCoord, plain[(i + 1) % 4]) << "right " << i;
    cTexturedGeometry::CurShaderQuad(cRect(1, 2, 3, 4), false, cTexturedGeometry::TurnLeft, 0, 0.25f, 0.75f, v);
    for (int i = 0; i < 4; i++) EXPECT_EQ(v[i].TexCoord, plain[(i + 3) % 4]) << "left " << i;
}

// The faces array names the cube face shown in each cell. The middle row holds faces 1, 4, 0 and 5
// from left to right; face 2 sits in the cell with larger y below column 1, and face 3 in the cell
// with smaller y.
TEST(cTexturedGeometry, CubeCrossCellsOnWholePixels) {
    cRect cells[6];
    int faces[6];
    cTexturedGeometry::CubeCross(cRect(0, 0, 400, 300), cells, faces);
    // 100 x 75 cells, the middle row centred on y 150: 112.5..187.5 snapped.
    const int expectedFaces[6] = {1, 4, 0, 5, 2, 3};
    const cRect expected[6] = {cRect(0, 113, 100, 188),   cRect(100, 113, 200, 188), cRect(200, 113, 300, 188),
                               cRect(300, 113, 400, 188), cRect(100, 188, 200, 263), cRect(100, 38, 200, 113)};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(faces[i], expectedFaces[i]);
        EXPECT_EQ(cells[i], expected[i]) << "face " << faces[i] << ": " << cells[i].Left << " " << cells[i].Top
                                         << " " << cells[i].Right << " " << cells[i].Bottom;
    }
}

TEST(cTexturedGeometry, NoPreviewBandsScaleWithTheRectangle) {
    cVec3 c[12];
    cTexturedGeometry::NoPreview(cRect(0, 0, 165, 165), c);
    // Margin 20 on every side, bands 7 wide.
    EXPECT_EQ(c[0], cVec3(20, 145, 0));
    EXPECT_EQ(c[1], cVec3(20, 138, 0));
    EXPECT_EQ(c[2], cVec3(138, 20, 0));
    EXPECT_EQ(c[3], cVec3(145, 20, 0));
    EXPECT_EQ(c[6], cVec3(20, 20, 0));
    EXPECT_EQ(c[9], cVec3(145, 145, 0));

    cTexturedGeometry::NoPreview(cRect(0, 0, 330, 165), c);
    // Horizontal margin 40 + 82.5, vertical 20; bands 14 in x, 7 in y.
    EXPECT_EQ(c[0], cVec3(122.5f, 145, 0));
    EXPECT_EQ(c[1], cVec3(122.5f, 138, 0));
    EXPECT_EQ(c[2], cVec3(193.5f, 20, 0));
    EXPECT_EQ(c[3], cVec3(207.5f, 20, 0));
    EXPECT_EQ(c[5], cVec3(136.5f, 145, 0));
    // Every index must fall within 0 to 11, because the indices address the twelve vertices
    // NoPreview fills.
    for (int i : cTexturedGeometry::NoPreviewIndices) EXPECT_TRUE(i >= 0 && i < 12);
}
