// cClassGarbage: the class registry, mapping an exact class name to its class
// storage. The process has one, ORVEX_CGARB, usable from any static initialiser.
#pragma once

#include "classengine/cOneClassStorage.h"
#include "foundation/cStrHash.h"

namespace orvex {

/*
================================================================================
cClassGarbage

Storages and Names grow together: the index stored with a name in Names is its
storage's position in Storages. Names are compared exactly (case-sensitive).
================================================================================
*/
class cClassGarbage {
public:
    cList<cOneClassStorage*> Storages;  // in the order of creation
    cStrHash Names;                      // class name to position in Storages

    constexpr cClassGarbage() = default;

    // Appends a new empty storage under name (null reads as ""); no look-up first.
    cOneClassStorage* CreateClassStorage(const char* name);
    // The storage of name, created empty when the name is new; never null.
    cOneClassStorage* GetClass(const char* name);
    // The storage of name, or null when none: never creates one.
    cOneClassStorage* FindClass(const char* name) const;
};

// The registry. It is never destroyed, so objects destroyed at exit may still
// reach it and the storages it owns stay reachable.
extern cClassGarbage& ORVEX_CGARB;

}  // namespace orvex
