/*
 * Tests the check for whether a named program is running. It finds the name after the last slash
 * of a process's whole command line and compares it without regard to case. Live shells started
 * with a chosen argument vector cover the real process table. A scratch folder laid out like the
 * process table covers the entries that must be skipped. Each Child keeps its shell alive until
 * its scope ends.
 */
#include "platform/cLinuxMainProcess.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "tests/support/TempFiles.h"

using namespace orvex;

// The spawned shell inherits the test's own environment through this pointer.
extern char** environ;

namespace {

// A shell started with a chosen argument vector that waits on its standard
// input; closing the pipe ends it.
struct Child {
    // -1 means that no process or pipe exists, so the destructor skips that step.
    pid_t Pid = -1;
    int Input = -1;

    explicit Child(std::vector<std::string> argv) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The read end becomes the shell's standard input, so its `read line` blocks until the
        // pipe is closed.
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        // The write end is closed in the child so that only the test holds it, and its close alone
        // brings end of file.
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        if (posix_spawn(&Pid, "/bin/sh", &actions, nullptr, args.data(), environ) != 0) Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // After the spawn the parent needs only the write end.
        close(fds[0]);
        Input = fds[1];
    }
    // The order matters: closing the pipe first lets the shell's read end, and only then can
    // waitpid return instead of blocking forever.
    ~Child() {
        if (Input >= 0) close(Input);
        if (Pid > 0) waitpid(Pid, nullptr, 0);
    }
    // The command line is the shell's own once it has exec'd.
    bool WaitUntilStarted(const std::string& expected) const {
        // The loop polls for at most 400 × 5 ms = 2 s.
        for (int i = 0; i < 400; i++) {
            // Until the shell has exec'd, this file still shows the test binary's command line.
            // Arguments are NUL-separated, so only the prefix is compared.
            std::string line = orvex_test::ReadText("/proc/" + std::to_string(Pid) + "/cmdline");
            if (line.compare(0, expected.size(), expected) == 0) return true;
            usleep(5000);
        }
        return false;
    }
};

// Names unique to this run, so no other process on the machine answers.
std::string Unique(const char* stem) { return stem + std::to_string(getpid()); }

}  // namespace

TEST(cLinuxMain_Process, FindsTheProgramNameAfterTheLastSlashOfTheWholeCommandLine) {
    // The pid suffix keeps these names from matching any other process on the machine.
    const std::string foo = Unique("orvexfoo"), x = Unique("orvexx");
    const std::string upper = Unique("ORVEXFOO");
    {
        Child child({"/usr/bin/" + foo, "-c", "read line"});
        ASSERT_TRUE(child.WaitUntilStarted("/usr/bin/" + foo));
        EXPECT_TRUE(cLinuxMain_CheckProcessInMemory(foo.c_str()));
        EXPECT_TRUE(cLinuxMain_CheckProcessInMemory(upper.c_str()));
        // A full path never matches, because only the part after the last slash is compared.
        EXPECT_FALSE(cLinuxMain_CheckProcessInMemory(("/usr/bin/" + foo).c_str()));
    }
    {
        // The trailing argument carries the last slash of the whole command line, so the name
        // found is x and no longer foo.
        Child child({"/usr/bin/" + foo, "-c", "read line", "/tmp/" + x});
        ASSERT_TRUE(child.WaitUntilStarted("/usr/bin/" + foo));
        EXPECT_TRUE(cLinuxMain_CheckProcessInMemory(x.c_str()));
        EXPECT_FALSE(cLinuxMain_CheckProcessInMemory(foo.c_str()));
    }
    {
        Child child({foo, "-c", "read line"});
        ASSERT_TRUE(child.WaitUntilStarted(foo));
        EXPECT_TRUE(cLinuxMain_CheckProcessInMemory(foo.c_str()));
    }
    // Leaving each scope reaped its shell, so nothing by that name is left to find.
    EXPECT_FALSE(cLinuxMain_CheckProcessInMemory(foo.c_str()));  // all three have ended
}

// The scratch folder stands in for the process table, so each kind of entry to skip can be laid
// out by hand.
TEST(cLinuxMain_Process, SkipsKernelThreadsOtherEntriesAndMissingFolders) {
    const orvex_test::ScratchFolder folder("orvex_proc");
    const std::string root = folder.Path();
    // An empty command line, as a kernel thread has, must never match, not even an empty name.
    orvex_test::WriteTree(root + "/12/cmdline", "");                  // a kernel thread
    orvex_test::WriteTree(root + "/self/cmdline", std::string("self\0", 5));  // not a number
    // Only folders named entirely by digits are read, so "7a" is skipped although it holds a
    // command line.
    orvex_test::WriteTree(root + "/7a/cmdline", std::string("mixed\0", 6));
    orvex_test::MakeFolders(root + "/13");                            // no command line
    orvex_test::WriteText(root + "/14", std::string("file\0", 5));     // not a folder
    EXPECT_FALSE(cLinuxMain_CheckProcessInFolder(root.c_str(), ""));
    EXPECT_FALSE(cLinuxMain_CheckProcessInFolder(root.c_str(), "self"));
    EXPECT_FALSE(cLinuxMain_CheckProcessInFolder(root.c_str(), "mixed"));
    // The 18 bytes hold two NUL-ended arguments. The last slash is in the first one, so the name
    // is "Tool" and the space before it does not split it.
    orvex_test::WriteTree(root + "/15/cmdline", std::string("/opt/a b/Tool\0--x\0", 18));
    EXPECT_TRUE(cLinuxMain_CheckProcessInFolder(root.c_str(), "tool"));
    // A folder that does not exist gives false.
    EXPECT_FALSE(cLinuxMain_CheckProcessInFolder((root + "/none").c_str(), "tool"));
}
