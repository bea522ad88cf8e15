// cThread: a static wrapper of POSIX threads that starts threads, ends or
// joins them by id, keeps the ids of finished threads still to be joined, and
// reports the number of processors.
#pragma once

#include "foundation/cList.h"

namespace orvex {

/*
================================================================================
cThread

A thread is named by its POSIX thread id; 0 means no thread. DeadThreads is
touched only under ThreadMutex, which is never held together with a log lock.
================================================================================
*/
class cThread {
public:
    // Ids of finished threads waiting to be joined.
    static cList<unsigned long> DeadThreads;

    // Starts fn(arg) on a new thread with default attributes; returns its id,
    // 0 when the thread could not be started. The bool and the int are unused.
    static unsigned long CreateThread(void (*fn)(void*), void* arg, bool unused = false, int unusedToo = 0);

    // Records a finished thread and logs "AddDeadThread: <id>".
    static void AddDeadThread(unsigned long id);
    // Removes every entry equal to id, keeping the order of the others.
    static void RemoveDeadThread(unsigned long id);
    // Joins every recorded thread (once, even when recorded twice) and empties the list.
    static void RemoveDeadThreads();

    // Each of these does nothing for *id == 0; otherwise it removes the id
    // from DeadThreads, ends the thread's bond as named, and sets *id = 0.
    static void DeleteThread(unsigned long* id);           // detach
    static void WaitAndDeleteThread(unsigned long* id);    // join: waits for the end
    static void CancelAndDeleteThread(unsigned long* id);  // cancel, then detach

    // Online processors, at least 1; the system is asked once.
    static int CpuCount();
};

}  // namespace orvex
