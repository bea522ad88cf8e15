#include "foundation/cMutex.h"

namespace orvex {

cMutex* cMutex::GetInstance() {
    // A function-static initialiser is thread-safe and the object is leaked on
    // purpose, so threads still running at exit never see it destroyed.
    static cMutex* instance = new cMutex();
    return instance;
}

}  // namespace orvex
