#include "app/Penmark.h"

#include <cerrno>
#include <cmath>
#include <ctime>

#include "app/cWidgetSingleton.h"

namespace orvex {

/* ==== Penmark: reflection and lifetime ==== */

void Penmark::RegisterMemberList() {
    Member(&EnableSleep, "EnableSleep");
    Member(&SleepTimeSec, "SleepTimeSec");
    Member(&PenMinRadius, "PenMinRadius");
    Member(&PenMaxRadius, "PenMaxRadius");
    Member(&MouseRadius, "MouseRadius");
    Member(&TouchRadius, "TouchRadius");
    Member(&TouchTraceRadius, "TouchTraceRadius");
    Member(&ReadDeltasInsteadPos, "ReadDeltasInsteadPos");
}

void Penmark::CustomCtor() {
    EnableSleep = false;
    SleepTimeSec = 0.5f;
    PenMinRadius = 0.1f;
    PenMaxRadius = 22.0f;
    MouseRadius = 3.0f;
    TouchRadius = 20.0f;
    TouchTraceRadius = 4.0f;
    ReadDeltasInsteadPos = false;
    Reset();
}

Penmark* Penmark::GetInstance() { return cWidgetSingleton<Penmark>::Get(); }

void Penmark::CustomDtor() { cWidgetSingleton<Penmark>::Forget(this); }

void Penmark::Reset() {
    PenDown = false;
    EraserDown = false;
    MouseButton = -1;
    Points.SetCount(0);
    PointRadiuses.SetCount(0);
    TouchIDs.SetCount(0);
    TouchPositions.SetCount(0);
}

void Penmark::AddPoint(const cVec2& point, float radius) {
    Points.Add(point);
    PointRadiuses.Add(radius);
}

float Penmark::PenRadius(float pressure) const {
    // An axis whose minimum equals its maximum reports NaN; a NaN disc draws nothing sensible.
    if (std::isnan(pressure)) pressure = 0;
    return PenMinRadius + (PenMaxRadius - PenMinRadius) * pressure;
}

/* ==== Penmark: sleep ==== */

int Penmark::SleepMilliseconds(float seconds) {
    // In double: a float beyond int range converted to int is undefined.
    double ms = std::floor(double(seconds) * 1000.0 + 0.5);
    if (!(ms > 0)) return 0;  // NaN too
    return ms > MaxSleepMilliseconds ? MaxSleepMilliseconds : int(ms);
}

// Blocks the main thread, and with it the frame loop; a signal does not
// shorten it.
static void SleepFor(int ms) {
    timespec left = {ms / 1000, long(ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) == -1 && errno == EINTR) {
    }
}

void Penmark::SleepIfEnabled() {
    if (!EnableSleep) return;
    int ms = SleepMilliseconds(SleepTimeSec);
    if (ms > 0) SleepFor(ms);
}

}  // namespace orvex
