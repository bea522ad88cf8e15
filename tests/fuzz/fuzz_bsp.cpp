// Fuzz target of the BSP node dump (libFuzzer). A dump the reader accepts,
// saved again, must give back exactly the bytes read, with the unused mask
// bits cleared, and answer the queries; a refused one must leave a tree
// that frees.
#include <cstddef>
#include <cstdint>

#include "assets/cBsp.h"
#include "foundation/cFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvex;
    if (size > (1u << 24)) return 0;
    cFile file;
    file.Copy(data, int(size), "fuzz");
    cBsp bsp;
    if (!bsp.Load(file)) {
        bsp.Free();
        if (bsp.Root) __builtin_trap();
        return 0;
    }
    int used = file.Pos;
    if (used % cBsp::RecordSize != 0) __builtin_trap();
    cFile saved;
    if (!bsp.Save(&saved) || saved.Size() != used) __builtin_trap();
    for (int i = 0; i < used; i++) {
        unsigned char expected = data[i];
        if (i % cBsp::RecordSize == cBsp::RecordSize - 1) expected &= 3;
        if (saved.Data[i] != expected) __builtin_trap();
    }
    cList<cBsp::Triangle> out;
    bsp.GetAllTriangles(&out);
    if (out.Count() != used / cBsp::RecordSize) __builtin_trap();
    bsp.GetTrianglesWithinRadius(cVec3(0.5f, 0.25f, 0), 2, &out);
    bsp.Intersects(cVec3(0.3f, 0.2f, 5), cVec3(0.3f, 0.2f, -5), nullptr, nullptr);
    return 0;
}
