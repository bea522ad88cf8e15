// cLog: formatting core and logging calls (the dialog is cLogDialog.cpp).
//
// Sections:
//   statics and the log lock
//   formatting core
//   logging calls
#include "foundation/cLog.h"

#include <climits>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

#include "foundation/cMutex.h"
#include "foundation/cPoolMemory.h"
#include "foundation/cTimer.h"

namespace orvex {

/*
================================================================================
Statics and the log lock
================================================================================
*/

cStr cLog::s_LogForDialog;
int64_t cLog::Time0 = 0;

// Thread that holds LogMessageMutex for a logging call; no id while free.
static std::atomic<std::thread::id> s_LockOwner;

/*
--------------------------------------------------------------------------------
cLog_CallLock

Holds LogMessageMutex for one logging call. The mutex is not recursive, yet a
handler run by the dialog's nested main loop may log on the thread that holds
it: such a call finds its own thread as the owner and takes nothing.
--------------------------------------------------------------------------------
*/
class cLog_CallLock {
public:
    cLog_CallLock() : m_Taken(false) {
        if (s_LockOwner.load() == std::this_thread::get_id()) return;
        Mutex().lock();
        s_LockOwner.store(std::this_thread::get_id());
        m_Taken = true;
    }
    ~cLog_CallLock() {
        if (!m_Taken) return;
        s_LockOwner.store(std::thread::id());
        Mutex().unlock();
    }
    cLog_CallLock(const cLog_CallLock&) = delete;
    cLog_CallLock& operator=(const cLog_CallLock&) = delete;

private:
    static std::mutex& Mutex() {
        static cMutex* mutexes = cMutex::GetInstance();
        return mutexes->LogMessageMutex;
    }
    bool m_Taken;
};

static int64_t WallClockMs() {
    timeval now;
    cTimer::AcquireClock(&now);
    return int64_t(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

/*
================================================================================
Formatting core
================================================================================
*/

// Drops every CR, turns every LF into CR LF and ends the text with CR LF.
static cStr ToLogLines(const cStr& text) {
    cStr lines;
    lines.Resize(text.Length + 3, false);
    lines.Clear();
    int runStart = 0;
    for (int i = 0; i < text.Length; i++) {
        char c = text.Str[i];
        if (c != '\r' && c != '\n') continue;
        lines.Append(text.Str, runStart, i - runStart);
        if (c == '\n') lines.Append(cStr::EndLn);
        runStart = i + 1;
    }
    lines.Append(text.Str, runStart, text.Length - runStart);
    bool endsWithEndLn = lines.Length >= 2 && lines.Str[lines.Length - 2] == '\r' && lines.Str[lines.Length - 1] == '\n';
    if (!endsWithEndLn) lines.Append(cStr::EndLn);
    return lines;
}

// "mm:ss.mmm " of the time since Time0, which the first timed line sets.
static cStr TimePrefix() {
    int64_t now = WallClockMs();
    if (cLog::Time0 == 0) cLog::Time0 = now;
    int64_t elapsed = now - cLog::Time0;
    // A wall clock set back reads as no time passed; past INT_MAX ms it stays there.
    if (elapsed < 0) elapsed = 0;
    if (elapsed > INT_MAX) elapsed = INT_MAX;
    int ms = int(elapsed);
    return cStr::Format("%.02d:%.02d.%.03d ", ms / 60000, ms / 1000 - (ms / 60000) * 60, ms % 1000);
}

// The pools' first refusal of memory, which they cannot log themselves (they
// may be inside the log, or hold its locks), comes before the next line.
static cStr RefusalLine() {
    size_t bytes;
    if (!cPool_Memory::TakeFirstRefusalToLog(&bytes)) return cStr();
    return ToLogLines(cStr::Format("Out of memory: a request of %zu bytes to the pools was refused; "
                                   "the operation that needed it changed nothing.",
                                   bytes));
}

void cLog::AddString(const char* format, va_list args, bool toStdout, bool withTime) {
    cStr text = ToLogLines(cStr::Formatv(format, args));
    cStr refusal = RefusalLine();
    if (!refusal.IsEmpty()) {
        refusal.Append(text);
        text = std::move(refusal);
    }
    if (withTime) {
        cStr prefixed = TimePrefix();
        prefixed.Append(text);
        text = std::move(prefixed);
    }
    QueueForFile(text);
    cStr_ReserveForAppend(&s_LogForDialog, text.Length);
    s_LogForDialog.Append(text);
    AppendToOpenDialog(text);
    if (toStdout) {
        fwrite(text.Ptr(), 1, size_t(text.Length), stdout);
        fflush(stdout);
    }
}

void cLog::ResetTime() {
    cLog_CallLock lock;
    Time0 = WallClockMs();
}

/*
================================================================================
Logging calls
================================================================================
*/

void cLog::Message(const char* format, ...) {
    cLog_CallLock lock;
    va_list args;
    va_start(args, format);
    AddString(format, args, false, false);
    va_end(args);
}

void cLog::TimeMessage(const char* format, ...) {
    cLog_CallLock lock;
    va_list args;
    va_start(args, format);
    AddString(format, args, false, true);
    va_end(args);
}

void cLog::TerminalMessage(const char* format, ...) {
    cLog_CallLock lock;
    va_list args;
    va_start(args, format);
    AddString(format, args, true, false);
    va_end(args);
}

void cLog::Warning(const char* format, ...) {
    cLog_CallLock lock;
    va_list args;
    va_start(args, format);
    AddString(format, args, false, false);
    va_end(args);
    ShowDialog(Mode::Warning);
}

void cLog::Error(const char* format, ...) {
    cLog_CallLock lock;
    va_list args;
    va_start(args, format);
    AddString(format, args, false, false);
    va_end(args);
    ShowDialog(Mode::Error);
}

int cLog::Assert(const char* format, ...) {
    cLog_CallLock lock;
    va_list args;
    va_start(args, format);
    AddString(format, args, false, false);
    va_end(args);
    return ShowDialog(Mode::Assert);
}

int cLog::ShowDialog(Mode::Enum mode) {
    cLog_CallLock lock;
    return RunDialog(mode);
}

}  // namespace orvex
