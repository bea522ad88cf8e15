// cTimer: the frame clock (static members: scaled and pausable frame time,
// system time, frame rate, local date and time texts) and, as an object, a
// profiling timer that averages measured intervals over batches of samples.
#pragma once

#include <sys/time.h>

#include <cstdint>
#include <ctime>

#include "foundation/cList.h"
#include "foundation/cStr.h"

namespace orvex {

// Frame clock state. It belongs to the main thread; no lock guards it.
extern double cTimer_ClockTimeSecPreviousQuery;  // wall-clock seconds at the previous Acquire; 0 = none yet
extern double cTimer_DoubleTimeSec;              // accumulated pausable time in seconds
extern float cTimer_TimeSec;                     // the same as float
extern float cTimer_TimeMs;                      // accumulated pausable time x 1000
extern float cTimer_FrameTimeSec;                // last frame's pausable duration (0 in any pause)
extern float cTimer_FrameTimeMs;                 // the same x 1000
extern double cTimer_DoubleSystemTimeSec;        // accumulated system time (stops only in the system pause)
extern float cTimer_SystemTimeSec;               // the same as float
extern float cTimer_SystemFrameTimeSec;          // last frame's system duration (0 in the system pause)
extern double cTimer_FpsCycleStartTimeSec;       // start of the current frame-rate window
extern double cTimer_FpsCyclePrevTimeSec;        // wall-clock seconds at the previous frame-rate step
extern int cTimer_FpsCycleFrame;                 // frames counted in the window; -1: window not begun
extern float cTimer_FramesPerSecond;             // rate over the last complete window
extern float cTimer_TimeScale;                    // factor applied to elapsed time; 1 at start
extern cStr cTimer_LocalDate;                    // "Monday, 07 March 2022"
extern cStr cTimer_LocalTime;                    // "09:05:07"

/*
================================================================================
cTimer

Sections of the implementation (cTimer.cpp):
  clock sources, frame clock, date and time, profiling timer
================================================================================
*/
class cTimer {
public:
    // --- clock sources ---

    // Where the time comes from: the wall clock as gettimeofday gives it, and
    // a steady clock in nanoseconds for the profiling timer. Tests install
    // their own to drive the clock without sleeping; null restores the system's.
    typedef void (*WallClockSource)(timeval* now);
    typedef int64_t (*SteadyClockSource)();
    static void SetClockSources(WallClockSource wall, SteadyClockSource steady);

    static void AcquireClock(timeval* now);  // the wall clock now
    static int64_t AcquireSteadyNs();        // the steady clock now

    // --- frame clock ---

    // Advances the frame clock; the application calls it once a frame.
    static void Acquire();
    // Restarts the clock and the frame-rate window; stops gamepad vibrations.
    static void Reset();

    static double AcquireClockSeconds();     // wall-clock seconds now
    static unsigned int AcquireClockTicks();  // milliseconds since this function's first call

    static float GetTimeSec() { return cTimer_TimeSec; }
    static float GetTimeMs() { return cTimer_TimeMs; }
    static float GetFrameTimeSec() { return cTimer_FrameTimeSec; }
    static float GetFrameTimeMs() { return cTimer_FrameTimeMs; }
    static float GetSystemTimeSec() { return cTimer_SystemTimeSec; }
    static float GetSystemFrameTimeSec() { return cTimer_SystemFrameTimeSec; }
    static float GetFramesPerSecond() { return cTimer_FramesPerSecond; }
    static float GetTimeScale() { return cTimer_TimeScale; }
    static void SetTimeScale(float scale) { cTimer_TimeScale = scale; }

    // --- date and time ---

    static const cStr& GetLocalDate() { return cTimer_LocalDate; }
    static const cStr& GetLocalTime() { return cTimer_LocalTime; }
    // Fills both texts from the local time of the wall clock.
    static void AcquireDateTime(cStr* date, cStr* time);
    // The same from a broken-down time: "Monday, 07 March 2022" and "09:05:07".
    static void FormatDateTime(const tm& local, cStr* date, cStr* time);

    // --- profiling timer ---

    float AvgMs;         // average interval of the last complete batch, milliseconds
    float AvgSec;        // the same in seconds
    bool Running;        // between Begin and End
    int Samples;         // intervals per batch, at least 1
    int64_t Start;       // steady-clock time of Begin, nanoseconds
    cList<double> Times;  // intervals of the current batch, seconds

    explicit cTimer(int samples);
    // Starts a measurement unless one runs.
    void Begin();
    // Stops the measurement; true when it completed a batch (averages updated).
    bool End();
};

}  // namespace orvex
