#include "classengine/cClassPrintError.h"

#include <cstdarg>

#include "foundation/cLog.h"

namespace orvex {

void cClassPrintError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    cStr message = cStr::Formatv(format, args);
    va_end(args);
    cStr text("--------------------------------------------------\r\nClass engine warning!\r\n");
    text.Append(message);
    text.Append("\r\n");
    // The message may hold outside text: it is never used as a format.
    cLog::Warning("%s", text.Ptr());
}

}  // namespace orvex
