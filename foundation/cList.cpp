#include "foundation/cList.h"

namespace orvex {

int cList_Debug::ContainersCount = 0;

}  // namespace orvex
