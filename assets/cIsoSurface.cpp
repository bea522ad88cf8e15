// cIsoSurface: building the grid with shared edges, marching the cubes over a
// sampled field, and the metaball field.
#include "assets/cIsoSurface.h"

#include <cstdint>

namespace orvex {

// The two end corners of each cube edge.
static const int EdgeEnds[12][2] = {{0, 1}, {1, 3}, {2, 3}, {0, 2}, {4, 5}, {5, 7},
                                    {6, 7}, {4, 6}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};

// Grids with more points are refused: counts in int and memory in reason.
static constexpr int64_t MaxGridPoints = int64_t(1) << 24;

/* ==== cIsoSurface::Init ==== */

// Points z outermost, then y, x innermost.
static void PlacePoints(cIsoSurface* s) {
    const cVec3 size = s->Max - s->Min;
    int p = 0;
    for (int k = 0; k <= s->CellsZ; k++)
        for (int j = 0; j <= s->CellsY; j++)
            for (int i = 0; i <= s->CellsX; i++) {
                cIsoSurface::GridPoint& point = s->Points[p++];
                point.Pos = cVec3(s->Min.x + size.x * float(i) / float(s->CellsX),
                                  s->Min.y + size.y * float(j) / float(s->CellsY),
                                  s->Min.z + size.z * float(k) / float(s->CellsZ));
                point.Value = 0;
            }
}

// Edges a cube shares with the cube below (z - 1), in front (y - 1) or to
// its left (x - 1), which were built before it; null where the edge is new.
static void SharedEdges(const cIsoSurface& s, int x, int y, int z, int cube, cIsoSurface::GridEdge* shared[12]) {
    for (int e = 0; e < 12; e++) shared[e] = nullptr;
    const cIsoSurface::GridCube* below = z > 0 ? &s.Cubes[cube - s.CellsX * s.CellsY] : nullptr;
    const cIsoSurface::GridCube* front = y > 0 ? &s.Cubes[cube - s.CellsX] : nullptr;
    const cIsoSurface::GridCube* left = x > 0 ? &s.Cubes[cube - 1] : nullptr;
    if (below) {
        for (int e = 0; e < 4; e++) shared[e] = below->Edges[e + 4];
    } else {
        if (front) shared[0] = front->Edges[2];
        if (left) shared[3] = left->Edges[1];
    }
    if (front) {
        shared[4] = front->Edges[6];
        shared[8] = front->Edges[11];
        shared[9] = front->Edges[10];
    } else if (left) {
        shared[8] = left->Edges[9];
    }
    if (left) {
        shared[7] = left->Edges[5];
        shared[11] = left->Edges[10];
    }
}

// Cubes in point order; each new edge is appended in edge-number order.
static void BuildCubes(cIsoSurface* s) {
    const int rowPoints = s->CellsX + 1, layerPoints = rowPoints * (s->CellsY + 1);
    int cube = 0, edgeCount = 0;
    for (int z = 0; z < s->CellsZ; z++)
        for (int y = 0; y < s->CellsY; y++)
            for (int x = 0; x < s->CellsX; x++, cube++) {
                cIsoSurface::GridCube& c = s->Cubes[cube];
                for (int b = 0; b < 8; b++)
                    c.Corners[b] = &s->Points[(z + ((b >> 2) & 1)) * layerPoints + (y + ((b >> 1) & 1)) * rowPoints +
                                              x + (b & 1)];
                cIsoSurface::GridEdge* shared[12];
                SharedEdges(*s, x, y, z, cube, shared);
                for (int e = 0; e < 12; e++) {
                    if (shared[e]) {
                        c.Edges[e] = shared[e];
                        continue;
                    }
                    cIsoSurface::GridEdge& edge = s->Edges[edgeCount++];
                    edge.A = c.Corners[EdgeEnds[e][0]];
                    edge.B = c.Corners[EdgeEnds[e][1]];
                    edge.Vertex = -1;
                    c.Edges[e] = &edge;
                }
            }
}

void cIsoSurface::Init(const cVec3& min, const cVec3& max, int cellsX, int cellsY, int cellsZ) {
    Min = min;
    Max = max;
    for (int i = 1; i < Meshes.Count(); i++) Meshes[i].Free();  // cut meshes keep no memory or buffers
    Meshes.SetCount(1);
    const int64_t x = cellsX, y = cellsY, z = cellsZ;
    const bool valid = x >= 1 && y >= 1 && z >= 1 && (x + 1) * (y + 1) * (z + 1) <= MaxGridPoints;
    if (!valid) {
        CellsX = CellsY = CellsZ = 0;
        Points.SetCount(0);
        Edges.SetCount(0);
        Cubes.SetCount(0);
        Meshes[0].BumpVertices.SetCount(0);
        Meshes[0].Indices.SetCount(0);
        return;
    }
    CellsX = cellsX;
    CellsY = cellsY;
    CellsZ = cellsZ;
    const cVec3 size = max - min;
    StepX = cVec3(size.x / float(8 * cellsX), 0, 0);
    StepY = cVec3(0, size.y / float(8 * cellsY), 0);
    StepZ = cVec3(0, 0, size.z / float(8 * cellsZ));
    // Every list at its final size before any address is taken.
    Points.SetCount(int((x + 1) * (y + 1) * (z + 1)));
    Edges.SetCount(int(3 * x * y * z + 2 * (x * y + y * z + z * x) + x + y + z));
    Cubes.SetCount(int(x * y * z));
    PlacePoints(this);
    BuildCubes(this);
}

/* ==== cIsoSurface::Update ==== */

// A vertex where the field crosses 0 along the edge; the normal points down
// the field's slope, out of the region with values at or above 0.
static cVertex::Bump EdgeVertex(const cIsoSurface& s, const cIsoSurface::GridEdge& edge,
                                float (*field)(const cVec3&)) {
    const float a = edge.A->Value, b = edge.B->Value;
    const float t = a / (a - b);
    const cVec3 p = edge.A->Pos + (edge.B->Pos - edge.A->Pos) * t;
    const float f0 = field(p);
    cVec3 n(f0 - field(p + s.StepX), f0 - field(p + s.StepY), f0 - field(p + s.StepZ));
    const float length = n.Length();
    if (length > 0) n = n / length;
    cVertex::Bump vertex = {};
    vertex.Pos = p;
    vertex.Normal = n;
    return vertex;
}

void cIsoSurface::Update(float (*field)(const cVec3&)) {
    if (!field || Meshes.Count() == 0 || Points.Count() == 0) return;
    for (int i = 0; i < Points.Count(); i++) Points[i].Value = field(Points[i].Pos);
    cModel::Mesh& mesh = Meshes[0];
    mesh.BumpVertices.Clear();
    mesh.Indices.Clear();
    for (int i = 0; i < Edges.Count(); i++) {
        GridEdge& edge = Edges[i];
        if ((edge.A->Value < 0) == (edge.B->Value < 0)) continue;
        edge.Vertex = mesh.BumpVertices.Add(EdgeVertex(*this, edge, field));
    }
    for (int i = 0; i < Cubes.Count(); i++) {
        const GridCube& cube = Cubes[i];
        int row = 0;
        for (int b = 0; b < 8; b++)
            if (cube.Corners[b]->Value < 0) row |= 1 << b;
        const int* entries = MCTris[row];
        for (int k = 1; k <= entries[0]; k++) mesh.Indices.Add(cube.Edges[entries[k]]->Vertex);
    }
}

/* ==== metaballs ==== */

// Read by the field during UpdateMetaballs only; two surfaces must not update
// their metaballs at the same time.
static const cList<cIsoSurface::Metaball>* cIsoSurface_MetaballsFPU = nullptr;

float cIsoSurface_FieldFPU(const cVec3& p) {
    float sum = -1;
    if (!cIsoSurface_MetaballsFPU) return sum;
    const cList<cIsoSurface::Metaball>& balls = *cIsoSurface_MetaballsFPU;
    for (int i = 0; i < balls.Count(); i++) {
        const float radius = balls[i].Radius;
        sum += radius * radius / (balls[i].Pos - p).LengthSq();
    }
    return sum;
}

void cIsoSurface::UpdateMetaballs(const cList<Metaball>& balls, bool unused) {
    (void)unused;
    cIsoSurface_MetaballsFPU = &balls;
    Update(cIsoSurface_FieldFPU);
}

}  // namespace orvex
