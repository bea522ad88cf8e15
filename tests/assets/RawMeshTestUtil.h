// Helpers of the raw mesh tests: polygons appended to a cRawMesh's stream
// from a compact corner list, and the stream read back as plain tuples.
#pragma once

#include <initializer_list>
#include <tuple>
#include <vector>

#include "assets/cRawMesh.h"

namespace orvex_test {

using Corner = std::tuple<int, int, int>;  // position, texture coordinate, normal

inline void AddPolygon(orvex::cRawMesh* mesh, int material, std::initializer_list<Corner> corners) {
    mesh->Polygons.Add(orvex::cVec<int, 3>(int(corners.size()), material, 0));
    for (const Corner& c : corners) mesh->Polygons.Add(orvex::cVec<int, 3>(std::get<0>(c), std::get<1>(c), std::get<2>(c)));
}

inline std::vector<Corner> Triples(const orvex::cList<orvex::cVec<int, 3>>& stream) {
    std::vector<Corner> out;
    for (int i = 0; i < stream.Count(); i++) out.emplace_back(stream[i].x, stream[i].y, stream[i].z);
    return out;
}

}  // namespace orvex_test
