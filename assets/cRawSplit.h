// cRawSplit: one material's share of a cRawMesh as an indexed triangle mesh
// of vertex type T, and the split that makes it: each distinct combination of
// a corner's attributes becomes one vertex, byte-equal vertices made from the
// same position are welded.
#pragma once

#include <climits>
#include <cstring>

#include "assets/cRawMesh.h"
#include "render/cVertex.h"

namespace orvex {

/*
================================================================================
cRawSplit<T>

Made on the heap by cRawMesh::Split, owned and deleted by its caller. T is a
vertex struct with a static GetFormat (float attributes).
================================================================================
*/
template <class T>
struct cRawSplit {
    cStr Name;           // the material name
    cList<T> Vertices;   // the welded vertices, in order of first use
    cList<int> Indices;  // three per triangle, into Vertices
};

/* ==== cRawMesh split and weld ==== */

namespace cRawSplit_Detail {

// Where a format keeps one attribute: byte offset and float count, -1 when
// the format lacks it.
struct Slot {
    int Offset = -1;
    int Count = 0;
};

inline Slot FindSlot(const cVertex::Format& format, cVertexUsage::Enum usage) {
    Slot slot;
    if (!format.HasUsage(usage, &slot.Offset, &slot.Count)) slot.Offset = -1;
    return slot;
}

// Writes up to the slot's count of the values into the vertex bytes.
inline void Put(unsigned char* vertex, const Slot& slot, const float* values, int available) {
    if (slot.Offset < 0) return;
    const int count = slot.Count < available ? slot.Count : available;
    memcpy(vertex + slot.Offset, values, sizeof(float) * size_t(count));
}

}  // namespace cRawSplit_Detail

template <class T>
void cRawMesh::Split(cList<cRawSplit<T>*>* out) const {
    using namespace cRawSplit_Detail;
    out->Clear();
    const int splits = Materials.Count() > 0 ? Materials.Count() : 1;
    // Three indices per triangle of each material, reserved at once: growing
    // by steps would hold the old and the new list together, and a fan of
    // millions of corners makes a list as large as the stream.
    cList<long long> indices;
    indices.Add(0, splits);
    ForEachFanTriangle([&](int material, const cVec<int, 3>&, const cVec<int, 3>&, const cVec<int, 3>&) {
        if (material >= 0 && material < splits) indices[material] += 3;
    });
    for (int i = 0; i < splits; i++) {
        HashTables.Add(new cList<HashEntry*>());
        cRawSplit<T>* split = new cRawSplit<T>();
        split->Name = Materials.Count() > 0 ? Materials[i].Ptr() : "default";
        // Refused (or too many), the list grows as it goes instead.
        if (indices[i] <= INT_MAX) split->Indices.Reserve(int(indices[i]));
        out->Add(split);
    }

    const cVertex::Format format = T::GetFormat();
    const Slot position = FindSlot(format, cVertexUsage::Position);
    const Slot normal = FindSlot(format, cVertexUsage::Normal);
    const Slot texCoord = FindSlot(format, cVertexUsage::TexCoord);
    const Slot tangent = FindSlot(format, cVertexUsage::Tangent);
    const Slot biTangent = FindSlot(format, cVertexUsage::BiTangent);
    const Slot blendIndex = FindSlot(format, cVertexUsage::BlendIndices);
    const Slot blendWeights = FindSlot(format, cVertexUsage::BlendWeights);

    // One vertex for every corner: an attribute a corner does not supply
    // keeps what the corner before left in it.
    T vertex;
    memset(static_cast<void*>(&vertex), 0, sizeof vertex);
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&vertex);
    const float one = 1.0f;

    const int positions = Positions.Count(), texCoords = TexCoords.Count(), normals = Normals.Count();
    const int tangents = Tangents.Count(), blendIndices = BlendIndices.Count(), weights = BlendWeights.Count();
    ForEachFanTriangle([&](int material, const cVec<int, 3>& a, const cVec<int, 3>& b, const cVec<int, 3>& c) {
        // A material without a split, or a corner without a position, would
        // write past the lists: such a triangle is left out.
        if (material < 0 || material >= splits) return;
        if (a.x < 0 || a.x >= positions || b.x < 0 || b.x >= positions || c.x < 0 || c.x >= positions) return;
        const cVec<int, 3>* corner[3] = {&a, &b, &c};
        cRawSplit<T>& split = *(*out)[material];
        for (int k = 0; k < 3; k++) {
            const int p = corner[k]->x, t = corner[k]->y, q = corner[k]->z;
            Put(bytes, position, &Positions[p].x, 3);
            if (position.Count == 4) memcpy(bytes + position.Offset + 12, &one, sizeof one);
            if (q >= 0 && q < normals) Put(bytes, normal, &Normals[q].x, 3);
            if (t >= 0 && t < texCoords) Put(bytes, texCoord, &TexCoords[t].x, 2);
            if (q >= 0 && q < tangents) {
                Put(bytes, tangent, &Tangents[q].x.x, 3);
                Put(bytes, biTangent, &Tangents[q].y.x, 3);
            }
            if (p < blendIndices) Put(bytes, blendIndex, &BlendIndices[p].x, 4);
            if (p < weights) Put(bytes, blendWeights, &BlendWeights[p].x, 4);
            split.Indices.Add(AddVertexToHashTable(material, split.Vertices, &vertex, p));
        }
    });
    FreeHashTables();
}

template <class T>
int cRawMesh::AddVertexToHashTable(int material, cList<T>& vertices, const T* vertex, int positionIndex) const {
    if (positionIndex < 0) return vertices.Add(*vertex);  // no bucket: never welded
    cList<HashEntry*>& buckets = *HashTables[material];
    if (positionIndex < buckets.Count()) {
        for (const HashEntry* entry = buckets[positionIndex]; entry; entry = entry->Next)
            if (memcmp(&vertices[entry->Index], vertex, sizeof(T)) == 0) return entry->Index;
    }
    const int index = vertices.Add(*vertex);
    HashEntry* added = new HashEntry{index, nullptr};
    if (positionIndex >= buckets.Count()) {
        const int old = buckets.Count();
        buckets.SetCount(positionIndex + 1);
        for (int k = old; k <= positionIndex; k++) buckets[k] = nullptr;
    }
    HashEntry** link = &buckets[positionIndex];
    while (*link) link = &(*link)->Next;
    *link = added;
    return index;
}

}  // namespace orvex
