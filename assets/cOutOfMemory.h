// cOutOfMemory: the boundary of a file reader whose lists grow with what the
// file asks for. A list that cannot grow throws std::bad_alloc; here that
// becomes a refused file with a log line, never an aborted program.
#pragma once

#include <new>

#include "foundation/cLog.h"

namespace orvex {

/*
================================================================================
cOutOfMemory_Reserve

While it lives, a few megabytes of address space are held back on this
thread, and the first allocation through operator new that fails gives them
back and throws at once. The destructors the unwinding runs then find memory:
strings handing their slots back to a pool whose free list may grow.
================================================================================
*/
class cOutOfMemory_Reserve {
public:
    static constexpr size_t Bytes = size_t(4) << 20;

    cOutOfMemory_Reserve();
    ~cOutOfMemory_Reserve();
    cOutOfMemory_Reserve(const cOutOfMemory_Reserve&) = delete;
    cOutOfMemory_Reserve& operator=(const cOutOfMemory_Reserve&) = delete;

private:
    // The new-handler while a reserve lives.
    static void GiveBackAndThrow();

    std::new_handler m_Previous;
    void* m_Outer;  // the reserve of an enclosing scope on this thread
};

// read() as a reader's result. When an allocation inside it fails: release()
// gives back what was read, the failure is logged under the reader's name,
// and the result is false.
template <class Read, class Release>
bool cOutOfMemory_Refuse(const char* reader, Read read, Release release) {
    try {
        cOutOfMemory_Reserve reserve;
        return read();
    } catch (const std::bad_alloc&) {
        release();
        cLog::Message("%s: not enough memory for what the file holds; refused", reader);
        return false;
    }
}

}  // namespace orvex
