#include "widgets/cTheme_WindowsStandard.h"

namespace orvex {

/* ==== cTheme_WindowsStandard: drawing ==== */

void cTheme_WindowsStandard::Draw(const DrawArgs&) const {}

}  // namespace orvex
