// Opening paths for reading: a regular file opens as a blocking,
// close-on-exec descriptor; a pipe, a socket and a device are refused at
// once and named in the log; a folder or a missing file silently.
#include "foundation/cFileRegular.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "foundation/cLog.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// The log only grows, so the text after a recorded length holds just what the current test
// produced.
std::string LogSince(int mark) { return cLog::s_LogForDialog.Ptr() + mark; }

std::string RefusalLine(const std::string& path) {
    // Each refusal must produce this exact line, quoted path and CRLF included.
    return "Refused file \"" + path + "\": it is not a regular file\r\n";
}

}  // namespace

TEST(cFileRegular, ARegularFileOpensBlockingAndCloseOnExecWithItsSize) {
    std::string data = TestDataFolder();
    ASSERT_TRUE(WriteText(data + "/five.txt", "hello"));
    // The symbolic link is followed: a link to a regular file opens and reports a size like the
    // file itself.
    ASSERT_EQ(symlink((data + "/five.txt").c_str(), (data + "/link.txt").c_str()), 0);
    const int mark = cLog::s_LogForDialog.Length;
    for (const char* name : {"/five.txt", "/link.txt"}) {
        SCOPED_TRACE(name);
        int64_t size = -1;
        int fd = cFileRegular::Open((data + name).c_str(), &size);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(size, 5);
        // O_NONBLOCK must be clear and FD_CLOEXEC set on the returned descriptor.
        EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
        EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
        char text[8] = {};
        // Asking for 8 bytes returns the 5 that exist, matching the reported size.
        EXPECT_EQ(read(fd, text, sizeof text), 5);
        EXPECT_STREQ(text, "hello");
        close(fd);
    }
    FILE* stream = cFileRegular::OpenStream((data + "/five.txt").c_str());
    ASSERT_NE(stream, nullptr);
    char text[8] = {};
    EXPECT_EQ(fread(text, 1, sizeof text, stream), 5u);
    fclose(stream);
    EXPECT_EQ(LogSince(mark), "");
}

TEST(cFileRegular, PipesSocketsAndDevicesAreRefusedAtOnceAndLogged) {
    std::string data = TestDataFolder();
    for (SpecialFile::Kind kind : SpecialFile::kAll) {
        SpecialFile file(kind, data + "/special-" + std::to_string(int(kind)));
        SCOPED_TRACE(file.Name());
        ASSERT_TRUE(file.Made());
        const int mark = cLog::s_LogForDialog.Length;
        int64_t size = -1;
        EXPECT_EQ(cFileRegular::Open(file.Path().c_str(), &size), -1);
        // On refusal, the size output is left untouched at its sentinel.
        EXPECT_EQ(size, -1);
        EXPECT_EQ(cFileRegular::OpenStream(file.Path().c_str()), nullptr);
        EXPECT_FALSE(file.ReaderWaited());
        // Two identical lines are expected: Open and OpenStream each log their own refusal.
        EXPECT_EQ(LogSince(mark), RefusalLine(file.Path()) + RefusalLine(file.Path()));
    }
}

TEST(cFileRegular, FoldersAndMissingFilesAreRefusedSilently) {
    std::string data = TestDataFolder();
    MakeFolders(data + "/folder");
    const int mark = cLog::s_LogForDialog.Length;
    for (const std::string& path : {data + "/folder", data + "/missing.txt", data + "/missing/inside.txt"}) {
        SCOPED_TRACE(path);
        // The size pointer is optional; Open is called here with the path alone.
        EXPECT_EQ(cFileRegular::Open(path.c_str()), -1);
        EXPECT_EQ(cFileRegular::OpenStream(path.c_str()), nullptr);
    }
    // A null path is refused like a missing file, with nothing logged.
    EXPECT_EQ(cFileRegular::Open(nullptr), -1);
    EXPECT_EQ(LogSince(mark), "");
}
