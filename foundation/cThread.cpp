/*
 * Wraps POSIX threads behind unsigned long ids. CreateThread hands a heap start record to
 * RunThread, which copies and frees it before running the body. Ids passed to AddDeadThread wait
 * in DeadThreads, guarded by the thread mutex from cMutex, until RemoveDeadThreads joins them all.
 * The detach, join and cancel calls first drop the id from that list so it is not joined a second
 * time, then zero the caller's id. CpuCount asks the system once.
 */
#include "foundation/cThread.h"

#include <pthread.h>
#include <unistd.h>

#include <mutex>

#include "foundation/cLog.h"
#include "foundation/cMutex.h"

namespace orvex {

// Ids go from pthread_t to unsigned long and back, so the two must be the same size.
static_assert(sizeof(pthread_t) == sizeof(unsigned long), "thread ids are kept as unsigned long");

cList<unsigned long> cThread::DeadThreads;

static std::mutex& ThreadMutex() {
    static cMutex* mutexes = cMutex::GetInstance();
    return mutexes->ThreadMutex;
}

/*
================================================================================
Starting threads
================================================================================
*/

struct cThread_Start {
    void (*Fn)(void*);
    void* Arg;
};

// The start record is freed before the body runs, so a cancelled thread
// leaves nothing behind.
static void* RunThread(void* data) {
    cThread_Start start = *static_cast<cThread_Start*>(data);
    delete static_cast<cThread_Start*>(data);
    start.Fn(start.Arg);
    return nullptr;
}

// Gives 0 when the thread could not start; the last two arguments are ignored.
unsigned long cThread::CreateThread(void (*fn)(void*), void* arg, bool unused, int unusedToo) {
    (void)unused;
    (void)unusedToo;
    cThread_Start* start = new cThread_Start{fn, arg};
    pthread_t id;
    // When creation fails no thread owns the record, so it is freed here.
    if (pthread_create(&id, nullptr, RunThread, start) != 0) {
        delete start;
        return 0;
    }
    return static_cast<unsigned long>(id);
}

/*
================================================================================
Finished threads
================================================================================
*/

void cThread::AddDeadThread(unsigned long id) {
    {
        std::lock_guard<std::mutex> lock(ThreadMutex());
        DeadThreads.Add(id);
    }
    // Logged after the lock is released, so logging never runs under the thread mutex.
    cLog::Message("AddDeadThread: %lu", id);
}

void cThread::RemoveDeadThread(unsigned long id) {
    std::lock_guard<std::mutex> lock(ThreadMutex());
    // Every copy of the id goes; i advances only when nothing was removed, so the element shifted
    // into i is still checked.
    for (int i = 0; i < DeadThreads.Count();) {
        if (DeadThreads[i] == id) {
            DeadThreads.RemoveAt(i);
        } else {
            i++;
        }
    }
}

void cThread::RemoveDeadThreads() {
    std::lock_guard<std::mutex> lock(ThreadMutex());
    for (int i = DeadThreads.Count() - 1; i >= 0; i--) {
        unsigned long id = DeadThreads[i];
        // Zero marks an id already joined earlier in this pass.
        if (id == 0) continue;
        pthread_join(static_cast<pthread_t>(id), nullptr);
        // A thread recorded twice is joined once: joining a joined id is undefined.
        for (int j = i; j >= 0; j--)
            if (DeadThreads[j] == id) DeadThreads[j] = 0;
    }
    DeadThreads.Clear();
}

void cThread::DeleteThread(unsigned long* id) {
    if (*id == 0) return;
    RemoveDeadThread(*id);
    pthread_detach(static_cast<pthread_t>(*id));
    *id = 0;
}

void cThread::WaitAndDeleteThread(unsigned long* id) {
    if (*id == 0) return;
    RemoveDeadThread(*id);
    pthread_join(static_cast<pthread_t>(*id), nullptr);
    *id = 0;
}

void cThread::CancelAndDeleteThread(unsigned long* id) {
    if (*id == 0) return;
    RemoveDeadThread(*id);
    pthread_cancel(static_cast<pthread_t>(*id));
    pthread_detach(static_cast<pthread_t>(*id));
    *id = 0;
}

/*
================================================================================
Processors
================================================================================
*/

int cThread::CpuCount() {
    // Worked out on the first call only; a failed or zero answer counts as one processor.
    static const int count = [] {
        long online = sysconf(_SC_NPROCESSORS_ONLN);
        return online > 0 ? int(online) : 1;
    }();
    return count;
}

}  // namespace orvex
