/*
 * Tests cTimer's static frame clock, its wall-clock readings, its date texts and its per-instance
 * profiling batches, all against a FakeClock whose Advance moves the time cTimer reads. Acquire
 * takes one frame, and the first frame after Reset has no length. The global flags
 * cPause_UserPause and cPause_SystemPause decide whether game time, system time or both advance;
 * SetTimeScale scales frame lengths, and the frame rate is measured over windows of 100 unpaused
 * frames. Because the frame clock outlives each test, the fixture clears pauses, scale and clock
 * before and after every test. A cTimer instance averages its Begin to End intervals over Samples
 * calls.
 */
#include "foundation/cTimer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "foundation/cPause.h"
#include "platform/cInput.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FreshProcess.h"

using namespace orvex;
using orvex_test::FakeClock;

/*
================================================================================
Frame clock
================================================================================
*/

class cTimerFrameClock : public testing::Test {
protected:
    // Restarting in both SetUp and TearDown means a failing test cannot leak a pause or a scale
    // into the next one.
    void SetUp() override { Restart(); }
    void TearDown() override { Restart(); }
    static void Restart() {
        cPause_SystemPause = false;
        cPause_UserPause = false;
        cTimer::SetTimeScale(1.0f);
        cTimer::Reset();
    }
    // n frames of the given length each (the first Acquire of a run adds none).
    void RunFrames(int n, double seconds) {
        for (int i = 0; i < n; i++) {
            // Advance comes before Acquire, so each Acquire sees exactly seconds more than the
            // previous one.
            clock.Advance(seconds);
            cTimer::Acquire();
        }
    }
    FakeClock clock;
};

TEST_F(cTimerFrameClock, FirstFrameHasNoDurationAndLaterOnesAreScaled) {
    cTimer::Acquire();
    EXPECT_EQ(cTimer::GetFrameTimeSec(), 0.0f);
    EXPECT_EQ(cTimer::GetSystemFrameTimeSec(), 0.0f);

    cTimer::SetTimeScale(0.5f);
    RunFrames(1, 0.020);
    EXPECT_NEAR(cTimer::GetFrameTimeSec(), 0.010, 1e-6);
    EXPECT_NEAR(cTimer::GetFrameTimeMs(), 10.0, 1e-3);
    EXPECT_NEAR(cTimer::GetSystemFrameTimeSec(), 0.010, 1e-6);
    RunFrames(2, 0.020);
    // Three scaled frames of 10 ms give 30 ms, because the first Acquire added nothing.
    EXPECT_NEAR(cTimer::GetTimeSec(), 0.030, 1e-6);
    EXPECT_NEAR(cTimer::GetTimeMs(), 30.0, 1e-3);
    EXPECT_NEAR(cTimer::GetSystemTimeSec(), 0.030, 1e-6);
}

TEST_F(cTimerFrameClock, PausesStopFrameTimeAndTheSystemPauseStopsBoth) {
    // Each case gives the two pause flags and the expected game and system frame lengths; the
    // totals must be twice those, since both timed frames run under the pause.
    struct Case {
        bool user, system;
        double frame, systemFrame;
    };
    const Case cases[] = {
        {false, false, 0.020, 0.020},
        {true, false, 0.0, 0.020},
        {false, true, 0.0, 0.0},
        {true, true, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        Restart();
        // The first frame after Restart is taken before the pauses are set, so only the two
        // RunFrames frames are affected by them.
        cTimer::Acquire();
        cPause_UserPause = c.user;
        cPause_SystemPause = c.system;
        RunFrames(2, 0.020);
        EXPECT_NEAR(cTimer::GetFrameTimeSec(), c.frame, 1e-6) << c.user << c.system;
        EXPECT_NEAR(cTimer::GetSystemFrameTimeSec(), c.systemFrame, 1e-6) << c.user << c.system;
        EXPECT_NEAR(cTimer::GetTimeSec(), 2 * c.frame, 1e-6);
        EXPECT_NEAR(cTimer::GetSystemTimeSec(), 2 * c.systemFrame, 1e-6);
    }
}

TEST_F(cTimerFrameClock, LeavingTheSystemPauseLeavesThePausedTimeOut) {
    cTimer::Acquire();
    // Going through SetSystemPause means leaving the pause drops the 5 s spent paused: the next
    // frame is 20 ms and neither total holds the 5 s.
    cPause::SetSystemPause(true);
    clock.Advance(5.0);
    cPause::SetSystemPause(false);
    RunFrames(1, 0.020);
    EXPECT_NEAR(cTimer::GetFrameTimeSec(), 0.020, 1e-6);
    EXPECT_NEAR(cTimer::GetTimeSec(), 0.020, 1e-6);
    EXPECT_NEAR(cTimer::GetSystemTimeSec(), 0.020, 1e-6);
}

TEST_F(cTimerFrameClock, AWallClockSetBackGivesZeroNeverNegative) {
    cTimer::Acquire();
    // Setting the clock back an hour gives a zero-length frame and leaves the totals at zero; the
    // next 20 ms frame is then measured from the new reading.
    RunFrames(1, -3600.0);
    EXPECT_EQ(cTimer::GetFrameTimeSec(), 0.0f);
    EXPECT_EQ(cTimer::GetSystemFrameTimeSec(), 0.0f);
    EXPECT_EQ(cTimer::GetTimeSec(), 0.0f);
    RunFrames(1, 0.020);
    EXPECT_NEAR(cTimer::GetFrameTimeSec(), 0.020, 1e-6);
}

TEST_F(cTimerFrameClock, FrameRateIsTakenOver100FramesWithoutPausedTime) {
    cTimer::Acquire();  // begins the window
    // After 99 frames the window of 100 is still open, so no rate exists yet.
    RunFrames(99, 0.010);
    EXPECT_EQ(cTimer::GetFramesPerSecond(), 0.0f);
    // The 100th frame of 10 ms closes the window: 100 frames in 1 s gives 100.
    RunFrames(1, 0.010);
    EXPECT_NEAR(cTimer::GetFramesPerSecond(), 100.0, 0.01);

    // 50 frames of 20 ms, then 10 paused frames that are neither counted nor timed, then 50 more:
    // 100 frames in 2 s gives 50.
    RunFrames(50, 0.020);
    cPause_UserPause = true;
    RunFrames(10, 1.0);  // not counted, and their time is left out
    cPause_UserPause = false;
    RunFrames(50, 0.020);
    EXPECT_NEAR(cTimer::GetFramesPerSecond(), 50.0, 0.01);
}

TEST_F(cTimerFrameClock, AWallClockSetBackInsideTheWindowKeepsTheLastRate) {
    cTimer::Acquire();
    RunFrames(100, 0.010);
    RunFrames(50, 0.010);
    // The first 100 frames set a rate of 100; the second window of 50 + 1 + 49 frames holds the
    // set-back and is expected to leave that rate standing.
    RunFrames(1, -3600.0);
    RunFrames(49, 0.010);
    EXPECT_NEAR(cTimer::GetFramesPerSecond(), 100.0, 0.01);
}

TEST_F(cTimerFrameClock, ResetRestartsEverythingAndStopsVibrations) {
    cTimer::Acquire();
    // 101 frames close one window, so there is a rate for Reset to clear.
    RunFrames(101, 0.010);
    int stops = cInput_Debug::StopVibrationsCalls;
    cTimer::Reset();
    // Reset stops vibrations exactly once, which cInput_Debug counts.
    EXPECT_EQ(cInput_Debug::StopVibrationsCalls, stops + 1);
    EXPECT_EQ(cTimer::GetTimeSec(), 0.0f);
    EXPECT_EQ(cTimer::GetTimeMs(), 0.0f);
    EXPECT_EQ(cTimer::GetSystemTimeSec(), 0.0f);
    EXPECT_EQ(cTimer::GetFrameTimeSec(), 0.0f);
    EXPECT_EQ(cTimer::GetFramesPerSecond(), 0.0f);
    // -1 is the value after Reset; the next Acquire begins a new window.
    EXPECT_EQ(cTimer_FpsCycleFrame, -1);
    clock.Advance(10.0);
    cTimer::Acquire();  // a first frame again
    EXPECT_EQ(cTimer::GetFrameTimeSec(), 0.0f);
}

/*
================================================================================
Clock readings, date and time
================================================================================
*/

TEST(cTimerClock, TicksCountMillisecondsFromTheFirstCall) {
    // The tick origin is the first AcquireClockTicks call in the process, so this runs in a fresh
    // child; that first call reads 0 and the one made 61.5 s later reads 61500.
    ORVEX_IN_FRESH_PROCESS({
        FakeClock clock;
        clock.Advance(0.0009);
        ORVEX_CHILD_CHECK(cTimer::AcquireClockTicks() == 0);
        clock.Advance(61.5);
        ORVEX_CHILD_CHECK(cTimer::AcquireClockTicks() == 61500);
    });
}

TEST(cTimerClock, SecondsIncludeMicroseconds) {
    // Starting the fake clock at 1000 s and adding 0.25 s checks that the fraction survives.
    FakeClock clock(1000);
    clock.Advance(0.25);
    EXPECT_DOUBLE_EQ(cTimer::AcquireClockSeconds(), 1000.25);
}

TEST(cTimerDate, TextsNameTheDayAndMonthInFull) {
    struct Case {
        time_t utc;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {1646643907, "Monday, 07 March 2022", "09:05:07"},
        {1648944000, "Sunday, 03 April 2022", "00:00:00"},
        {1672531199, "Saturday, 31 December 2022", "23:59:59"},
        {1706745600, "Thursday, 01 February 2024", "00:00:00"},
    };
    for (const Case& c : cases) {
        tm broken;
        // gmtime_r keeps these cases independent of the local time zone.
        gmtime_r(&c.utc, &broken);
        cStr date, time;
        cTimer::FormatDateTime(broken, &date, &time);
        EXPECT_STREQ(date.Ptr(), c.date);
        EXPECT_STREQ(time.Ptr(), c.time);
    }
}

TEST(cTimerDate, AcquireRefreshesTheLocalTexts) {
    const char* zone = getenv("TZ");
    // TZ is saved so that it can be restored afterwards, or unset again if it was unset.
    std::string savedZone = zone ? zone : "";
    // With UTC0 the local texts match the expected UTC texts for the FakeClock's default reading.
    setenv("TZ", "UTC0", 1);
    tzset();
    {
        // The scope ends the FakeClock after one Acquire; the texts stay until the next Acquire.
        FakeClock clock;
        cTimer::Acquire();
    }
    EXPECT_STREQ(cTimer::GetLocalDate().Ptr(), "Monday, 07 March 2022");
    EXPECT_STREQ(cTimer::GetLocalTime().Ptr(), "09:05:07");
    if (zone) {
        setenv("TZ", savedZone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    // This test moved the shared frame clock without the fixture, so it resets the clock itself.
    cTimer::Reset();
}

/*
================================================================================
Profiling timer
================================================================================
*/

TEST(cTimerProfile, AveragesCompleteBatches) {
    FakeClock clock;
    // With Samples at 3, End returns true only on the third call, when (1 + 2 + 6) / 3 gives an
    // average of 3 ms.
    cTimer timer(3);
    EXPECT_EQ(timer.Samples, 3);
    const double intervals[3] = {0.001, 0.002, 0.006};
    for (int i = 0; i < 3; i++) {
        timer.Begin();
        clock.Advance(intervals[i]);
        EXPECT_EQ(timer.End(), i == 2);
    }
    EXPECT_NEAR(timer.AvgSec, 0.003, 1e-9);
    EXPECT_NEAR(timer.AvgMs, 3.0, 1e-6);
    // Each completed batch empties its samples.
    EXPECT_EQ(timer.Times.Count(), 0);
    EXPECT_GT(timer.Times.Capacity(), 0);  // the block stays for the next batch
}

TEST(cTimerProfile, ZeroSamplesAverageEachIntervalAndStrayCallsAreHarmless) {
    FakeClock clock;
    // A sample count of 0 becomes 1, so every End that follows a Begin completes a batch.
    cTimer timer(0);
    EXPECT_EQ(timer.Samples, 1);
    EXPECT_FALSE(timer.End());  // no Begin

    timer.Begin();
    clock.Advance(0.002);
    timer.Begin();  // keeps the first start
    clock.Advance(0.003);
    // The interval is measured from the first Begin: 2 + 3 = 5 ms.
    EXPECT_TRUE(timer.End());
    EXPECT_NEAR(timer.AvgMs, 5.0, 1e-6);
    // End clears Running, so a second End without a Begin returns false.
    EXPECT_FALSE(timer.Running);
    EXPECT_FALSE(timer.End());
}
