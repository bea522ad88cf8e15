// The program itself, started as the run command starts it (a build-output
// folder beside a data folder, here a copy of the shipped one in the test's
// own folder): it loads the settings, draws its first frames with the grid,
// the frame rate and the explorer form, and answers its hot keys. It runs on
// the test program's own X server, where no other test's windows or keys
// reach it, and every wait is for what the program shows, with a ceiling
// that a loaded machine and a sanitizer build stay well within.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/ExternalTool.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

extern char** environ;

using namespace orvex_test;

namespace {

const double Patience = 90;  // seconds

// Polls until done() holds or seconds pass; the last answer.
template <class Check>
bool WaitFor(double seconds, Check done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

/*
================================================================================
ProgramRun

A copy of the program in <test folder>/build/Release beside a copy of the
shipped Data.Penmark; ended by the destructor.
================================================================================
*/
class ProgramRun {
public:
    std::string Root = TestDataFolder();
    std::string Display = orvex_test::PrivateServer();
    pid_t Pid = -1;

    ProgramRun() {
        MakeFolders(Root + "/build/Release");
        RunTool({"cp", ORVEX_PENMARK, Root + "/build/Release/Penmark"});
        RunTool({"cp", "-r", std::string(ORVEX_REPO_DIR) + "/Data.Penmark", Root + "/"});
        // The shipped switches without the listed tests: the pen and 3D-mouse
        // tests (and the daemon the latter looks for) are theirs to check.
        WriteText(Root + "/Data.Penmark/Xmls/Settings.Xml",
                  "<cSettings>\n <ShowGrid>true</ShowGrid>\n <ShowFps>true</ShowFps>\n"
                  " <ShowClassExplorerOnStartup>true</ShowClassExplorerOnStartup>\n</cSettings>\n");
        if (Display.empty()) return;
        std::string program = Root + "/build/Release/Penmark";
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        std::vector<std::string> variables = {"DISPLAY=" + Display};
        for (char** v = environ; *v; v++)
            if (strncmp(*v, "DISPLAY=", 8) != 0) variables.push_back(*v);
        std::vector<char*> envp;
        for (std::string& v : variables) envp.push_back(&v[0]);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&Pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ProgramRun() {
        if (Pid > 0) {
            kill(Pid, SIGTERM);
            waitpid(Pid, nullptr, 0);
        }
    }

    std::string Log() const { return ReadText(Root + "/Log.txt"); }

    // A tool run against the program's server.
    ToolResult OnDisplay(std::vector<std::string> argv) const {
        argv.insert(argv.begin(), {"env", "DISPLAY=" + Display});
        return RunTool(argv);
    }

    // The program's visible top-level windows.
    std::vector<std::string> Windows() const {
        ToolResult found = OnDisplay({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(Pid)});
        std::vector<std::string> ids;
        std::istringstream lines(found.Out);
        for (std::string id; std::getline(lines, id);)
            if (!id.empty()) ids.push_back(id);
        return ids;
    }

    // One pixel of the screen as "#RRGGBB" (the program's window sits at the
    // top left: there is no window manager).
    std::string Pixel(int x, int y) const {
        ToolResult shot = OnDisplay({"import", "-window", "root", "-crop",
                                     "1x1+" + std::to_string(x) + "+" + std::to_string(y), "-depth", "8", "txt:-"});
        size_t at = shot.Out.find('#', shot.Out.find('\n'));
        return at == std::string::npos ? "" : shot.Out.substr(at, 7);
    }

    // A key to the program's window, which is given the focus first: without
    // a window manager the focus would follow the pointer, which the splash
    // may have held.
    void Key(const std::string& window, const char* key) const {
        OnDisplay({"xdotool", "windowfocus", "--sync", window});
        OnDisplay({"xdotool", "key", key});
    }
    // The whole screen into a file beside the test program, for a failure's reader.
    std::string Shot(const char* name) const {
        std::string path = std::string(ORVEX_TEST_BINARY_DIR) + "/" + name;
        OnDisplay({"import", "-window", "root", path});
        return path;
    }
    // What a wait that ran out saw: the screen, saved for the step it was
    // in, and the program's windows.
    std::string Seen(const char* step) const {
        std::string windows;
        for (const std::string& id : Windows()) windows += " " + id;
        return std::string(step) + ": the screen then: " + Shot((std::string("MainCallbacks_") + step + ".png").c_str()) +
               "; the program's windows:" + windows;
    }
};

// Inside the explorer form's default place (docked right in the 800 x 600
// window), in its client area right of the member rows and below its tool
// bar, above the horizon, where no grid line runs.
const int FormX = 760, FormY = 150;
const char* const FormColour = "#D4D0C8";  // the standard theme's face colour
const char* const ClearColour = "#A1A1A1";  // 0.63 of 255

}  // namespace

TEST(MainCallbacks, RunCommandShowsTheFirstFramesAndAnswersTheHotKeys) {
    ProgramRun run;
    ASSERT_FALSE(run.Display.empty()) << "Xvfb did not start";
    ASSERT_GT(run.Pid, 0);
    ASSERT_TRUE(WaitFor(Patience, [&] { return run.Pixel(FormX, FormY) == FormColour; }))
        << run.Pixel(FormX, FormY) << "; " << run.Seen("first-form");
    // The splash has closed (at the first frame, however late): the
    // program's one window, and no dialog.
    std::vector<std::string> windows;
    ASSERT_TRUE(WaitFor(Patience, [&] {
        windows = run.Windows();
        return windows.size() == 1;
    })) << run.Seen("splash-closed");
    ASSERT_FALSE(windows.empty()) << "the program's one window once the splash has closed";
    const std::string window = windows[0];
    run.Shot("MainCallbacks_first.png");
    // The frame-rate read-out comes with the settings widget's first frame
    // and fades in over frames, which the sanitizer build draws slowly.
    EXPECT_TRUE(WaitFor(Patience, [&] { return run.Pixel(40, 30) != ClearColour; })) << run.Seen("frame-rate");

    ASSERT_TRUE(WaitFor(Patience, [&] {
        return run.Log().find("Loading Xml file \"Xmls/Settings.Xml\"") != std::string::npos;
    })) << run.Log();
    EXPECT_EQ(run.Log().find("Can't load file \"Xmls/Settings.Xml\""), std::string::npos) << run.Log();

    // F1 closes the explorer form and opens it again.
    run.Key(window, "F1");
    EXPECT_TRUE(WaitFor(Patience, [&] { return run.Pixel(FormX, FormY) == ClearColour; }))
        << run.Pixel(FormX, FormY) << "; " << run.Seen("F1-closes");
    run.Shot("MainCallbacks_closed.png");
    run.Key(window, "F1");
    EXPECT_TRUE(WaitFor(Patience, [&] { return run.Pixel(FormX, FormY) == FormColour; }))
        << run.Pixel(FormX, FormY) << "; " << run.Seen("F1-opens");

    // "~" opens the log dialog as a second window.
    run.Key(window, "grave");
    EXPECT_TRUE(WaitFor(Patience, [&] { return run.Windows().size() == 2; })) << run.Seen("log-dialog");
}
