#include "app/cSettings.h"

namespace orvex {

cSettings* cSettings::GetInstance() {
    static cSettings* instance = new cSettings();
    return instance;
}

}  // namespace orvex
