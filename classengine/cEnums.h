// cEnums: the registry of named enumerations, whose cEnum objects give the
// item names of enumeration members. Usable from any static initialiser.
#pragma once

#include "foundation/cStrHash.h"

namespace orvex {

/*
================================================================================
cEnum

An item's stored index in Items is its value: the item count when it was added.
================================================================================
*/
class cEnum {
public:
    cStr Name;
    cStrHash Items;
};

/*
================================================================================
cEnums

s_Enums and s_Reg grow together: the index stored with a name in s_Reg is its
enumeration's position in s_Enums. Enumerations are never freed.
================================================================================
*/
class cEnums {
public:
    static cList<cEnum*>& s_Enums;
    static cStrHash& s_Reg;

    // A new empty enumeration under name; no look-up first.
    static cEnum* Create(const char* name);
    // The enumeration of name (exact, case-sensitive), created when new.
    static cEnum* Get(const char* name);
    // Forgets every enumeration; the objects stay valid.
    static void ClearAll();
};

}  // namespace orvex
