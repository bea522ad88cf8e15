// The 3D-mouse test: device reports enter through the platform layer's event
// seam (or from a real spacenavd), frame times from a fake clock; the camera
// is compared with a second free viewer moved by the expected calls, and the
// readout is read back from the recording back end.
#include "app/Test3Dconnexion.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "classengine/cOneClassMemberInfo.h"
#include "foundation/cTimer.h"
#include "platform/cLinuxMain_3Dconnexion.h"
#include "render/cFreeViewer.h"
#include "render/cRender.h"
#include "tests/app/TestFrame.h"
#include "tests/render/FreeViewerReference.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FakeClock.h"
#include "tests/support/OwnProcess.h"
#include "tests/support/TestDataFolder.h"
#include "widgets/cWidgets.h"

// After the engine's headers: X's headers (under libspnav's) define plain words as macros.
#include <spnav.h>
#include "tests/support/SpnavEvents.h"

extern char** environ;

using namespace orvex;
using namespace orvex_test;

namespace {

spnav_event Motion(const cVec3& t, const cVec3& r) {
    return SpnavMotion(int(t.x), int(t.y), int(t.z), int(r.x), int(r.y), int(r.z));
}

void ExpectSamePose(const cFreeViewer& actual, const cFreeViewer& expected) {
    EXPECT_NEAR(actual.Center.x, expected.Center.x, 1e-4);
    EXPECT_NEAR(actual.Center.y, expected.Center.y, 1e-4);
    EXPECT_NEAR(actual.Center.z, expected.Center.z, 1e-4);
    EXPECT_NEAR(actual.Distance, expected.Distance, 1e-4);
    for (int i = 0; i < 4; i++) EXPECT_NEAR((&actual.Orient.x)[i], (&expected.Orient.x)[i], 1e-5) << "Orient " << i;
}

/*
================================================================================
Tdx: the test over the main viewer (800 x 600), the seam feeding the device.
================================================================================
*/
class Tdx : public testing::Test {
protected:
    RecordingRenderer render;
    FakeClock clock;
    cFreeViewer viewer{DefaultFreeArgs()};
    Test3Dconnexion test;

    void SetUp() override {
        WriteTestFrameFonts();
        viewer.Viewport = cRect(0, 0, 800, 600);
        cRender::SetViewer(&viewer);
        cTimer::Reset();
        cTimer::Acquire();
        g_3Dconnexion.Enabled = true;
        g_3Dconnexion.PollEvent = PollPendingSpnavEvents;
    }
    void TearDown() override {
        PendingSpnavEvents().clear();
        g_3Dconnexion.HandleEvents();
        g_3Dconnexion.Buttons[0] = g_3Dconnexion.Buttons[1] = 0;  // they keep their state until the next event
        g_3Dconnexion.Enabled = false;
        g_3Dconnexion.PollEvent = nullptr;
        cRender::SetViewer(nullptr);
    }
    // One frame of the given length with the device's reports of it.
    TestFrame Frame(double seconds, std::deque<spnav_event> events = {}) {
        clock.Advance(seconds);
        cTimer::Acquire();
        PendingSpnavEvents() = events;
        g_3Dconnexion.HandleEvents();
        render->Clear();
        test.OnRender();
        return ReadFrame(*render);
    }
};

}  // namespace

/* ==== reflection ==== */

TEST(Test3Dconnexion, SavesBothRangedSpeedsAndItsButtonsRestoreDefaultsAndHome) {
    Test3Dconnexion test;
    for (float* speed : {test.TranslationSpeed, test.RotationSpeed}) {
        EXPECT_EQ(speed[0], 1.0f);
        EXPECT_EQ(speed[1], 0.1f);
        EXPECT_EQ(speed[2], 2.0f);
    }
    test.TranslationSpeed[0] = 1.5f;
    test.RotationSpeed[2] = 9;
    cStr text;
    ASSERT_TRUE(test.WriteToString(&text));
    std::string saved = text.Ptr();
    EXPECT_NE(saved.find("TranslationSpeed"), std::string::npos) << saved;
    EXPECT_NE(saved.find("RotationSpeed"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Defaults"), std::string::npos) << "buttons save nothing";
    Test3Dconnexion loaded;
    ASSERT_TRUE(loaded.ReadFromString(text));
    EXPECT_EQ(loaded.TranslationSpeed[0], 1.5f);
    EXPECT_EQ(loaded.RotationSpeed[2], 9.0f);

    // The explorer presses a button through its descriptor with the host.
    loaded.TranslationSpeed[1] = 0.5f;
    cOneClassMemberInfo defaults = loaded.GetElementInfo("&Test3Dconnexion::Defaults", &loaded);
    ASSERT_NE(defaults.GetClass(), nullptr);
    EXPECT_TRUE(defaults.GetClass()->CheckIfFunction());
    defaults.GetClass()->Call(&loaded);
    for (float* speed : {loaded.TranslationSpeed, loaded.RotationSpeed}) {
        EXPECT_EQ(speed[0], 1.0f);
        EXPECT_EQ(speed[1], 0.1f) << "edited bounds too";
        EXPECT_EQ(speed[2], 2.0f);
    }

    RecordingRenderer render;
    cFreeViewer viewer(DefaultFreeArgs()), home(DefaultFreeArgs());
    cRender::SetViewer(&viewer);
    viewer.Track(cVec2(50, 20));
    viewer.Tumble(cVec2(30, 10));
    cOneClassMemberInfo button = loaded.GetElementInfo("&Test3Dconnexion::Home", &loaded);
    ASSERT_NE(button.GetClass(), nullptr);
    button.GetClass()->Call(&loaded);
    ExpectSamePose(viewer, home);
    cRender::SetViewer(nullptr);
    loaded.Home();  // no viewer: nothing to do
}

TEST(Test3Dconnexion, TheSingletonFreedWithItsLayerIsMadeAnew) {
    Test3Dconnexion* first = Test3Dconnexion::GetInstance();
    delete new Test3Dconnexion;  // a registration temporary
    EXPECT_EQ(Test3Dconnexion::GetInstance(), first);
    ASSERT_GE(cWidgets::AddWidget(first, 0), 0);
    first->TranslationSpeed[0] = 2;
    cWidgets::FreeLayer(0);
    Test3Dconnexion* second = Test3Dconnexion::GetInstance();
    EXPECT_EQ(second->TranslationSpeed[0], 1.0f);
    delete second;
}

/* ==== camera motion ==== */

// Each case starts at the home view; the reference viewer gets the calls the
// formulas give for the case, worked out by hand.
TEST_F(Tdx, DeviceMotionTracksDolliesRollsAndTumblesByFrameTimeAndSpeed) {
    struct Case {
        const char* Name;
        double FrameSec;
        float Speed;  // both speeds' value
        cVec3 T, R;
        cVec2 Track, Dolly, Roll, Tumble;
    };
    const Case cases[] = {
        {"translation", 0.1, 1, {10, 0, 7}, {0, 0, 0}, {10, 0}, {-1, 0}, {0, 0}, {0, 0}},
        {"a 250 ms frame moves as 100 ms", 0.25, 1, {10, 0, 7}, {0, 0, 0}, {10, 0}, {-1, 0}, {0, 0}, {0, 0}},
        {"half a frame", 0.05, 1, {0, 20, 0}, {0, 0, 0}, {0, 10}, {0, 0}, {0, 0}, {0, 0}},
        {"about x tumbles in y", 0.1, 1, {0, 0, 0}, {10, 0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, -1}},
        {"about y tumbles in x", 0.1, 1, {0, 0, 0}, {0, 10, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}},
        {"about z only rolls", 0.1, 1, {0, 0, 0}, {0, 0, 10}, {0, 0}, {0, 0}, {1, 0}, {0, 0}},
        {"speeds 2.0 double", 0.1, 2, {10, 0, 7}, {10, 0, 0}, {20, 0}, {-2, 0}, {0, 0}, {0, -2}},
        {"speeds 0.1 a tenth", 0.1, 0.1f, {10, 0, 7}, {10, 0, 0}, {1, 0}, {-0.1f, 0}, {0, 0}, {0, -0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test.TranslationSpeed[0] = test.RotationSpeed[0] = c.Speed;
        viewer.Home();
        Frame(c.FrameSec, {Motion(c.T, c.R)});
        cFreeViewer expected(DefaultFreeArgs());
        expected.Track(c.Track);
        expected.Dolly(c.Dolly);
        expected.Roll(c.Roll);
        expected.Tumble(c.Tumble);
        ExpectSamePose(viewer, expected);
    }
}

TEST_F(Tdx, AFrameWithoutReportsOrTimeLeavesTheCameraStill) {
    cFreeViewer home(DefaultFreeArgs());
    Frame(0.1);
    ExpectSamePose(viewer, home);
    Frame(0, {Motion({10, 10, 10}, {10, 10, 10})});
    ExpectSamePose(viewer, home);
}

TEST(Test3Dconnexion, FrameTimesAreClampedSoAClockSteppedBackDoesNotFlyBackwards) {
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float In, Out;
    } cases[] = {{-40, 0}, {NaN, 0}, {0, 0}, {16.5f, 16.5f}, {100, 100}, {250, 100}, {1e30f, 100}};
    for (const auto& c : cases) EXPECT_EQ(Test3Dconnexion::MotionFrameMs(c.In), c.Out) << c.In;
}

/* ==== readout ==== */

// Lines 20 apart from (Right - 340, Top + 90), cell tops on y, so the pen
// lines are 16 higher; the hint's pieces follow by their widths (8 each).
TEST_F(Tdx, TheReadoutShowsTheFramesMotionAndTheButtons) {
    TestFrame f = Frame(0.1, {Motion({10, 0, 7}, {0, -3, 1}), SpnavButton(0, 1)});
    const float x = 800 - 340;
    EXPECT_EQ(f.Strings(), (std::vector<std::string>{"3Dconnexion", "Translation = 10.00 0.00 7.00",
                                                     "Rotation = 0.00 -3.00 1.00", "Buttons = 1 0", "Press", "[HOME]",
                                                     "key to reset view"}));
    const struct {
        const char* Text;
        float X, Y;
        cColor Color;
    } lines[] = {
        {"3Dconnexion", x, 106, cColor::Yellow},
        {"Translation = 10.00 0.00 7.00", x, 86, cColor::White},
        {"Rotation = 0.00 -3.00 1.00", x, 66, cColor::White},
        {"Buttons = 1 0", x, 46, cColor::White},
        {"Press", x, 26, cColor::White},
        {"[HOME]", x + 48, 26, cColor::Green},
        {"key to reset view", x + 48 + 48 + 8, 26, cColor::White},
    };
    for (const auto& l : lines) {
        const FrameText* t = f.Find(l.Text);
        ASSERT_NE(t, nullptr) << l.Text;
        EXPECT_EQ(t->X, l.X) << l.Text;
        EXPECT_EQ(t->Y, l.Y) << l.Text;
        EXPECT_EQ(t->Height, 16) << l.Text;
        EXPECT_EQ(t->Color, Packed(l.Color)) << l.Text;
    }

    // Motion is the frame's; the buttons keep their last state.
    f = Frame(0.1, {SpnavButton(1, 1), SpnavButton(0, 0)});
    EXPECT_NE(f.Find("Translation = 0.00 0.00 0.00"), nullptr);
    EXPECT_NE(f.Find("Buttons = 0 1"), nullptr);
    f = Frame(0.1);
    EXPECT_NE(f.Find("Buttons = 0 1"), nullptr);
}

// GTK takes the user's locale at start; the readout keeps its points.
TEST_F(Tdx, TheReadoutWritesDecimalPointsUnderACommaLocale) {
    ScopedCommaLocale comma;
    ASSERT_TRUE(comma.Active()) << comma.WhyNot();
    TestFrame f = Frame(0.1, {Motion({1, -2, 3}, {4, 5, -6})});
    EXPECT_NE(f.Find("Translation = 1.00 -2.00 3.00"), nullptr);
    EXPECT_NE(f.Find("Rotation = 4.00 5.00 -6.00"), nullptr);
}

TEST_F(Tdx, WithoutAViewerNothingIsDrawnNorMoved) {
    cRender::SetViewer(nullptr);
    TestFrame f = Frame(0.1, {Motion({10, 0, 0}, {0, 0, 0})});
    EXPECT_TRUE(f.Texts.empty());
}

/* ==== the real daemon ==== */

namespace {

// spacenavd serves one socket for the whole machine, under /var/run. The test
// process takes a mount namespace of its own with an empty /run, so its
// daemon is seen by nobody else and nobody else's by it.
bool PrivateRunFolder() {
    if (unshare(CLONE_NEWNS) != 0) return false;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return mount("tmpfs", "/run", "tmpfs", 0, "size=1m,mode=0755") == 0;
}

// The daemon in the foreground, started in /var: it names its socket
// "run/spnav.sock" against its working folder. No display: it has nothing to
// send there.
pid_t StartDaemon(const std::string& logFile) {
    std::vector<char*> env;
    for (char** e = environ; *e; e++)
        if (strncmp(*e, "DISPLAY=", 8) != 0) env.push_back(*e);
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, "/var");
    const char* argv[] = {"spacenavd", "-d", "-l", logFile.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, "spacenavd", &actions, nullptr, const_cast<char**>(argv), env.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

TEST_F(Tdx, WithTheDaemonRunningButNoDeviceTheReadoutIsZeroAndTheCameraStill) {
    ORVEX_IN_OWN_PROCESS();  // the process keeps the mount namespace and its /run
    if (!PrivateRunFolder()) GTEST_SKIP() << "no mount namespace of our own: " << strerror(errno);
    pid_t daemon = StartDaemon(TestDataFolder() + "/spnavd.log");
    ASSERT_GT(daemon, 0) << "spacenavd (Debian package spacenavd) did not start";
    for (int i = 0; i < 500 && access("/var/run/spnav.sock", F_OK) != 0; i++) usleep(10000);

    g_3Dconnexion.PollEvent = nullptr;  // libspnav's own poll
    testing::internal::CaptureStdout();
    g_3Dconnexion.Init();
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Space Navigator daemon for 3Dconnexion devices: FOUND"), std::string::npos) << log;
    EXPECT_TRUE(g_3Dconnexion.Enabled);

    cFreeViewer home(DefaultFreeArgs());
    for (int frame = 0; frame < 10; frame++) {
        TestFrame f = Frame(0.05);
        EXPECT_NE(f.Find("Translation = 0.00 0.00 0.00"), nullptr) << frame;
        EXPECT_NE(f.Find("Rotation = 0.00 0.00 0.00"), nullptr) << frame;
        EXPECT_NE(f.Find("Buttons = 0 0"), nullptr) << frame;
    }
    ExpectSamePose(viewer, home);

    g_3Dconnexion.Free();
    kill(daemon, SIGTERM);
    waitpid(daemon, nullptr, 0);
}
