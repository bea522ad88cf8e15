// cExtrapolate: a small value animation over time (linear, accelerated,
// eased, cosine or sine), evaluated on demand with a one-value cache.
#pragma once

#include <cmath>

#include "foundation/cMath.h"

namespace orvex {

/*
================================================================================
cExtrapolate

Rates are per 1000 time units, so times in milliseconds give rates per
second. The time is clamped to StartTime + Duration unless Mode carries
Unclamped.
================================================================================
*/
template <typename T>
class cExtrapolate {
public:
    struct Modes {
        enum Enum {
            Linear = 1,
            Accelerated = 2,  // linear at Velocity + Acceleration
            EaseIn = 4,
            EaseOut = 8,
            Cosine = 16,
            Sine = 32,
            Unclamped = 0x40,  // added to a mode
        };
    };

    int Mode = 0;
    float StartTime = 0;
    float Duration = 0;
    T StartValue{};
    T Velocity{};
    T Acceleration{};
    mutable float LastTime = 0;  // the cache of the last evaluation
    mutable T Value{};

    // The value at time t; the same t again returns the cached value.
    T GetCurrentValue(float t) const {
        if (t == LastTime) return Value;
        LastTime = t;
        if (t < StartTime) return StartValue;
        if (!(Mode & Modes::Unclamped) && t > StartTime + Duration) t = StartTime + Duration;
        float e = t - StartTime;
        int shape = Mode & ~Modes::Unclamped;
        if (shape == Modes::Linear) {
            Value = StartValue + e * 0.001f * Velocity;
        } else if (shape == Modes::Accelerated) {
            Value = StartValue + e * 0.001f * (Velocity + Acceleration);
        } else if (shape == Modes::EaseIn || shape == Modes::EaseOut || shape == Modes::Cosine || shape == Modes::Sine) {
            Value = Shaped(shape, e);
        }
        return Value;
    }

private:
    T Shaped(int shape, float e) const {
        if (Duration == 0) return StartValue;  // no time to shape over
        const float sqrtHalf = 0.70710678118654752f;
        float s = e / Duration;
        float angle = s * cMath::Pi / 2;
        T linear = StartValue + s * Velocity;
        if (shape == Modes::EaseIn) return linear + Duration * 0.001f * (0.5f * s * s) * Acceleration;
        if (shape == Modes::EaseOut) return linear + Duration * 0.001f * (s - 0.5f * s * s) * Acceleration;
        if (shape == Modes::Cosine) return linear + (1 - std::cos(angle)) * Duration * 0.001f * sqrtHalf * Acceleration;
        return linear + std::sin(angle) * Duration * 0.001f * sqrtHalf * Acceleration;
    }
};

}  // namespace orvex
