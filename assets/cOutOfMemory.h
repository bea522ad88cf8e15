// cOutOfMemory: the boundary of a file reader whose lists grow with what the
// file asks for. A list that cannot grow throws std::bad_alloc; here that
// becomes a refused file with a log line, never an aborted program.
#pragma once

#include <new>

#include "foundation/cLog.h"

namespace orvex {

// read() as a reader's result. When an allocation inside it fails: release()
// gives back what was read, the failure is logged under the reader's name,
// and the result is false. The unwinding needs no memory held back for it:
// blocks and strings go back to the pools without throwing (a free list that
// cannot grow drops the block instead).
template <class Read, class Release>
bool cOutOfMemory_Refuse(const char* reader, Read read, Release release) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        release();
        cLog::Message("%s: not enough memory for what the file holds; refused", reader);
        return false;
    }
}

}  // namespace orvex
