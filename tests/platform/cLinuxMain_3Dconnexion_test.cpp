/*
 * Tests the Space Navigator reader. Without the daemon, Init prints install help and leaves the
 * reader disabled. With PollEvent pointed at a test queue of spnav events, HandleEvents sums each
 * frame's motion into Translation and Rotation and starts the next frame from zero. It keeps the
 * state of buttons 0 and 1 until they are released. cMain_GetTdxState reads these values through
 * pointers that may be null.
 */
#include "platform/cLinuxMain_3Dconnexion.h"

#include <gtest/gtest.h>
#include <spnav.h>
#include <unistd.h>

#include <string>

#include "tests/support/SpnavEvents.h"

using namespace orvex;
using orvex_test::SpnavButton;
using orvex_test::SpnavMotion;

namespace {

struct State {
    // Fields start at -1 so that a read that leaves one unset shows up.
    cVec3 T = cVec3(-1, -1, -1), R = cVec3(-1, -1, -1);
    cVec<int, 2> B;
};

State Read() {
    State s;
    // Both button slots start at -1 for the same reason.
    s.B[0] = s.B[1] = -1;
    cMain_GetTdxState(&s.T, &s.R, &s.B);
    return s;
}

}  // namespace

// No headless daemon sees a device, and the daemon's socket is one for the
// whole machine: without it, the connection fails as on a desk without one.
TEST(cLinuxMain_3Dconnexion, WithoutTheDaemonSaysHowToInstallItAndStaysAtZero) {
    // If the socket path exists, a daemon could answer, so the test is skipped.
    if (access("/var/run/spnav.sock", F_OK) == 0) GTEST_SKIP() << "a daemon runs on this machine";
    cLinuxMain_3Dconnexion mouse;
    testing::internal::CaptureStdout();
    mouse.Init();
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "Space Navigator daemon for 3Dconnexion devices: NOT found\r\n"
                   "Install Space Navigator daemon with Terminal command:\r\n"
                   "sudo apt install spacenavd\r\n" +
                       std::string(65, '-') + "\r\n");
    EXPECT_FALSE(mouse.Enabled);
    orvex_test::PendingSpnavEvents() = {SpnavMotion(1, 2, 3, 4, 5, 6)};
    mouse.PollEvent = orvex_test::PollPendingSpnavEvents;
    // The reader is not enabled, so the queued event stays unread and the translation stays zero.
    mouse.HandleEvents();  // closed: nothing is read
    EXPECT_EQ(orvex_test::PendingSpnavEvents().size(), 1u);
    EXPECT_EQ(mouse.Translation, cVec3(0, 0, 0));
    mouse.Free();
}

TEST(cLinuxMain_3Dconnexion, SumsTheFramesMotionAndKeepsButtonsZeroAndOne) {
    g_3Dconnexion.Enabled = true;
    g_3Dconnexion.PollEvent = orvex_test::PollPendingSpnavEvents;

    orvex_test::PendingSpnavEvents() = {SpnavMotion(10, 1, -2, 3, 0, 7), SpnavButton(1, 1), SpnavMotion(5, 0, 2, -3, 4, 0), SpnavButton(2, 1)};
    g_3Dconnexion.HandleEvents();
    State s = Read();
    // The translation sums (10,1,-2) and (5,0,2) to 15,1,0; the rotation sums (3,0,7) and (-3,4,0)
    // to 0,4,7. The press of button 2 changes neither slot.
    EXPECT_EQ(s.T, cVec3(15, 1, 0));
    EXPECT_EQ(s.R, cVec3(0, 4, 7));
    EXPECT_EQ(s.B[0], 0);
    EXPECT_EQ(s.B[1], 1);

    g_3Dconnexion.HandleEvents();  // a frame without events
    s = Read();
    EXPECT_EQ(s.T, cVec3(0, 0, 0));
    EXPECT_EQ(s.R, cVec3(0, 0, 0));
    EXPECT_EQ(s.B[1], 1);  // held until released

    orvex_test::PendingSpnavEvents() = {SpnavMotion(0, 0, 0, 9, 8, 7), SpnavButton(1, 0), SpnavButton(0, 1)};
    g_3Dconnexion.HandleEvents();
    cVec3 rotation(-1, -1, -1);
    // Null pointers are skipped, so only the rotation is written.
    cMain_GetTdxState(nullptr, &rotation, nullptr);  // only the rotation is asked for
    EXPECT_EQ(rotation, cVec3(9, 8, 7));
    s = Read();
    EXPECT_EQ(s.B[0], 1);
    EXPECT_EQ(s.B[1], 0);
    EXPECT_FALSE(cMain_TdxTimeProportional());

    // Restores the global reader to disabled and zeroed so later tests start clean.
    g_3Dconnexion.Enabled = false;
    g_3Dconnexion.PollEvent = nullptr;
    g_3Dconnexion.Buttons[0] = g_3Dconnexion.Buttons[1] = 0;
    g_3Dconnexion.Translation = g_3Dconnexion.Rotation = cVec3(0, 0, 0);
}
