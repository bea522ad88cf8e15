// The log file: lines queued for it, and the saving thread that appends them
// through the file layer every half second.
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "foundation/cLog.h"
#include "foundation/cMutex.h"
#include "foundation/cThread.h"
#include "io/cIO.h"

namespace orvex {

/*
================================================================================
Saving thread

Flush takes the pending text out under LogBufferMutex and writes it after
letting go, so a log call made beneath the write cannot deadlock. One writer
runs at a time so that pieces reach the file in order. At normal exit the
thread is woken, joined, and the rest is flushed; the state is never
destroyed, since the thread may still run while static destructors do.
================================================================================
*/

cStr cLog::s_LogForFile;
cStr cLog::s_AutoSaveFilePn;
bool cLog::ThreadIsRun = false;

struct cLog_SavingThread {
    std::mutex WakeMutex;
    std::condition_variable Wake;
    bool Stop = false;
    unsigned long Id = 0;
    pid_t Process = 0;    // the process that started it; a forked child has no thread
    std::mutex Writing;  // one Flush writes at a time
};

static cLog_SavingThread& Saver() {
    static cLog_SavingThread* saver = new cLog_SavingThread();
    return *saver;
}

static std::mutex& BufferMutex() { return cMutex::GetInstance()->LogBufferMutex; }

static void SavingThread(void*) {
    cLog_SavingThread& saver = Saver();
    for (;;) {
        cLog::Flush();
        std::unique_lock<std::mutex> lock(saver.WakeMutex);
        if (saver.Wake.wait_for(lock, std::chrono::milliseconds(500), [&] { return saver.Stop; })) return;
    }
}

static void StopSavingThread() {
    cLog_SavingThread& saver = Saver();
    if (saver.Process != getpid()) return;
    {
        std::lock_guard<std::mutex> lock(saver.WakeMutex);
        saver.Stop = true;
    }
    saver.Wake.notify_all();
    cThread::WaitAndDeleteThread(&saver.Id);
    cLog::Flush();
}

static void StartSavingThread() {
    cLog_SavingThread& saver = Saver();
    saver.Process = getpid();
    saver.Id = cThread::CreateThread(SavingThread, nullptr);
    if (saver.Id) atexit(StopSavingThread);
}

/*
================================================================================
Queue and flush
================================================================================
*/

void cLog::QueueForFile(const cStr& text) {
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(BufferMutex());
        if (s_AutoSaveFilePn.IsEmpty()) return;
        if (!ThreadIsRun) ThreadIsRun = start = true;
        // Lines come faster than the thread saves them: the queue can grow large.
        cStr_ReserveForAppend(&s_LogForFile, text.Length);
        s_LogForFile.Append(text);
    }
    // Started outside the lock: starting may log.
    if (start) StartSavingThread();
}

void cLog::Flush() {
    std::lock_guard<std::mutex> writing(Saver().Writing);
    cStr text, path;
    {
        std::lock_guard<std::mutex> lock(BufferMutex());
        if (s_LogForFile.IsEmpty()) return;
        text = std::move(s_LogForFile);
        path = s_AutoSaveFilePn;
    }
    // A failed append is silent, and its text is dropped all the same.
    if (!path.IsEmpty()) cIO::SaveFile(path.Ptr(), text.Ptr(), (unsigned long)text.Length, true, false);
}

void cLog::EnableAutoSaveToFile(const char* path) {
    bool first;
    {
        std::lock_guard<std::mutex> lock(BufferMutex());
        if (!path) {
            s_AutoSaveFilePn.Clear();
            return;
        }
        first = s_AutoSaveFilePn.IsEmpty();
    }
    if (first) cIO::RemoveFile(path);
    cStr copy(path);
    std::lock_guard<std::mutex> lock(BufferMutex());
    s_AutoSaveFilePn = std::move(copy);
}

}  // namespace orvex
