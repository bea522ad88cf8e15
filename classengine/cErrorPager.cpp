#include "classengine/cErrorPager.h"

#include <cstdarg>

#include "classengine/cXml.h"
#include "foundation/cLog.h"

namespace orvex {

// Excerpts of the XML source longer than this are cut and end in "...".
static const int ExcerptLength = 500;

void cErrorPager::print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    cStr message = cStr::Formatv(format, args);
    va_end(args);
    cStr_ReserveForAppend(&Text, message.Length);
    Text.Append(message);
    // The message may hold text from the file: never used as a format.
    if (Echo) cLog::Warning("%s", message.Ptr());
}

void cErrorPager::xml_print(cXml& node, const char* format, ...) {
    if (!Echo) return;
    va_list args;
    va_start(args, format);
    cStr message = cStr::Formatv(format, args);
    va_end(args);
    // Only the excerpt is written: a node with many children, each of them
    // reported, would otherwise be written whole once per report.
    cStr excerpt;
    if (node.PutExcerptIntoString(&excerpt, ExcerptLength)) excerpt.Append("...");
    cStr_ReserveForAppend(&Text, message.Length);
    Text.Append(message);
    cStr text("Class engine warning!\r\n\r\n");
    text.Append(message);
    text.Append("XML source: ");
    text.Append(excerpt);
    text.Append("\r\n");
    cLog::Warning("%s", text.Ptr());
}

}  // namespace orvex
