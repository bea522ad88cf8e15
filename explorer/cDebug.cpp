#include "explorer/cDebug.h"

namespace orvex {

cDebug* cDebug::GetInstance() {
    static cDebug* instance = new cDebug();
    return instance;
}

}  // namespace orvex
