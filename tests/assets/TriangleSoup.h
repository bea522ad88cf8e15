// The random triangle soups and query tables that make_bsp_tables.py wrote
// with numpy, read for the BSP tree and collision mesh tests.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/cVec3.h"
#include "tests/assets/ModelTestUtil.h"

namespace orvex_test {

struct SoupTriangle {
    orvex::cVec3 A, B, C;
};

// One triangle a line; empty when the file cannot be read.
inline std::vector<SoupTriangle> ReadSoup(const char* name) {
    std::vector<SoupTriangle> soup;
    FILE* file = fopen(AssetDataPath(name).c_str(), "r");
    if (!file) return soup;
    SoupTriangle t;
    while (fscanf(file, "%f %f %f %f %f %f %f %f %f", &t.A.x, &t.A.y, &t.A.z, &t.B.x, &t.B.y, &t.B.z, &t.C.x, &t.C.y,
                  &t.C.z) == 9) {
        soup.push_back(t);
    }
    fclose(file);
    return soup;
}

}  // namespace orvex_test
