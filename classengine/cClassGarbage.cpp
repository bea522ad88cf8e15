/*
 * Implements the registry's look-ups. A name maps through Names to an index into Storages, so
 * CreateClassStorage adds to both lists together.
 */
#include "classengine/cClassGarbage.h"

#include "classengine/cConstInit.h"

namespace orvex {

static ORVEX_CONSTINIT cNeverDestroyed<cClassGarbage> cClassGarbage_Instance;
ORVEX_CONSTINIT cClassGarbage& ORVEX_CGARB = cClassGarbage_Instance.Value;

cOneClassStorage* cClassGarbage::CreateClassStorage(const char* name) {
    Names.Add(name ? name : "");
    cOneClassStorage* storage = new cOneClassStorage;
    Storages.Add(storage);
    return storage;
}

cOneClassStorage* cClassGarbage::FindClass(const char* name) const {
    int index = Names.IndexOf(name ? name : "");
    // A name missing from Names, or an index past Storages, yields null and never creates a
    // storage.
    if (index < 0 || index >= Storages.Count()) return nullptr;
    return Storages[index];
}

cOneClassStorage* cClassGarbage::GetClass(const char* name) {
    cOneClassStorage* storage = FindClass(name);
    return storage ? storage : CreateClassStorage(name);
}

}  // namespace orvex
