// cClassExpParams: the classes the property editor may add at an expansion
// slot, as the editable view lists them.
#pragma once

#include "foundation/cList.h"

namespace orvex {

/*
================================================================================
cClassExpParams

Filled by cClass::GetEditableElementExpansionList; the caller owns the lists.
The class-name pointers stay valid for the whole run.
================================================================================
*/
struct cClassExpParams {
    cList<const char*> Classes;  // the base class first, then derived classes in registration order
    cList<const char*> Names;    // distinct registered names; emptied when fewer than two
    cList<int> NameIndices;      // per entry of Classes: its registered name's position in Names, or -1
};

}  // namespace orvex
