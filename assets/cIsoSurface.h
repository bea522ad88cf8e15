// cIsoSurface: a scalar field sampled on a regular grid, turned into one
// indexed triangle mesh by marching cubes, with vertices shared on the grid
// edges and normals from the field's gradient. Includes a metaball field.
//
// Implementation: cIsoSurface.cpp (grid, update, metaballs),
// cIsoSurfaceTable.cpp (the triangle table MCTris).
#pragma once

#include "assets/cModel.h"
#include "foundation/cList.h"
#include "foundation/cVec3.h"

namespace orvex {

/*
================================================================================
cIsoSurface

A point is inside when its field value is below 0 (exactly 0 is outside).
Corner b of a cube lies at offsets (b & 1, (b >> 1) & 1, (b >> 2) & 1) cells
from its lowest corner. Points and Edges are sized in full before edges and
cubes take their addresses, so the pointers never dangle.
================================================================================
*/
class cIsoSurface {
public:
    struct GridPoint {
        cVec3 Pos;
        float Value;  // the field at Pos after the last Update
    };
    struct GridEdge {
        GridPoint* A;
        GridPoint* B;
        int Vertex;  // mesh vertex on this edge; valid only where the ends differ in side
    };
    struct GridCube {
        GridPoint* Corners[8];
        GridEdge* Edges[12];
    };
    struct Metaball {
        cVec3 Pos;
        float Radius;
    };

    cVec3 Min, Max;
    cList<cModel::Mesh> Meshes;  // exactly one after Init: the surface
    int CellsX = 0, CellsY = 0, CellsZ = 0;
    cList<GridPoint> Points;  // z outermost, then y, x innermost
    cList<GridEdge> Edges;    // every grid edge once
    cList<GridCube> Cubes;    // z outermost, then y, x innermost
    cVec3 StepX, StepY, StepZ;  // an eighth of a cell along each axis, for gradients

    // Builds the grid. Counts below 1, or more than 2^24 points, leave no grid
    // and one empty mesh. An existing first mesh stays.
    void Init(const cVec3& min, const cVec3& max, int cellsX, int cellsY, int cellsZ);
    // Samples field and rebuilds the mesh; nothing without a grid.
    void Update(float (*field)(const cVec3&));
    // Update with the metaball field over balls; the flag has no effect.
    void UpdateMetaballs(const cList<Metaball>& balls, bool unused);
};

// The metaball field -1 + sum Radius^2 / |Pos - p|^2 over the balls the last
// UpdateMetaballs was given: 0 on the blob surface, negative far away.
float cIsoSurface_FieldFPU(const cVec3& p);

// The triangle table: row i for the cube whose corners with bit b of i set
// are inside; its entry count (a multiple of 3), then the edge numbers.
extern const int MCTris[256][16];

}  // namespace orvex
