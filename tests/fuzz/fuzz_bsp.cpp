// libFuzzer target: the BSP node dump read by cBsp::Load. An accepted dump,
// saved again, gives back exactly the bytes read with the unused mask bits
// cleared, and its tree answers the queries; a refused one leaves only whole
// nodes, bounded by the bytes, in a tree that frees.
#include <cstring>

#include "assets/cBsp.h"
#include "tests/fuzz/FuzzAsset.h"

namespace {

using orvex::cBsp;
using orvex::cFile;
using orvex::cList;
using orvex::cVec3;

// The dump as a codec of the shared asset harness; it remembers what the
// last accepted read consumed so that writing can be held against it.
struct BspDump {
    const unsigned char* Read = nullptr;
    int ReadSize = 0;

    bool Decode(const cFile& file, cBsp* bsp) {
        int start = file.ClampedPos();
        if (!bsp->Load(file)) return false;
        Read = file.Data.Ptr() + start;
        ReadSize = file.Pos - start;
        return true;
    }
    bool Encodes() const { return true; }
    bool Encode(const cBsp& bsp, cFile* file) const {
        if (!bsp.Save(file) || file->Size() != ReadSize) __builtin_trap();
        for (int i = 0; i < ReadSize; i++) {
            unsigned char expected = Read[i];
            if (i % cBsp::RecordSize == cBsp::RecordSize - 1) expected &= 3;
            if (file->Data[i] != expected) __builtin_trap();
        }
        return true;
    }
};

int CountNodes(const cBsp& bsp) {
    cList<cBsp::Triangle> all;
    bsp.GetAllTriangles(&all);
    return all.Count();
}

struct BspCheck {
    static void Refused(const cBsp& bsp) {
        // No input the harness passes holds this many records.
        if (CountNodes(bsp) > (1 << 24) / cBsp::RecordSize) __builtin_trap();
    }
    static void Accepted(const cBsp& bsp) {
        if (!bsp.Root || CountNodes(bsp) < 1) __builtin_trap();
        cList<cBsp::Triangle> near;
        bsp.GetTrianglesWithinRadius(cVec3(0.5f, 0.25f, 0), 2, &near);
        bsp.Intersects(cVec3(0.3f, 0.2f, 5), cVec3(0.3f, 0.2f, -5), nullptr, nullptr);
    }
};

}  // namespace

ORVEX_FUZZ_ASSET(BspDump, cBsp, BspCheck)
