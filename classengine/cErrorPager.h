// cErrorPager: collects the problems met while an object is loaded and, when
// it echoes, shows each one as a class-engine warning in the log.
#pragma once

#include "foundation/cStr.h"

namespace orvex {

class cXml;

/*
================================================================================
cErrorPager

A pager that does not echo stays silent for node reports: xml_print records
nothing then, not even into Text.
================================================================================
*/
class cErrorPager {
public:
    cStr Text;  // the messages collected
    bool Echo;  // report each problem as a warning too

    explicit cErrorPager(bool echo = true) : Echo(echo) {}

    // Appends the message to Text and, when echoing, logs it as a warning.
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // When echoing: appends the message to Text and logs a warning with the
    // node's text (cut to 500 characters) as the excerpt. Otherwise nothing.
    void xml_print(cXml& node, const char* format, ...) __attribute__((format(printf, 3, 4)));
};

}  // namespace orvex
