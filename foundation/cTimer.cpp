/*
 * Keeps the frame clock in module globals, formats the local date and time texts, and times
 * intervals for profiling objects. Every clock read passes through two replaceable function
 * pointers, so the date, the frame clock and the profiling timer all follow whatever
 * SetClockSources installed. Acquire runs once a frame and updates, in order, the date texts,
 * system time, pausable time and then the frame-rate window. Reset zeroes that state, so the next
 * Acquire measures a frame of 0.
 */
#include "foundation/cTimer.h"

#include "foundation/cPause.h"
#include "platform/cInput.h"

namespace orvex {

double cTimer_ClockTimeSecPreviousQuery = 0.0;
double cTimer_DoubleTimeSec = 0.0;
float cTimer_TimeSec = 0.0f;
float cTimer_TimeMs = 0.0f;
float cTimer_FrameTimeSec = 0.0f;
float cTimer_FrameTimeMs = 0.0f;
double cTimer_DoubleSystemTimeSec = 0.0;
float cTimer_SystemTimeSec = 0.0f;
float cTimer_SystemFrameTimeSec = 0.0f;
double cTimer_FpsCycleStartTimeSec = 0.0;
double cTimer_FpsCyclePrevTimeSec = 0.0;
int cTimer_FpsCycleFrame = -1;
float cTimer_FramesPerSecond = 0.0f;
float cTimer_TimeScale = 1.0f;
cStr cTimer_LocalDate;
cStr cTimer_LocalTime;

/*
================================================================================
Clock sources
================================================================================
*/

static void SystemWallClock(timeval* now) { gettimeofday(now, nullptr); }

static int64_t SystemSteadyClock() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds are widened to 64 bits before the multiply, so the nanosecond product cannot
    // overflow a 32-bit type.
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

static cTimer::WallClockSource s_WallClock = SystemWallClock;
static cTimer::SteadyClockSource s_SteadyClock = SystemSteadyClock;

void cTimer::SetClockSources(WallClockSource wall, SteadyClockSource steady) {
    // Each pointer falls back on its own, so a test can replace only one of the two sources.
    s_WallClock = wall ? wall : SystemWallClock;
    s_SteadyClock = steady ? steady : SystemSteadyClock;
}

void cTimer::AcquireClock(timeval* now) { s_WallClock(now); }

int64_t cTimer::AcquireSteadyNs() { return s_SteadyClock(); }

double cTimer::AcquireClockSeconds() {
    timeval now;
    AcquireClock(&now);
    return double(now.tv_sec) + double(now.tv_usec) * 1e-6;
}

unsigned int cTimer::AcquireClockTicks() {
    // The reading of the first call is fixed once in a function-local static, and every later
    // result counts from it; the first call itself returns about 0.
    static const timeval first = [] {
        timeval now;
        AcquireClock(&now);
        return now;
    }();
    timeval now;
    AcquireClock(&now);
    // 32-bit arithmetic that wraps after about 49 days, as a tick count does.
    unsigned seconds = unsigned(now.tv_sec - first.tv_sec);
    // millis is negative when the microsecond part of now is below that of first, and the unsigned
    // addition wraps it back: 2 s and -300 ms give 2000 + (2^32 - 300), which is 1700 modulo 2^32.
    int millis = int(now.tv_usec - first.tv_usec) / 1000;
    return seconds * 1000u + unsigned(millis);
}

/*
================================================================================
Frame clock
================================================================================
*/

// One frame-rate step: paused time is left out of the window, and a rate is
// taken every 100 counted frames.
static void StepFrameRate(double t) {
    // The first step after a reset only opens the window and counts no frame.
    if (cTimer_FpsCycleFrame == -1) {
        cTimer_FpsCycleStartTimeSec = t;
        cTimer_FpsCyclePrevTimeSec = t;
        cTimer_FpsCycleFrame = 0;
        return;
    }
    if (cPause::GetPause()) {
        // The window start moves forward by the paused span, so a 2 s pause pushes it 2 s later
        // and drops that span from the duration.
        cTimer_FpsCycleStartTimeSec += t - cTimer_FpsCyclePrevTimeSec;
        cTimer_FpsCyclePrevTimeSec = t;
        return;
    }
    cTimer_FpsCycleFrame++;
    cTimer_FpsCyclePrevTimeSec = t;
    if (cTimer_FpsCycleFrame < 100) return;
    // For example, 100 frames over 1.6 s give 62.5 frames per second.
    double elapsed = t - cTimer_FpsCycleStartTimeSec;
    // A wall clock set back inside the window leaves no true duration: keep
    // the last rate rather than report a negative or infinite one.
    if (elapsed > 0.0) cTimer_FramesPerSecond = float(100.0 / elapsed);
    cTimer_FpsCycleStartTimeSec = t;
    cTimer_FpsCycleFrame = 0;
}

void cTimer::Acquire() {
    AcquireDateTime(&cTimer_LocalDate, &cTimer_LocalTime);

    double now = AcquireClockSeconds();
    // With no previous reading (first call or after Reset), or during the system pause, the
    // previous reading becomes now, so this frame measures 0 and both clocks stand still.
    if (cTimer_ClockTimeSecPreviousQuery == 0.0 || cPause::GetSystemPause()) cTimer_ClockTimeSecPreviousQuery = now;
    // A wall clock set back gives a frame of 0, never a negative one.
    double scaled = (now - cTimer_ClockTimeSecPreviousQuery) * double(cTimer_TimeScale);
    if (scaled < 0.0) scaled = 0.0;

    cTimer_SystemFrameTimeSec = float(scaled);
    cTimer_DoubleSystemTimeSec += scaled;
    cTimer_SystemTimeSec = float(cTimer_DoubleSystemTimeSec);

    // The game pause zeroes only the pausable frame, while system time keeps running.
    double frame = cPause::GetPause() ? 0.0 : scaled;
    cTimer_ClockTimeSecPreviousQuery = now;

    cTimer_FrameTimeSec = float(frame);
    cTimer_FrameTimeMs = float(frame * 1000.0);
    cTimer_DoubleTimeSec += frame;
    cTimer_TimeSec = float(cTimer_DoubleTimeSec);
    cTimer_TimeMs = float(cTimer_DoubleTimeSec * 1000.0);

    // The window takes its own unscaled reading, so the time scale has no effect on the reported
    // rate.
    StepFrameRate(AcquireClockSeconds());
}

void cTimer::Reset() {
    cTimer_ClockTimeSecPreviousQuery = 0.0;
    cTimer_DoubleTimeSec = 0.0;
    cTimer_TimeSec = 0.0f;
    cTimer_TimeMs = 0.0f;
    cTimer_DoubleSystemTimeSec = 0.0;
    cTimer_SystemTimeSec = 0.0f;
    cTimer_FrameTimeSec = 0.0f;
    cTimer_FrameTimeMs = 0.0f;
    cTimer_SystemFrameTimeSec = 0.0f;
    cTimer_FpsCycleStartTimeSec = 0.0;
    cTimer_FpsCycleFrame = -1;
    cTimer_FramesPerSecond = 0.0f;
    cInput::StopVibrations();
}

/*
================================================================================
Date and time
================================================================================
*/

static const char* const s_WeekDays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                          "Friday", "Saturday", "Sunday"};
static const char* const s_Months[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};

void cTimer::FormatDateTime(const tm& local, cStr* date, cStr* time) {
    // tm counts weekdays from Sunday; the week here starts on Monday.
    const char* weekDay = s_WeekDays[(local.tm_wday + 6) % 7];
    const char* month = s_Months[local.tm_mon % 12];
    *date = cStr::Format("%s, %d%d %s %d", weekDay, local.tm_mday / 10, local.tm_mday % 10, month,
                         local.tm_year + 1900);
    *time = cStr::Format("%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
}

void cTimer::AcquireDateTime(cStr* date, cStr* time) {
    timeval now;
    AcquireClock(&now);
    time_t seconds = now.tv_sec;
    tm local;
    // localtime_r fills the caller's tm in the local time zone, with no shared static buffer.
    localtime_r(&seconds, &local);
    FormatDateTime(local, date, time);
}

/*
================================================================================
Profiling timer
================================================================================
*/

cTimer::cTimer(int samples)
    : AvgMs(0.0f), AvgSec(0.0f), Running(false), Samples(samples < 1 ? 1 : samples), Start(0) {}

void cTimer::Begin() {
    // A second Begin while running is ignored, so the first start time stands.
    if (Running) return;
    Running = true;
    Start = AcquireSteadyNs();
}

bool cTimer::End() {
    // End without a Begin returns false and records nothing.
    if (!Running) return false;
    Running = false;
    Times.Add(double(AcquireSteadyNs() - Start) / 1e9);
    // For example, with Samples 3 and intervals 0.010, 0.012 and 0.014 s, AvgSec becomes 0.012 and
    // AvgMs 12. Until the next batch completes, both keep these values.
    if (Times.Count() < Samples) return false;
    double sum = 0.0;
    for (int i = 0; i < Times.Count(); i++) sum += Times[i];
    AvgSec = float(sum / Times.Count());
    AvgMs = AvgSec * 1000.0f;
    Times.Clear();
    return true;
}

}  // namespace orvex
