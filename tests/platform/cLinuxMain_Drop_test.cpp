/*
 * Tests the drop handling in three ways: decoding dropped file addresses with cLinuxMain_DropPath,
 * calling cLinuxMain_DragDataReceived with a text/uri-list selection as GTK would deliver it, and
 * downloading dropped picture addresses from a loopback web server. The application callbacks
 * cMain_OnDrop and cMain_OnDropURL are defined here and record each call in g_Calls. Drop clears
 * g_Calls before each drop and returns what it collected. The download test narrows the drop
 * limits for its own run and puts the saved limits back at the end.
 */
#include "platform/cLinuxMain_Drop.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "image/cCodecBmp.h"
#include "image/cImage.h"
#include "io/cIO.h"
#include "platform/cInput.h"
#include "platform/cMain.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/InputQueue.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TempFiles.h"

using namespace orvex;

// What the application saw of the drops.
static std::vector<std::string> g_Calls;
namespace orvex {
// A null path is recorded as "(picture)", which is what the download test expects after a fetched
// picture is handed over.
void cMain_OnDrop(const char* path) { g_Calls.push_back(std::string("drop ") + (path ? path : "(picture)")); }
void cMain_OnDropURL(const char* text) { g_Calls.push_back(std::string("url ") + text); }
}  // namespace orvex

namespace {

// Drops text on the drawing area's handler as GTK delivers it, through a
// local drag context; returns the calls it caused.
std::vector<std::string> Drop(const std::string& text, int x = 30, int y = 40) {
    // Cleared first, so the returned calls belong to this drop alone.
    g_Calls.clear();
    GdkDragContext* context = gdk_drag_context_new();
    // The context has no drag protocol and serves only as an argument to the handler.
    context->protocol = GDK_DRAG_PROTO_NONE;
    // Made by GTK's own copy, so that GTK's free matches its allocator.
    GtkSelectionData blank = {};
    // The handler is given the uri-list target; the text is set with format 8 and an explicit
    // length, so it needs no terminating nul.
    blank.target = gdk_atom_intern("text/uri-list", FALSE);
    GtkSelectionData* data = gtk_selection_data_copy(&blank);
    gtk_selection_data_set(data, data->target, 8, reinterpret_cast<const guchar*>(text.data()), int(text.size()));
    // The widget is null because the handler is called directly; x and y are the drop point, which
    // the drop test later reads back as the mouse position.
    cLinuxMain_DragDataReceived(nullptr, context, x, y, data, 0, GDK_CURRENT_TIME);
    gtk_selection_data_free(data);
    g_object_unref(context);
    return g_Calls;
}

// A one-connection-at-a-time web server on the loopback: "/pic.bmp" serves
// Body, "/stall.bmp" never answers, "/endless.bmp" never ends, others 404.
struct WebServer {
    // Stays -1 until the constructor makes the socket.
    int Listener = -1;
    int Port = 0;
    std::string Body;
    std::thread Thread;

    WebServer() {
        Listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        // sin_port is still 0 from the zeroed address, so the kernel picks a free port, and
        // getsockname reads it back into Port.
        bind(Listener, reinterpret_cast<sockaddr*>(&addr), size);
        listen(Listener, 4);
        getsockname(Listener, reinterpret_cast<sockaddr*>(&addr), &size);
        Port = ntohs(addr.sin_port);
        // The thread starts last, after Port is known.
        Thread = std::thread([this] { Serve(); });
    }
    ~WebServer() {
        // shutdown makes the blocked accept fail, so Serve returns and the join can finish; the
        // socket is closed only after the thread is gone.
        shutdown(Listener, SHUT_RDWR);
        Thread.join();
        close(Listener);
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(Port) + path; }

    // Only one connection is served at a time, so a stalled client holds up later ones until it
    // gives up.
    void Serve() {
        for (;;) {
            int c = accept(Listener, nullptr, nullptr);
            if (c < 0) return;
            char request[2048] = {};
            // A single read of at most 2047 bytes; the zeroed buffer keeps the request
            // nul-terminated.
            recv(c, request, sizeof request - 1, 0);
            std::string line(request);
            // The path is matched with a space on each side, so the dropped "/pic.bmp?size=big" is
            // served only when the client's request leaves the query out.
            if (line.find(" /pic.bmp ") != std::string::npos) {
                std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(Body.size()) +
                                    "\r\nConnection: close\r\n\r\n" + Body;
                send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            } else if (line.find(" /stall.bmp ") != std::string::npos) {
                // Nothing is sent back; reading stops only when the client closes, so the client's
                // own time limit ends this case.
                while (recv(c, request, sizeof request, 0) > 0) {}  // until the client gives up
            } else if (line.find(" /endless.bmp ") != std::string::npos) {
                const char head[] = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
                send(c, head, sizeof head - 1, MSG_NOSIGNAL);
                std::string chunk(65536, 'B');
                // The body has no length and goes out in 64 KiB chunks until send fails;
                // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
                while (send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) {}
            } else {
                const char missing[] = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                send(c, missing, sizeof missing - 1, MSG_NOSIGNAL);
            }
            close(c);
        }
    }
};

}  // namespace

TEST(cLinuxMain_Drop, DecodesPercentEscapesWithoutReadingPastTheText) {
    // Incomplete or non-hex escapes are kept as they are, trailing spaces and line ends are
    // dropped, and an escaped nul byte makes the path fail.
    struct Case {
        const char* Text;
        bool Ok;
        const char* Path;
    } cases[] = {
        {"file:///tmp/a%20b.txt\r\n", true, "/tmp/a b.txt"},
        {"file:///tmp/x \n\r\n", true, "/tmp/x"},
        {"file:///%41%2541", true, "/A%41"},  // a decoded byte is not decoded again
        {"file:///a%e2%82%AC", true, "/a\xe2\x82\xac"},
        {"file:///a%2", true, "/a%2"},
        {"file:///a%", true, "/a%"},
        {"file:///a%zz%4", true, "/a%zz%4"},
        {"file:///etc/passwd%00.png", false, ""},
    };
    for (const Case& c : cases) {
        cStr path;
        EXPECT_EQ(cLinuxMain_DropPath(c.Text, &path), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_STREQ(path, c.Path) << c.Text;
        }
    }
}

// Only a single existing regular file becomes a file drop; folders, several files, missing files
// and embedded nul bytes cause no call. Other text goes to the URL callback with its query cut
// off, and so does a file address too long to be taken as a path.
TEST(cLinuxMain_Drop, HandsOverFilesAndTextAndMovesThePointerToTheDropPoint) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    const orvex_test::ScratchFolder folder("orvex_drop");
    const std::string dir = folder.Path();
    orvex_test::WriteText(dir + "/a b.txt", "x");
    orvex_test::WriteText(dir + "/c.txt", "x");
    const std::string a = "file://" + dir + "/a%20b.txt";
    struct Case {
        std::string Text;
        std::vector<std::string> Calls;
    } cases[] = {
        {a + "\r\n", {"drop " + dir + "/a b.txt"}},
        {"file://" + dir + "/\r\n", {}},                    // a folder
        {a + "\r\nfile://" + dir + "/c.txt\r\n", {}},        // several files
        {"file://" + dir + "/none.txt", {}},
        {"file://" + dir + "/c.txt%00/a b.txt", {}},
        {"hello", {"url hello"}},
        {"x?y=1.png", {"url x"}},
        {"http://example.org/page.html?q=a.bmp", {"url http://example.org/page.html"}},
        {"ftp://127.0.0.1/p.bmp", {"url ftp://127.0.0.1/p.bmp"}},  // fetched over the web only
        {"file://" + dir + "/" + std::string(4100, 'n') + ".txt", {"url file://" + dir + "/" + std::string(4100, 'n') + ".txt"}},
    };
    // The codec is added only when it is not already registered.
    if (!cIO::FindImageCodec("Bmp")) cIO::AddCodec("Bmp", new cCodecBmp());
    // y rises by one in each case, so each expected mouse position differs from the last and shows
    // that the drop moved the pointer.
    int y = 40;
    for (const Case& c : cases) {
        // This key press is queued before the drop, and TakeEvents must find the queue empty
        // afterwards, so the drop discards earlier input.
        cInput::AddEvent(cInputEvent::NewKey(5, true), false);  // input from before the drop
        EXPECT_EQ(Drop(c.Text, 30, ++y), c.Calls) << c.Text.substr(0, 80);
        EXPECT_TRUE(orvex_test::TakeEvents().empty());
        // The drop's y counts from the top and the mouse position counts from the bottom: with a
        // client height of 200, a y of 41 becomes 159.
        EXPECT_EQ(cInput::GetMousePosition(), cVec2(30, float(cMain_GetClientHeight() - y)));
    }
}

TEST(cLinuxMain_Drop, DownloadsPictureAddressesWithinTheLimits) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    ASSERT_TRUE(orvex_test::ToolsInstalled({"convert"}));
    if (!cIO::FindImageCodec("Bmp")) cIO::AddCodec("Bmp", new cCodecBmp());
    WebServer server;
    orvex_test::ToolResult bmp = orvex_test::RunTool({"convert", "-size", "3x2", "xc:red", "bmp3:-"});
    ASSERT_EQ(bmp.Status, 0);
    server.Body = bmp.Out;
    // Saved here and restored at the end, so later tests see the usual limits.
    cLinuxMain_DropLimits saved = cLinuxMain_GetDropLimits();
    // Two seconds end the stalled download, and 1 MiB cuts off the endless one.
    cLinuxMain_GetDropLimits().TotalSec = 2;
    cLinuxMain_GetDropLimits().MaxBytes = 1 << 20;

    EXPECT_EQ(Drop(server.Url("/pic.bmp?size=big")), std::vector<std::string>{"drop (picture)"});
    EXPECT_EQ(cMain_OnDropImage.Width, 3);
    EXPECT_EQ(cMain_OnDropImage.Height, 2);

    int closedPort;
    {
        // The server closes its listener when it leaves this block, so a connection to its port is
        // expected to be refused.
        WebServer gone;
        closedPort = gone.Port;
    }
    const std::string failing[] = {
        server.Url("/missing.bmp"), server.Url("/stall.bmp"), server.Url("/endless.bmp"),
        "http://127.0.0.1:" + std::to_string(closedPort) + "/refused.bmp"};
    for (const std::string& url : failing) {
        EXPECT_TRUE(Drop(url).empty()) << url;
        // A width of 0 shows that a failed drop also discards the picture from the earlier
        // successful drop.
        EXPECT_EQ(cMain_OnDropImage.Width, 0) << url;  // the last picture went with the drop
        // The downloaded data never grows past MaxBytes, even from the endless server.
        EXPECT_LE(cLinuxMain_DropFile.Size(), 1 << 20) << url;
    }
    cLinuxMain_GetDropLimits() = saved;
}
