// The log file: set once with the old file removed, appended by the saving
// thread every half second with CR LF lines, never blocking a log call. (The
// flush at exit is shown by the start-up probe in tests/io.)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "foundation/cLog.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

TEST(cLogFile, OldFileRemovedOnceThenLinesArriveWithinHalfASecond) {
    ORVEX_IN_FRESH_PROCESS({
        std::string data = TestDataFolder();
        std::string log = data + "/Log.txt", other = data + "/Other.txt";
        ORVEX_CHILD_CHECK(WriteText(log, "last run"));
        ORVEX_CHILD_CHECK(WriteText(other, "keep"));
        cLog::Message("before any log file");

        cLog::EnableAutoSaveToFile(log.c_str());
        ORVEX_CHILD_CHECK(!Exists(log));
        cLog::EnableAutoSaveToFile(other.c_str());  // a second name removes nothing
        ORVEX_CHILD_CHECK(ReadText(other) == "keep");
        cLog::EnableAutoSaveToFile(log.c_str());

        cLog::Message("line %d", 1);
        cLog::Message("line 2\nand more");
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        ORVEX_CHILD_CHECK(ReadText(log) == "line 1\r\nline 2\r\nand more\r\n");
        ORVEX_CHILD_CHECK(ReadText(other) == "keep");

        cLog::EnableAutoSaveToFile(nullptr);
        cLog::Message("after clearing");
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        ORVEX_CHILD_CHECK(ReadText(log) == "line 1\r\nline 2\r\nand more\r\n");
    });
}

// The saving thread blocks inside its write (a pipe nobody reads yet); a log
// call made meanwhile must go through, so the write holds no log lock.
TEST(cLogFile, ALogCallDuringABlockedWriteGoesThrough) {
    ORVEX_IN_FRESH_PROCESS({
        std::string fifo = TestDataFolder() + "/Log.fifo";
        cLog::EnableAutoSaveToFile(fifo.c_str());
        ORVEX_CHILD_CHECK(mkfifo(fifo.c_str(), 0600) == 0);
        cLog::Message("first");  // starts the thread, which blocks opening the pipe
        std::this_thread::sleep_for(std::chrono::milliseconds(100));

        auto logged = std::async(std::launch::async, [] { cLog::Message("second"); });
        if (logged.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
            fprintf(stderr, "a log call waited for the saving thread's write\n");
            std::_Exit(1);
        }
        int reader = open(fifo.c_str(), O_RDONLY);
        ORVEX_CHILD_CHECK(reader >= 0);
        char text[64] = {};
        ORVEX_CHILD_CHECK(read(reader, text, sizeof text - 1) > 0);
        ORVEX_CHILD_CHECK(std::string(text).find("first\r\n") == 0);
        close(reader);
        cLog::EnableAutoSaveToFile(nullptr);
    });
}
