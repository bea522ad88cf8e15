// Drives cTimer's clock sources by hand while it lives, so that frame times,
// pauses, the frame-rate window, timed log lines and the profiling timer can
// be tested without sleeping. Both clocks move together; Advance with a
// negative amount sets the wall clock back (the steady clock never goes back).
//
//   orvex_test::FakeClock clock;  // Monday, 07 March 2022 09:05:07 UTC
//   orvex::cTimer::Acquire();
//   clock.Advance(0.020);
//   orvex::cTimer::Acquire();     // a 20 ms frame
#pragma once

#include <cstdint>

namespace orvex_test {

/*
================================================================================
FakeClock
================================================================================
*/
class FakeClock {
public:
    static constexpr int64_t DefaultStartSec = 1646643907;  // 2022-03-07 09:05:07 UTC

    explicit FakeClock(int64_t startSec = DefaultStartSec);
    ~FakeClock();  // the system clocks again
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    // Moves the clocks by a number of seconds (rounded to microseconds).
    void Advance(double seconds);

    int64_t WallMicros() const { return m_WallMicros; }

private:
    int64_t m_WallMicros;
    int64_t m_SteadyNanos;
};

}  // namespace orvex_test
