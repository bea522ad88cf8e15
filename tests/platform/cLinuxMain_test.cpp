// The process entry and the frame loop, run for real: the probe program calls
// cLinuxMain_Main on the test's display and prints what its callbacks see.
// The window services that need no running loop are tested in this process.
#include "platform/cLinuxMain.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/cVec2.h"
#include "platform/cMain.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using orvex_test::RunTool;
using orvex_test::ToolResult;

namespace {

// Runs the probe with PROBE_* settings ("PROBE_MODE=resize") and arguments.
ToolResult RunProbe(const std::vector<std::string>& settings, const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv = {"env"};
    argv.insert(argv.end(), settings.begin(), settings.end());
    argv.push_back(ORVEX_WINDOW_PROBE);
    argv.insert(argv.end(), args.begin(), args.end());
    return RunTool(argv);
}

// The probe's lines that start with one of the prefixes, in order.
std::vector<std::string> Lines(const std::string& out, const std::vector<std::string>& prefixes) {
    std::vector<std::string> found;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(start, end - start);
        for (const std::string& prefix : prefixes)
            if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
        start = end + 1;
    }
    return found;
}

bool Has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

}  // namespace

TEST(cLinuxMain, StartsRunsFramesAndShutsDownInOrder) {
    ToolResult run = RunProbe({}, {"one", "two three", "four"});
    ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
    std::vector<std::string> lines = Lines(run.Out, {"PreInit", "Init", "Render", "Close", "Free", "PostFree"});
    ASSERT_GE(lines.size(), 6u) << run.Out;
    EXPECT_EQ(lines[0], "PreInit window=0 args=one two three four");
    EXPECT_EQ(lines[1], "Init renderer=1 window=1");
    // Without a window manager the window keeps the size it asked for.
    EXPECT_EQ(lines[2], "Render 0 0 800 600");
    EXPECT_EQ(lines[3].substr(0, 7), "Close 1");
    EXPECT_EQ(lines[4], "Free renderer=1");
    EXPECT_EQ(lines[5], "PostFree renderer=0");
    EXPECT_EQ(lines.size(), 6u) << run.Out;
    EXPECT_TRUE(Has(run.Out, "Status 0"));
}

TEST(cLinuxMain, NoArgumentsGiveAnEmptyCommandLine) {
    ToolResult run = RunProbe({});
    EXPECT_TRUE(Has(run.Out, "PreInit window=0 args=\n")) << run.Out;
}

TEST(cLinuxMain, ARefusedCloseKeepsTheWindowAndTheNextRequestAsksAgain) {
    ToolResult run = RunProbe({"PROBE_CLOSE=0,1"});
    ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
    std::vector<std::string> lines = Lines(run.Out, {"Close", "Free"});
    ASSERT_EQ(lines.size(), 3u) << run.Out;
    EXPECT_EQ(lines[0], "Close 0 frame=3");
    EXPECT_EQ(lines[1], "Close 1 frame=6");  // frames went on in between
    EXPECT_EQ(lines[2], "Free renderer=1");
}

// A close asked just before a handler opens a modal window: the frames that
// run inside the window's own loop leave the request pending and the window
// open, the user's answer stands, and the first frame after it closes the
// program.
TEST(cLinuxMain, ACloseWaitsForTheModalWindowOpenFromAHandler) {
    const struct {
        const char* Kind;
        int Answer;
    } cases[] = {{"entry", 1}, {"text", 1}, {"message", 1}, {"file", 0}, {"font", 1}, {"log", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        std::string kind = c.Kind;
        ToolResult run = RunProbe({"PROBE_MODE=modal", "PROBE_MODAL=" + kind});
        ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
        std::vector<std::string> lines = Lines(run.Out, {"Opened", "Returned", "Close", "Free", "Stuck"});
        for (std::string& line : lines) line = line.substr(0, line.find(" frame="));
        EXPECT_EQ(lines, (std::vector<std::string>{"Opened " + kind,
                                                   "Returned " + kind + " answer=" + std::to_string(c.Answer),
                                                   "Close 1", "Free renderer=1"}))
            << run.Out;
        int inside = 0;
        std::vector<std::string> counted = Lines(run.Out, {"FramesInside"});
        EXPECT_TRUE(counted.size() == 1 && sscanf(counted[0].c_str(), "FramesInside %d", &inside) == 1);
        EXPECT_GE(inside, 4);  // frames did run inside the window's loop
    }
}

TEST(cLinuxMain, AFailedRendererSkipsTheLoop) {
    ToolResult run = RunProbe({"MESA_EXTENSION_OVERRIDE=-GL_ARB_vertex_array_object"});
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    std::vector<std::string> lines = Lines(run.Out, {"PreInit", "Init", "Render", "Close", "Free", "PostFree"});
    ASSERT_EQ(lines.size(), 2u) << run.Out;
    EXPECT_EQ(lines[0].substr(0, 7), "PreInit");
    EXPECT_EQ(lines[1], "PostFree renderer=1");  // the failed back end stays until Free
    EXPECT_TRUE(Has(run.Out, "Dialog ")) << run.Out;
    EXPECT_TRUE(Has(run.Out, "Unsupported features:"));
}

TEST(cLinuxMain, ADisplayWithoutTheVisualEndsWithAnError) {
    ASSERT_TRUE(orvex_test::ToolsInstalled({"xvfb-run"}));
    // An 8-bit display has no visual with 8 bits of red, green, blue and alpha.
    ToolResult run = RunTool({"xvfb-run", "-a", "-s", "-screen 0 640x480x8", ORVEX_WINDOW_PROBE});
    EXPECT_EQ(run.Status, 255) << run.Out << run.Err;
    EXPECT_TRUE(Has(run.Out, "PreInit window=0")) << run.Out;
    EXPECT_TRUE(Has(run.Out, "Dialog ") && Has(run.Out, "Couldn't choose visual")) << run.Out;
    EXPECT_FALSE(Has(run.Out, "Init renderer"));
    EXPECT_FALSE(Has(run.Out, "PostFree"));
}

TEST(cLinuxMain, TheClientRectangleFollowsAResize) {
    ToolResult run = RunProbe({"PROBE_MODE=resize", "PROBE_SIZE=500x400"});
    ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
    EXPECT_TRUE(Has(run.Out, "xdotool 1")) << run.Out;
    EXPECT_TRUE(Has(run.Out, "Render 0 0 500 400")) << run.Out;
    EXPECT_TRUE(Has(run.Out, "Followed\n")) << run.Out;
}

TEST(cLinuxMain, FullScreenFollowsTheSettingAndUnfullScreenClearsIt) {
    ToolResult run = RunProbe({"PROBE_MODE=fullscreen"});
    ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
    EXPECT_TRUE(Has(run.Out, "FullScreen flag=1\nUnfull flag=0 setting=0\n")) << run.Out;
    EXPECT_TRUE(Has(run.Out, "Later flag=0")) << run.Out;
}

TEST(cLinuxMain, AnInactiveWindowPausesAndThrottles) {
    ASSERT_TRUE(orvex_test::ToolsInstalled({"xvfb-run"}));
    // A display of its own without a window manager, the pointer outside the
    // window: X gives the window no focus, so it never becomes active.
    ToolResult run = RunTool({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "env", "PROBE_MODE=throttle",
                              ORVEX_WINDOW_PROBE});
    ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
    std::vector<std::string> lines = Lines(run.Out, {"Throttled"});
    ASSERT_EQ(lines.size(), 1u) << run.Out;
    int frames = 0, pause = 0;
    ASSERT_EQ(sscanf(lines[0].c_str(), "Throttled frames=%d pause=%d", &frames, &pause), 2);
    EXPECT_EQ(pause, 1);
    EXPECT_LE(frames, 11);  // 100 ms a frame; a busy machine only makes fewer
}

TEST(cLinuxMain, LosingAndRegainingTheFocusSetsAndClearsThePause) {
    ASSERT_TRUE(orvex_test::ToolsInstalled({"openbox", "xvfb-run"}));
    // A display of its own, so the window manager the probe starts there
    // leaves the other tests' windows alone.
    ToolResult run = RunTool({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "env", "PROBE_MODE=activate",
                              "PROBE_WINDOW_MANAGER=openbox", ORVEX_WINDOW_PROBE});
    ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
    EXPECT_EQ(Lines(run.Out, {"Active", "Inactive", "Back", "Stuck"}),
              (std::vector<std::string>{"Active pause=0", "Inactive pause=1", "Back pause=0"}))
        << run.Out;
}

TEST(cLinuxMain, ACrashCallsTheCallbackAndLeavesWithoutExitHandlers) {
    ToolResult run = RunProbe({"PROBE_MODE=crash"});
    EXPECT_EQ(run.Status, 255) << run.Out << run.Err;
    EXPECT_TRUE(Has(run.Out, "Init renderer=1")) << run.Out;
    EXPECT_TRUE(Has(run.Out, "Crash\n")) << run.Out;
    EXPECT_FALSE(Has(run.Out, "atexit")) << run.Out;
}

/* ==== window services without a running loop ==== */

TEST(cLinuxMain, WindowTitleReachesGtkOnlyWhenItChanges) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    cMain_SetWindowTitle("Before");  // no window: nothing, and nothing remembered
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    cLinuxMain_SetWindow(window);
    int changes = 0;
    g_signal_connect_swapped(window, "notify::title", G_CALLBACK(+[](int* count) { (*count)++; }), &changes);
    cMain_SetWindowTitle("Before");
    cMain_SetWindowTitle("Before");
    EXPECT_EQ(changes, 1);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(window)), "Before");
    cMain_SetWindowTitle("After");
    EXPECT_EQ(changes, 2);
    cLinuxMain_SetWindow(nullptr);
    gtk_widget_destroy(window);
}

TEST(cLinuxMain, ClientSizeAndPointsWithoutAWindow) {
    EXPECT_EQ(cMain_GetClientWidth(), 0);
    EXPECT_EQ(cMain_GetClientHeight(), 0);
    cVec2 point;
    cLinuxMain_LocalToLocal(5, 7, &point);
    EXPECT_EQ(point, cVec2(5, -7));
}

TEST(cLinuxMain, ProcessRenderCycleChecksBeforeEveryPass) {
    ProcessRenderCycle(nullptr, nullptr);  // returns at once
    static int checks = 0;
    ProcessRenderCycle([](cWidget*) { return ++checks >= 1; }, nullptr);
    EXPECT_EQ(checks, 1);  // already true: no frame
    checks = 0;
    ProcessRenderCycle([](cWidget*) { return ++checks >= 3; }, nullptr);
    EXPECT_EQ(checks, 3);  // two frames (without a renderer they return early)
}

TEST(cLinuxMain, CreateIconWritesTheTableText) {
    ASSERT_TRUE(orvex_test::ToolsInstalled({"convert"}));
    std::string folder = orvex_test::TestDataFolder();
    // Blue, with red at the top left and green at the bottom right.
    ToolResult made = RunTool({"convert", "-size", "64x64", "xc:#0000ff", "-fill", "#ff0000", "-draw", "point 0,0",
                               "-fill", "#00ff00", "-draw", "point 63,63", "PNG32:" + folder + "/Icon.png"});
    ASSERT_EQ(made.Status, 0) << made.Err;
    cLinuxMain_CreateIcon("Icon.png", "Icon.txt");
    std::string text = orvex_test::ReadText(folder + "/Icon.txt");
    // Each word reads alpha, blue, green, red; eight words to a line, rows top down.
    EXPECT_EQ(text.substr(0, 97),
              "0xff0000ff, 0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000,\r\n");
    EXPECT_EQ(text.substr(text.size() - 22), "0xffff0000, 0xff00ff00");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 511);
}
