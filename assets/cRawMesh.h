// cRawMesh: the importers' working mesh. Positions, texture coordinates and
// normals live in separate lists that the corners of one polygon stream index
// independently; polygons have any number of corners and a material index.
//
// Implementation: cRawMesh.cpp (stream walks, triangulation, normals and
// tangent frames), cRawSplit.h / cRawSplit.cpp (split into one welded indexed
// mesh per material).
#pragma once

#include "foundation/cList.h"
#include "foundation/cStr.h"
#include "foundation/cVec.h"
#include "foundation/cVec2.h"
#include "foundation/cVec3.h"
#include "foundation/cVec4.h"

namespace orvex {

template <class T>
struct cRawSplit;

/*
================================================================================
cRawMesh

The polygon stream is a flat list of (a, b, c) triples: per polygon a header
(corner count n, material index, 0) and n corners (position index, texture-
coordinate index, normal index), zero-based. A triangulated stream holds four
triples per triangle.

Indices are expected inside their lists; the operations skip what is not
(a corner whose position lies outside Positions, a texture or tangent entry
that does not exist), so a broken stream never reaches outside a list. A
header whose corner count runs past the stream's end ends every walk.
================================================================================
*/
class cRawMesh {
public:
    // One welded vertex in a weld chain (cRawSplit.h).
    struct HashEntry {
        int Index;        // in the split's Vertices
        HashEntry* Next;  // null at the chain's end
    };

    cList<cVec3> Positions;
    cList<cVec2> TexCoords;
    cList<cVec3> Normals;
    cList<cVec<cVec3, 2>> Tangents;  // (tangent, bitangent) per entry of Normals
    cList<cVec<int, 3>> Polygons;    // the polygon stream (above)
    cList<cStr> Materials;           // a polygon's material index addresses this
    cList<cVec4> BlendIndices;       // four joint indices per position
    cList<cVec4> BlendWeights;       // four joint weights per position
    // One bucket list per material while a split runs, else empty: bucket k
    // chains the vertices made from position k.
    mutable cList<cList<HashEntry*>*> HashTables;

    cRawMesh() = default;
    cRawMesh(const cRawMesh&) = delete;
    cRawMesh& operator=(const cRawMesh&) = delete;
    ~cRawMesh();

    // Every list emptied but HashTables; capacities stay.
    void Clear();
    // Polygon headers in the stream, those of fewer than three corners too.
    int GetPolyCount() const;
    // Every header has corner count 3 (checked in steps of four triples); an
    // empty stream is triangulated.
    bool IsTriangulated() const;
    // The fan triangulation (c0, c1, c2), (c0, c2, c3), ... of every polygon
    // of three corners or more, each triangle with the header (3, material, 0).
    void Triangulate(cList<cVec<int, 3>>* out) const;
    // Three position indices per triangle of the (fan-triangulated) stream.
    void Triangulate(cList<int>* out) const;
    // Calls visit(material, a, b, c) for every triangle of the fan
    // triangulation, in the order Triangulate gives them, without making it:
    // a, b and c point at the triangle's corners in the stream, so a polygon
    // of millions of corners costs no copy.
    template <class Visit>
    void ForEachFanTriangle(Visit visit) const;
    // Replaces the stream by its fan triangulation unless it is triangulated.
    void Triangulate();
    // Reverses the corner order of every polygon, flipping its winding.
    void InvertRaw();
    // Every material index 0, Materials emptied.
    void ClearMaterials();
    // Normals from the first three corners of each polygon: one per polygon
    // (perFace), else one per position, each polygon adding its face vector c
    // scaled by |c|²; corners' normal indices rewritten to match. Normalised,
    // a normal of length up to EpsilonSq (or not a number) becomes +Z.
    void CalcNormals(bool perFace);
    // One (tangent, bitangent) pair per normal: the gradients of u and of v
    // over each polygon's plane, scaled by their inverse squared length and
    // summed over the corners' normal entries, then normalised as normals
    // are. Empty without normals or texture coordinates.
    void CalcTangents();

    // --- split and weld (cRawSplit.h) ---------------------------------------
    // One new split per material (one "default" split without materials),
    // in the order of Materials; out is emptied first, its old objects not
    // deleted. The caller deletes the splits.
    template <class T>
    void Split(cList<cRawSplit<T>*>* out) const;
    // The index of a vertex byte-equal to *vertex made from the same position
    // for that material, else *vertex appended and its new index.
    template <class T>
    int AddVertexToHashTable(int material, cList<T>& vertices, const T* vertex, int positionIndex) const;
    // Every chain entry, bucket list and the table list freed.
    void FreeHashTables() const;
};

template <class Visit>
void cRawMesh::ForEachFanTriangle(Visit visit) const {
    const int count = Polygons.Count();
    const cVec<int, 3>* stream = Polygons.Ptr();
    for (int h = 0; h < count;) {
        const int corners = stream[h].x;
        // A header whose corners would run past the end ends the walk.
        if (corners < 0 || corners > count - h - 1) return;
        const cVec<int, 3>* polygon = stream + h;
        for (int k = 2; k < corners; k++) visit(polygon[0].y, polygon[1], polygon[k], polygon[k + 1]);
        h += corners + 1;
    }
}

}  // namespace orvex
