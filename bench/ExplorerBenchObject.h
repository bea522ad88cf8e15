// The explorer benchmarks' object of 200 members: five sub-objects (five
// nested panels under the object's own) of 40 leaves each: 8 floats, 8 ints,
// 8 bools, 8 strings and 8 three-float vectors (whose edits are parts).
#pragma once

#include "classengine/cClass.h"
#include "foundation/cVec3.h"

namespace orvex_bench {

constexpr int kExplorerEach = 8;  // members of each kind in one sub-object

class cBenchGroup : public orvex::cClass {
    ORVEX_CLASS(cBenchGroup)
    float Floats[kExplorerEach];
    int Ints[kExplorerEach];
    bool Bools[kExplorerEach];
    orvex::cStr Strs[kExplorerEach];
    orvex::cVec3 Vecs[kExplorerEach];
};
inline void cBenchGroup::RegisterMemberList() {
    static const char* const names[5][kExplorerEach] = {
        {"F0", "F1", "F2", "F3", "F4", "F5", "F6", "F7"}, {"I0", "I1", "I2", "I3", "I4", "I5", "I6", "I7"},
        {"B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7"}, {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"},
        {"V0", "V1", "V2", "V3", "V4", "V5", "V6", "V7"}};
    for (int k = 0; k < kExplorerEach; k++) {
        Member(&Floats[k], names[0][k]);
        Member(&Ints[k], names[1][k]);
        Member(&Bools[k], names[2][k]);
        Member(&Strs[k], names[3][k]);
        Member(&Vecs[k], names[4][k]);
    }
}

class cBenchObject : public orvex::cClass {
    ORVEX_CLASS(cBenchObject)
    cBenchGroup Groups[5];
};
inline void cBenchObject::RegisterMemberList() {
    static const char* const names[] = {"GroupA", "GroupB", "GroupC", "GroupD", "GroupE"};
    for (int g = 0; g < 5; g++) Member(&Groups[g], names[g]);
}

}  // namespace orvex_bench
