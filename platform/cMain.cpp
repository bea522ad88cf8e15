#include "platform/cMain.h"

namespace orvex {

cStr cMain_Title;

}  // namespace orvex
