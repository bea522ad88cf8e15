// cMaterials: the registry's lookups.
#include "assets/cMaterials.h"

namespace orvex {

// A static object, constant-initialised, so readers in any static
// initialiser find it.
static cMaterials s_Materials;
cMaterials* g_Materials = &s_Materials;

/* ==== cMaterials ==== */

int cMaterials::GetMaterialID(const char* name) {
    (void)name;
    return -1;  // the registry holds no libraries yet
}

}  // namespace orvex
