// The test entry's display check: a display that nobody serves is told from a
// server that is only busy, and the entry gives up on it at its first try
// instead of asking again for a minute.
#include "tests/support/DisplayPresence.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/ExternalTool.h"
#include "tests/support/ScratchFolder.h"

using orvex_test::DisplayNotThere;

namespace {

// No server takes so high a number, and its TCP port (6000 + N, in 16 bits)
// is 0, where nothing can listen.
const int Unserved = 59536;
const std::string UnservedName = ":" + std::to_string(Unserved);
// The errors as the process words them now (after the entry set the locale).
std::string Missing() { return strerror(ENOENT); }
std::string Refused() { return strerror(ECONNREFUSED); }

// A folder of the test's own for display sockets, in /tmp so that a socket's
// path stays short; at the end it goes with the socket it holds.
class SocketFolder {
    orvex_test::ScratchFolder m_Folder{"orvex-x11-", "/tmp"};

public:
    ~SocketFolder() {
        for (int fd : m_Open) close(fd);
    }
    std::string File() const { return Path + "/X" + std::to_string(Unserved); }

    // The socket of display Unserved: listening with the backlog given, or
    // with -1 bound and closed, as a server that ended leaves it. The socket
    // that listens, or -1.
    int Make(int backlog) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        strncpy(address.sun_path, File().c_str(), sizeof address.sun_path - 1);
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (!bound || backlog < 0 || listen(fd, backlog) != 0) {
            close(fd);
            return -1;
        }
        m_Open.push_back(fd);
        return fd;
    }
    // A connection to the socket, left waiting in its backlog; 0 or the error.
    int Connect() {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        strncpy(address.sun_path, File().c_str(), sizeof address.sun_path - 1);
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return errno;
        int result = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
        m_Open.push_back(fd);
        return result;
    }

    std::string Path = m_Folder.Path();

private:
    std::vector<int> m_Open;
};

}  // namespace

TEST(DisplayPresence, NamesNoServerCanAnswerAreNotThereAndOtherHostsAreLeftOpen) {
    struct Case {
        const char* Display;
        const char* Why;  // "" where a server may be there
    };
    const Case cases[] = {
        {nullptr, "DISPLAY is not set"},
        {"", "DISPLAY is not set"},
        {"nonsense", "\"nonsense\" is not a display name"},
        {":x", "\":x\" is not a display name"},
        {":1.x", "\":1.x\" is not a display name"},
        {":1x", "\":1x\" is not a display name"},
        {": 1", ""},  // read as display 1 by the X library: left open
        {"otherhost:0", ""},
        {"tcp/localhost:0", ""},
        {"/tmp/launch-1/org.x:0", ""},  // a socket path of its own
    };
    for (const Case& c : cases) EXPECT_EQ(DisplayNotThere(c.Display), c.Why) << (c.Display ? c.Display : "unset");
}

TEST(DisplayPresence, ALocalDisplayIsNotThereWhenNobodyListensOnItsSocket) {
    SocketFolder folder;
    ASSERT_FALSE(folder.Path.empty()) << "a folder in /tmp: " << strerror(errno);
    const std::string missing = "nothing listens on " + folder.File() + " (" + Missing() + ")";
    EXPECT_EQ(DisplayNotThere(UnservedName.c_str(), folder.Path),
              missing + " nor on localhost port 0 (" + Refused() + ")");
    EXPECT_EQ(DisplayNotThere((UnservedName + ".0").c_str(), folder.Path),
              missing + " nor on localhost port 0 (" + Refused() + ")");
    EXPECT_EQ(DisplayNotThere(("unix" + UnservedName + ".").c_str(), folder.Path), missing);

    // The socket a server that ended left behind.
    ASSERT_EQ(folder.Make(-1), -1);
    EXPECT_EQ(DisplayNotThere(("unix" + UnservedName).c_str(), folder.Path),
              "nothing listens on " + folder.File() + " (" + Refused() + ")");
}

TEST(DisplayPresence, ALocalDisplayMayBeThereWhenItsSocketAcceptsOrIsBusy) {
    {
        SocketFolder folder;
        ASSERT_FALSE(folder.Path.empty()) << "a folder in /tmp: " << strerror(errno);
        ASSERT_GE(folder.Make(16), 0) << strerror(errno);
        EXPECT_EQ(DisplayNotThere(UnservedName.c_str(), folder.Path), "");
    }
    {
        // A server too busy to take connections: its backlog is full.
        SocketFolder folder;
        ASSERT_FALSE(folder.Path.empty()) << "a folder in /tmp: " << strerror(errno);
        ASSERT_GE(folder.Make(0), 0) << strerror(errno);
        ASSERT_EQ(folder.Connect(), 0);
        ASSERT_EQ(folder.Connect(), EAGAIN) << "the backlog is full";
        EXPECT_EQ(DisplayNotThere(UnservedName.c_str(), folder.Path), "");
    }
    {
        // ":N" is also reached by TCP on localhost, "unix:N" is not.
        int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(server, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), size), 0) << strerror(errno);
        ASSERT_EQ(listen(server, 16), 0);
        ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr*>(&address), &size), 0);
        const int number = (ntohs(address.sin_port) - 6000 + 65536) % 65536;
        SocketFolder folder;
        ASSERT_FALSE(folder.Path.empty()) << "a folder in /tmp: " << strerror(errno);
        EXPECT_EQ(DisplayNotThere((":" + std::to_string(number)).c_str(), folder.Path), "");
        EXPECT_EQ(DisplayNotThere(("unix:" + std::to_string(number)).c_str(), folder.Path),
                  "nothing listens on " + folder.Path + "/X" + std::to_string(number) + " (" + Missing() + ")");
        close(server);
    }
}

// The test entry itself, run on a display nobody serves and without one:
// it ends at its first try, saying which display and why.
TEST(DisplayPresence, TheTestEntryEndsAtOnceWhenTheDisplayIsNotThere) {
    char program[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", program, sizeof program - 1), 0);
    const std::string noTests = "--gtest_filter=NoSuchSuite.NoSuchTest";
    orvex_test::ToolResult run = orvex_test::RunTool({"env", "DISPLAY=" + UnservedName, program, noTests});
    EXPECT_EQ(run.Status, 1) << run.Err;
    const std::string said = "the display \"" + UnservedName + "\" is not there at try 1: nothing listens on " +
                             "/tmp/.X11-unix/X" + std::to_string(Unserved) + " (" + Missing() + ")";
    EXPECT_NE(run.Err.find(said), std::string::npos) << run.Err;

    run = orvex_test::RunTool({"env", "-u", "DISPLAY", program, noTests});
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_NE(run.Err.find("the display \"\" is not there at try 1: DISPLAY is not set"), std::string::npos) << run.Err;
}
