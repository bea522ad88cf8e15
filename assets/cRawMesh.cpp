// cRawMesh: walks of the polygon stream, fan triangulation, winding and
// material resets, normals and tangent frames.
//
// Sections: stream walks, triangulation, normals and tangents.
#include "assets/cRawMesh.h"

#include "foundation/cMat3.h"
#include "foundation/cMath.h"

namespace orvex {

/* ==== cRawMesh ==== */

namespace {

using Triple = cVec<int, 3>;

// Calls visit(header index, corner count) per polygon in stream order. A
// header whose corners would run past the end (or a negative count) ends the
// walk, so a broken stream is never read outside.
template <class Visit>
void ForEachPolygon(const cList<Triple>& stream, Visit visit) {
    const int count = stream.Count();
    for (int h = 0; h < count;) {
        const int corners = stream[h].x;
        if (corners < 0 || corners > count - h - 1) return;
        visit(h, corners);
        h += corners + 1;
    }
}

bool Inside(int index, int count) { return index >= 0 && index < count; }

// The assets' normalisation: divided by the length above EpsilonSq, else +Z
// (also for a length that is not a number).
cVec3 NormalizedOrAxisZ(const cVec3& v) {
    const float length = v.Length();
    return length > cMath::EpsilonSq ? v / length : cVec3::AxisZ;
}

}  // namespace

cRawMesh::~cRawMesh() { FreeHashTables(); }

void cRawMesh::Clear() {
    Positions.Clear();
    TexCoords.Clear();
    Normals.Clear();
    Tangents.Clear();
    Polygons.Clear();
    Materials.Clear();
    BlendIndices.Clear();
    BlendWeights.Clear();
}

int cRawMesh::GetPolyCount() const {
    int count = 0;
    ForEachPolygon(Polygons, [&](int, int) { count++; });
    return count;
}

bool cRawMesh::IsTriangulated() const {
    for (int h = 0; h < Polygons.Count(); h += 4)
        if (Polygons[h].x != 3) return false;
    return true;
}

void cRawMesh::InvertRaw() {
    ForEachPolygon(Polygons, [&](int h, int corners) {
        Triple* first = Polygons.Ptr() + h + 1;
        for (int a = 0, b = corners - 1; a < b; a++, b--) {
            const Triple swap = first[a];
            first[a] = first[b];
            first[b] = swap;
        }
    });
}

void cRawMesh::ClearMaterials() {
    ForEachPolygon(Polygons, [&](int h, int) { Polygons[h].y = 0; });
    Materials.Clear();
}

/*
================================================================================
Triangulation
================================================================================
*/

void cRawMesh::Triangulate(cList<Triple>* out) const {
    out->Clear();
    ForEachFanTriangle([&](int material, const Triple& a, const Triple& b, const Triple& c) {
        out->Add(Triple(3, material, 0));
        out->Add(a);
        out->Add(b);
        out->Add(c);
    });
}

void cRawMesh::Triangulate(cList<int>* out) const {
    out->Clear();
    ForEachFanTriangle([&](int, const Triple& a, const Triple& b, const Triple& c) {
        out->Add(a.x);
        out->Add(b.x);
        out->Add(c.x);
    });
}

void cRawMesh::Triangulate() {
    if (IsTriangulated()) return;
    cList<Triple> fan;
    Triangulate(&fan);
    Polygons.Clear();
    Polygons.AddRange(fan.Ptr(), fan.Count());
}

/*
================================================================================
Normals and tangents
================================================================================
*/

void cRawMesh::CalcNormals(bool perFace) {
    Normals.Clear();
    const int count = perFace ? GetPolyCount() : Positions.Count();
    if (Positions.IsEmpty() || count == 0) return;
    Normals.Add(cVec3::Zero, count);

    const int positions = Positions.Count();
    int ordinal = 0;
    ForEachPolygon(Polygons, [&](int h, int corners) {
        Triple* corner = Polygons.Ptr() + h + 1;
        for (int k = 0; k < corners; k++) corner[k].z = perFace ? ordinal : corner[k].x;
        ordinal++;
        if (corners < 3) return;
        if (!Inside(corner[0].x, positions) || !Inside(corner[1].x, positions) || !Inside(corner[2].x, positions))
            return;
        const cVec3& p0 = Positions[corner[0].x];
        const cVec3 c = (Positions[corner[1].x] - p0).Cross(Positions[corner[2].x] - p0);
        if (perFace) {
            Normals[corner[0].z] = c;
            return;
        }
        const cVec3 weighted = c * c.LengthSq();  // large faces dominate: weight |c|³
        for (int k = 0; k < corners; k++)
            if (Inside(corner[k].z, count)) Normals[corner[k].z] += weighted;
    });
    for (int i = 0; i < count; i++) Normals[i] = NormalizedOrAxisZ(Normals[i]);
}

void cRawMesh::CalcTangents() {
    Tangents.Clear();
    if (Normals.IsEmpty() || TexCoords.IsEmpty()) return;
    cVec<cVec3, 2> zero;
    zero.x = zero.y = cVec3::Zero;
    Tangents.Add(zero, Normals.Count());

    const int positions = Positions.Count(), texCoords = TexCoords.Count(), frames = Tangents.Count();
    ForEachPolygon(Polygons, [&](int h, int corners) {
        const Triple* corner = Polygons.Ptr() + h + 1;
        if (corners < 3) return;
        for (int k = 0; k < 3; k++)
            if (!Inside(corner[k].x, positions) || !Inside(corner[k].y, texCoords)) return;
        const cVec3& p0 = Positions[corner[0].x];
        const cVec3 e1 = Positions[corner[1].x] - p0, e2 = Positions[corner[2].x] - p0, n = e1.Cross(e2);
        // Columns e1, e2, n: the first two rows of the inverse turn the
        // changes of u (or v) along the edges into its gradient in the plane.
        cMat3 edges(e1.x, e2.x, n.x, e1.y, e2.y, n.y, e1.z, e2.z, n.z);
        if (!cMat3::Invert(edges, &edges)) return;  // no area: no direction either
        const cVec3 r0(edges(0, 0), edges(0, 1), edges(0, 2)), r1(edges(1, 0), edges(1, 1), edges(1, 2));
        const cVec2& t0 = TexCoords[corner[0].y];
        const cVec2 d1 = TexCoords[corner[1].y] - t0, d2 = TexCoords[corner[2].y] - t0;
        cVec3 tangent = r0 * d1.x + r1 * d2.x;
        cVec3 biTangent = r0 * d1.y + r1 * d2.y;
        // A coordinate that does not change gives 0 / 0 here: the entries it
        // touches end as +Z when normalised.
        tangent = tangent * (1.0f / tangent.LengthSq());
        biTangent = biTangent * (1.0f / biTangent.LengthSq());
        for (int k = 0; k < corners; k++) {
            if (!Inside(corner[k].z, frames)) continue;
            Tangents[corner[k].z].x += tangent;
            Tangents[corner[k].z].y += biTangent;
        }
    });
    for (int i = 0; i < frames; i++) {
        Tangents[i].x = NormalizedOrAxisZ(Tangents[i].x);
        Tangents[i].y = NormalizedOrAxisZ(Tangents[i].y);
    }
}

}  // namespace orvex
