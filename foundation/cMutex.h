// cMutex: the process-wide holder of the five non-recursive mutexes that guard
// the log, the block pool, the dead-thread list and the input event queue.
// Lock order: LogMessageMutex may be held while LogBufferMutex, PoolMutex or
// the string-slot mutex is taken; LogBufferMutex while PoolMutex or the slot
// mutex is taken; PoolMutex and ThreadMutex take no other lock.
#pragma once

#include <mutex>

namespace orvex {

class cMutex {
public:
    std::mutex LogBufferMutex;   // the log file's pending text
    std::mutex LogMessageMutex;  // one log call at a time, its dialog included
    std::mutex PoolMutex;        // ORVEX_POOL and its stores
    std::mutex ThreadMutex;      // the dead-thread list
    std::mutex InputMutex;       // the input event queue

    // Made on the first call (the process entry asks before any second thread
    // exists) and never destroyed.
    static cMutex* GetInstance();

private:
    cMutex() = default;
};

}  // namespace orvex
