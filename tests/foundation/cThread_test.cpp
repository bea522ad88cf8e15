/*
 * Tests cThread's thread creation, its three delete calls and the DeadThreads list of finished
 * thread ids that RemoveDeadThreads joins. Each test creates threads with CreateThread, which
 * returns a nonzero id, and ends each one through a delete call; the tests expect that call to
 * zero the caller's id and drop every copy of it from DeadThreads. DeadThreads is static and
 * shared by all tests, so the tests that add to it empty it again before they end. Threads that
 * may outlive their test run DoNothing. WaitFor bounds every wait, so a stuck thread fails an
 * expectation instead of hanging the run.
 */
#include "foundation/cThread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "foundation/cLog.h"

using namespace orvex;

// Returns once flag is set or after 30 seconds, yielding in between; callers check the flag
// afterwards, so a timeout shows up as a failed expectation.
static void WaitFor(const std::atomic<bool>& flag) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!flag && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

// Writes into the test's local int, so the test must join before it reads the value.
static void StoreFortyTwo(void* arg) { *static_cast<int*>(arg) = 42; }

// For threads that are detached or cancelled: they may run after the test has
// returned, so they must not touch its stack.
static void DoNothing(void*) {}

TEST(cThread, CreatedThreadRunsItsFunctionAndIsJoined) {
    int value = 0;
    unsigned long id = cThread::CreateThread(StoreFortyTwo, &value, false, 0);
    ASSERT_NE(id, 0ul);
    // Joining before the read is what makes value reliably 42; the call also zeroes id.
    cThread::WaitAndDeleteThread(&id);
    EXPECT_EQ(id, 0ul);
    EXPECT_EQ(value, 42);
}

TEST(cThread, EveryWayToDeleteForgetsTheIdAndLeavesZeroAlone) {
    // One pointer type fits all three delete calls, so the same loop runs identical checks on each
    // of them.
    typedef void (*DeleteFn)(unsigned long*);
    const DeleteFn deletes[] = {cThread::DeleteThread, cThread::WaitAndDeleteThread, cThread::CancelAndDeleteThread};
    for (DeleteFn deleteThread : deletes) {
        unsigned long none = 0;
        // A zero id is left alone by every delete call and stays zero.
        deleteThread(&none);
        EXPECT_EQ(none, 0ul);

        unsigned long id = cThread::CreateThread(DoNothing, nullptr);
        unsigned long recorded = id;
        // Recording the id twice checks that the delete call removes every copy, not only the
        // first one.
        cThread::AddDeadThread(id);
        cThread::AddDeadThread(id);
        deleteThread(&id);
        EXPECT_EQ(id, 0ul);
        // A later RemoveDeadThreads must not join a detached or joined thread.
        EXPECT_EQ(cThread::DeadThreads.IndexOf(recorded), -1);
    }
}

TEST(cThread, RemoveDeadThreadTakesEveryCopyAndKeepsTheOrder) {
    // An id with bits above 32 checks that both the log line and the list keep all 64 bits; the
    // expected log text is its decimal value.
    const unsigned long wide = 0xFFFFFFFFFFFF0001ul;  // beyond 32 bits, as real ids are
    // mark is the log length before these calls, so the search covers only text written by them.
    int mark = cLog::s_LogForDialog.Length;
    for (unsigned long id : {5ul, wide, 5ul, 7ul, 5ul}) cThread::AddDeadThread(id);
    EXPECT_NE(std::string(cLog::s_LogForDialog.Ptr() + mark).find("AddDeadThread: 18446744073709486081\r\n"),
              std::string::npos);
    // Removing 5 drops all three copies and leaves wide ahead of 7, in the order they were added.
    cThread::RemoveDeadThread(5);
    ASSERT_EQ(cThread::DeadThreads.Count(), 2);
    EXPECT_EQ(cThread::DeadThreads[0], wide);
    EXPECT_EQ(cThread::DeadThreads[1], 7ul);
    cThread::RemoveDeadThread(wide);
    cThread::RemoveDeadThread(7);
    EXPECT_EQ(cThread::DeadThreads.Count(), 0);
}

// Shared between the test and one worker: recorded is set once the worker is on DeadThreads, done
// just before it returns, and release points at a single flag that all three workers wait on.
struct FinishingThread {
    std::atomic<bool> recorded{false};
    std::atomic<bool> done{false};
    std::atomic<bool>* release;
};

// Records itself as finished, then ends once released.
static void RecordThenFinish(void* arg) {
    FinishingThread* thread = static_cast<FinishingThread*>(arg);
    cThread::AddDeadThread(static_cast<unsigned long>(pthread_self()));
    thread->recorded = true;
    WaitFor(*thread->release);
    thread->done = true;
}

TEST(cThread, RemoveDeadThreadsJoinsEachRecordedThreadOnce) {
    std::atomic<bool> release(false);
    FinishingThread threads[3];
    unsigned long first = 0;
    for (FinishingThread& thread : threads) {
        thread.release = &release;
        unsigned long id = cThread::CreateThread(RecordThenFinish, &thread);
        if (!first) first = id;
    }
    // Waiting for every recorded flag puts all three ids on the list before the duplicate is
    // added.
    for (FinishingThread& thread : threads) WaitFor(thread.recorded);
    cThread::AddDeadThread(first);  // recorded twice: joined once all the same
    // Releasing before RemoveDeadThreads lets the joins return; otherwise each worker would sit in
    // WaitFor until its 30-second deadline ran out.
    release = true;
    cThread::RemoveDeadThreads();
    for (FinishingThread& thread : threads) EXPECT_TRUE(thread.done);
    EXPECT_EQ(cThread::DeadThreads.Count(), 0);
    // Emptying the list keeps its storage.
    EXPECT_GT(cThread::DeadThreads.Capacity(), 0);
}

// The destructor sets the flag, so the flag shows that cancelling unwound the thread's stack.
struct Unwound {
    std::atomic<bool>* flag;
    ~Unwound() { *flag = true; }
};

static void WaitForever(void* arg) {
    Unwound unwound{static_cast<std::atomic<bool>*>(arg)};
    for (;;) pause();  // a cancellation point
}

TEST(cThread, CancelEndsABlockedThread) {
    std::atomic<bool> unwound(false);
    unsigned long id = cThread::CreateThread(WaitForever, &unwound);
    // id reads zero as soon as the call returns, but the unwinding may finish later, hence the
    // WaitFor that follows.
    cThread::CancelAndDeleteThread(&id);
    EXPECT_EQ(id, 0ul);
    WaitFor(unwound);
    EXPECT_TRUE(unwound);
}

TEST(cThread, CpuCountIsAtLeastOneAndStable) {
    int count = cThread::CpuCount();
    EXPECT_GE(count, 1);
    // Repeated calls must agree.
    EXPECT_EQ(cThread::CpuCount(), count);
}
