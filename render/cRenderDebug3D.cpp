// cRender 3D debug shapes: the sector of the rotate gizmo, cubes, the
// cross-hair, normals and viewer-facing squares. Each is one draw (the
// sector two) from lists that keep their storage between calls.
#include <cmath>

#include "foundation/cMath.h"
#include "foundation/cQuat.h"
#include "render/cRender.h"
#include "render/cRender3D.h"
#include "render/cViewer.h"

namespace orvex {

namespace {

typedef cVertex::PositionColored Colored;

// Corners with h = 1: bottom face (y = -h) 0-3, top face 4-7.
const cVec3 CubeCorners[8] = {cVec3(-1, -1, -1), cVec3(1, -1, -1), cVec3(1, -1, 1), cVec3(-1, -1, 1),
                              cVec3(-1, 1, -1),  cVec3(1, 1, -1),  cVec3(1, 1, 1),  cVec3(-1, 1, 1)};
// The 12 triangles index the 8 corners, two per face.
const int CubeTriangles[36] = {0, 1, 3, 1, 2, 3, 4, 7, 5, 5, 7, 6, 0, 7, 4, 0, 3, 7,
                               3, 6, 7, 3, 2, 6, 2, 5, 6, 2, 1, 5, 1, 4, 5, 1, 0, 4};
// The 12 edges are the bottom ring, the top ring and the four uprights.
const int CubeEdges[24] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};

// A tiny degrees-per-segment asks for a smooth sector, not for millions of segments.
const int MaxSectorSegments = 1 << 16;

int SectorSegments(float radians, float degreesPerSegment) {
    // The segment count is the angle in degrees divided by degreesPerSegment, rounded to the
    // nearest whole number. For example, 90 degrees at 10 per segment gives floor(9.5) = 9.
    float n = std::floor(radians * cMath::DegsPerRad / degreesPerSegment + 0.5f);
    // The negated comparison also sends NaN to a single segment, as it does for counts below 1 and
    // infinities.
    if (!(n >= 1) || !std::isfinite(n)) return 1;
    return n > float(MaxSectorSegments) ? MaxSectorSegments : int(n);
}

}  // namespace

/* ==== sector ==== */

void cRender::DrawSector(const cVec3& center, float radius, const cVec3& from, const cVec3& to,
                         const cColor& outline, const cColor& fill, float degreesPerSegment) {
    const cViewer* viewer = GetViewer();
    if (!viewer) return;
    static cRender3D_Lists fan;
    static cList<Colored> lines;
    cList<Colored>& vertices = fan.Emptied().Vertices;
    lines.Clear();

    cVec3 a = from, b = to;
    a.Normalize();
    b.Normalize();
    // Zero directions give a NaN cosine, hence one segment; no NaN reaches a vertex.
    float c = a.Dot(b) / (a.Length() * b.Length());
    // Clamping keeps acos within its domain when rounding pushes the cosine just past ±1. A NaN
    // cosine fails both tests and reaches SectorSegments as NaN.
    float angle = c <= -1 ? cMath::Pi : c >= 1 ? 0.0f : std::acos(c);
    int n = SectorSegments(angle, degreesPerSegment);

    uint32_t fillColor = cVertex::PackColor(fill), lineColor = cVertex::PackColor(outline);
    vertices.Add({center, fillColor});
    vertices.Add({center + a * radius, fillColor});
    for (int i = 1; i <= n; i++) {
        // Slerp is taken at t = i/n, so the last point lies on b. Renormalising keeps every rim
        // point at the radius.
        cVec3 d = cVec3::Slerp(a, b, float(i) / float(n));
        d.Normalize();
        vertices.Add({center + d * radius, fillColor});
    }
    // The outline copies the fan's points and then returns to the centre, so the line strip closes
    // the wedge.
    for (int i = 0; i < vertices.Count(); i++) lines.Add({vertices[i].Pos, lineColor});
    lines.Add({center, lineColor});

    // Counter-clockwise as the viewer sees the fan, whichever way it turns.
    bool turnsAway = a.Cross(b).Dot(viewer->Forward) > 0;
    for (int j = 1; j <= n; j++) {
        // Swapping the two rim indices reverses the winding when the sector turns away from the
        // viewer.
        const int triangle[3] = {0, turnsAway ? j + 1 : j, turnsAway ? j : j + 1};
        fan.Indices.AddRange(triangle, 3);
    }
    fan.DrawColored(cTopology::Triangles);
    // The line strip is drawn under "Colored", which DrawColored has just made current.
    DrawArrays(cTopology::LineStrip, lines.Ptr(), lines.Count());
}

/* ==== cubes ==== */

void cRender::DrawCubeSolid(const cVec3& center, float edge, const cColor& color, const cQuat& orient) {
    const cMat3 turn = orient.ToMat3();
    const float h = edge / 2;
    const uint32_t packed = cVertex::PackColor(color);
    Colored corners[8];
    // Each unit corner is scaled by half the edge length, turned by orient's matrix and moved to
    // the centre.
    for (int i = 0; i < 8; i++) corners[i] = {center + (CubeCorners[i] * h) * turn, packed};
    SetShader(cRender3D_ColoredShader());
    DrawIndexed(cTopology::Triangles, corners, 8, CubeTriangles, 36, 4);
}

void cRender::DrawCubeWire(const cVec3& center, float edge, const cColor& color) {
    const float h = edge / 2;
    const uint32_t packed = cVertex::PackColor(color);
    Colored corners[8];
    // Unlike the solid cube, the wire cube has no orientation and stays axis-aligned.
    for (int i = 0; i < 8; i++) corners[i] = {center + CubeCorners[i] * h, packed};
    SetShader(cRender3D_ColoredShader());
    DrawIndexed(cTopology::Lines, corners, 8, CubeEdges, 24, 4);
}

void cRender::DrawCubesCurShader(const cVec3* centers, const float* edges, int count) {
    // Each cube takes 8 vertices and 36 indices.
    if (count <= 0 || !cRender3D_Fits(int64_t(count) * 8, int64_t(count) * 36)) return;
    static cList<cVec3> vertices;
    static cList<int> indices;
    vertices.Clear();
    indices.Clear();
    for (int j = 0; j < count; j++) {
        int base = vertices.Count();
        for (const cVec3& corner : CubeCorners) vertices.Add(centers[j] + corner * (edges[j] / 2));
        // The shared triangle table is offset by the cube's first vertex. For example, cube 2 has
        // base 16, so index 3 becomes 19.
        for (int index : CubeTriangles) indices.Add(base + index);
    }
    // The vertices are positions only, drawn under the shader the caller has made current.
    DrawIndexed(cTopology::Triangles, vertices.Ptr(), vertices.Count(), indices.Ptr(), indices.Count(), 4);
}

/* ==== cross-hair, normals, facing squares ==== */

void cRender::DrawCrossHair(const cVec3& center, float halfLength, const cColor& color) {
    const uint32_t packed = cVertex::PackColor(color);
    Colored ends[6];
    for (int axis = 0; axis < 3; axis++) {
        cVec3 offset = cVec3::Zero;
        // The loop sets x, then y, then z, giving one pair of ends per axis.
        offset[axis] = halfLength;
        ends[2 * axis] = {center - offset, packed};
        ends[2 * axis + 1] = {center + offset, packed};
    }
    SetShader(cRender3D_ColoredShader());
    DrawArrays(cTopology::Lines, ends, 6);
}

void cRender::DrawNormals(const cList<cVec3>& points, const cList<cVec3>& normals, const cColor& color,
                          float length) {
    // Empty lists, or lists of different lengths, draw nothing.
    if (points.IsEmpty() || points.Count() != normals.Count()) return;
    static cList<Colored> vertices;
    vertices.Clear();
    const uint32_t packed = cVertex::PackColor(color);
    for (int i = 0; i < points.Count(); i++) {
        vertices.Add({points[i], packed});
        // The normals are used as given, so each line's length is length times the normal's own
        // length.
        vertices.Add({points[i] + normals[i] * length, packed});
    }
    SetShader(cRender3D_ColoredShader());
    DrawArrays(cTopology::Lines, vertices.Ptr(), vertices.Count());
}

void cRender::DrawBillboardQuadsSolid(const cVec3* centers, int count, float size, const cColor& color) {
    const cViewer* viewer = GetViewer();
    if (!viewer || count <= 0 || !cRender3D_Fits(int64_t(count) * 4, int64_t(count) * 6)) return;
    static cRender3D_Lists squares;
    squares.Emptied();
    // Both vectors are scaled by size, so each square's side is size along the viewer's Right and
    // Up.
    const cVec3 right = viewer->Right * size, up = viewer->Up * size;
    const uint32_t packed = cVertex::PackColor(color);
    // Corners are stored as top-left, bottom-left, top-right, bottom-right, so the square splits
    // into triangles (TL, BL, BR) and (TL, BR, TR).
    static const int Quad[6] = {0, 1, 3, 0, 3, 2};
    for (int i = 0; i < count; i++) {
        // The top-left corner is half a side left of the centre and half a side up.
        cVec3 topLeft = centers[i] - right / 2 + up / 2, bottomLeft = topLeft - up;
        int base = squares.Vertices.Count();
        const Colored corners[4] = {{topLeft, packed}, {bottomLeft, packed}, {topLeft + right, packed},
                                    {bottomLeft + right, packed}};
        squares.Vertices.AddRange(corners, 4);
        for (int index : Quad) squares.Indices.Add(base + index);
    }
    squares.DrawColored(cTopology::Triangles);
}

}  // namespace orvex
