// cClassPrintError: logs a class-engine problem as a warning under the
// heading "Class engine warning!".
#pragma once

namespace orvex {

void cClassPrintError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace orvex
