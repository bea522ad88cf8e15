// Class inheritance in the class registry: a derived reflected class takes
// over its base's member records, and both record each other's names.
#pragma once

#include "classengine/cClassBase.h"

namespace orvex {

// Records the two names in each other's storage and copies the base's member
// records (fresh descriptors, same offsets and modes) into the derived storage.
void cClass_RegParent(cClass* derived, cClass* base);

// Records the two names only.
void cClass_RegBase(cClass* derived, cClass* base);

}  // namespace orvex
