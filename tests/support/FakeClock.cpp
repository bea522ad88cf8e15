/*
 * Points cTimer's clock sources at two file-level counters, so the timer reads time moved by hand.
 * The object keeps its own copy of both and writes it to the counters after each change; the
 * destructor gives the timer its system clocks back.
 */
#include "tests/support/FakeClock.h"

#include <cmath>

#include "foundation/cTimer.h"

namespace orvex_test {

static int64_t s_WallMicros = 0;
static int64_t s_SteadyNanos = 0;

static void FakeWallClock(timeval* now) {
    now->tv_sec = time_t(s_WallMicros / 1000000);
    now->tv_usec = suseconds_t(s_WallMicros % 1000000);
}

static int64_t FakeSteadyClock() { return s_SteadyNanos; }

FakeClock::FakeClock(int64_t startSec) : m_WallMicros(startSec * 1000000), m_SteadyNanos(1000000000) {
    s_WallMicros = m_WallMicros;
    s_SteadyNanos = m_SteadyNanos;
    orvex::cTimer::SetClockSources(FakeWallClock, FakeSteadyClock);
}

FakeClock::~FakeClock() {
    orvex::cTimer::SetClockSources(nullptr, nullptr);
}

void FakeClock::Advance(double seconds) {
    int64_t micros = std::llround(seconds * 1e6);
    m_WallMicros += micros;
    // Only forward steps move the steady clock, so Advance(-1.0) sets the wall clock back a second
    // and leaves steady time as it was.
    if (micros > 0) m_SteadyNanos += micros * 1000;
    s_WallMicros = m_WallMicros;
    s_SteadyNanos = m_SteadyNanos;
}

}  // namespace orvex_test
