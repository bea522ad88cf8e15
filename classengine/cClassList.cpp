#include "classengine/cClassList.h"

#include <cstring>

#include "classengine/cClassGarbage.h"

namespace orvex {

bool cClassList_CtorNoClear = false;
bool cClassPtr_CtorNoClear = false;

// Far beyond any real chain of inheritance; it only stops a registry whose
// parent names form a loop.
static const int MaxInheritanceDepth = 64;

static bool DerivesFrom(const char* className, const char* elementClass, int depth) {
    if (cStr::Compare(className, elementClass) == 0) return true;
    if (depth >= MaxInheritanceDepth) return false;
    // Looked up without creating: a name from a file must not add storages.
    cOneClassStorage* storage = ORVEX_CGARB.FindClass(className);
    if (!storage) return false;
    for (int i = 0; i < storage->ParentClasses.Count(); i++)
        if (DerivesFrom(storage->ParentClasses[i].Ptr(), elementClass, depth + 1)) return true;
    return false;
}

bool cClassList_IsElementClass(const char* className, const char* elementClass) {
    if (!className || !elementClass) return false;
    return DerivesFrom(className, elementClass, 0);
}

const char* cClassList_MakeClassName(const char* elementClass) {
    // Kept for the whole run: lists destroyed at exit still ask for their name.
    return strdup(cStr::Format("cClassList.%s", elementClass).Ptr());
}

}  // namespace orvex
