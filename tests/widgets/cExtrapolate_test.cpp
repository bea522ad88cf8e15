#include "widgets/cExtrapolate.h"

#include <gtest/gtest.h>

using namespace orvex;

namespace {

// Times in milliseconds, so Velocity and Acceleration are per second.
cExtrapolate<float> Ramp(int mode) {
    cExtrapolate<float> x;
    x.Mode = mode;
    x.StartTime = 1000;
    x.Duration = 2000;
    x.StartValue = 3;
    x.Velocity = 2;
    x.Acceleration = 4;
    return x;
}

TEST(Extrapolate, ModesAtHalfTimeAndEnd) {
    typedef cExtrapolate<float>::Modes M;
    // Worked by hand: e = 1000 or 2000 ms, s = 0.5 or 1, Duration * 0.001 = 2.
    struct Case {
        int mode;
        float at2000, at3000;
    } cases[] = {
        {M::Linear, 3 + 2.0f, 3 + 4.0f},
        {M::Accelerated, 3 + 6.0f, 3 + 12.0f},
        {M::EaseIn, 3 + 1 + 2 * 0.125f * 4, 3 + 2 + 2 * 0.5f * 4},
        {M::EaseOut, 3 + 1 + 2 * 0.375f * 4, 3 + 2 + 2 * 0.5f * 4},
        {M::Cosine, 3 + 1 + 0.29289322f * 2 * 0.70710678f * 4, 3 + 2 + 2 * 0.70710678f * 4},
        {M::Sine, 3 + 1 + 0.70710678f * 2 * 0.70710678f * 4, 3 + 2 + 2 * 0.70710678f * 4},
    };
    for (const Case& c : cases) {
        cExtrapolate<float> x = Ramp(c.mode);
        EXPECT_NEAR(x.GetCurrentValue(2000), c.at2000, 1e-5f) << c.mode;
        EXPECT_NEAR(x.GetCurrentValue(3000), c.at3000, 1e-5f) << c.mode;
        EXPECT_NEAR(x.GetCurrentValue(9000), c.at3000, 1e-5f) << c.mode;  // clamped at the end
    }
}

TEST(Extrapolate, CacheStartAndUnclampedTime) {
    cExtrapolate<float> x = Ramp(cExtrapolate<float>::Modes::Linear);
    EXPECT_EQ(x.GetCurrentValue(500), 3);  // before the start
    EXPECT_EQ(x.GetCurrentValue(2000), 5);
    x.StartValue = 100;
    EXPECT_EQ(x.GetCurrentValue(2000), 5);  // the same time: the cached value
    x = Ramp(cExtrapolate<float>::Modes::Linear | cExtrapolate<float>::Modes::Unclamped);
    EXPECT_EQ(x.GetCurrentValue(5000), 11);
    x = Ramp(cExtrapolate<float>::Modes::Sine);
    x.Duration = 0;
    EXPECT_EQ(x.GetCurrentValue(2000), 3);  // no duration: no shape, no division by zero
    x.Mode = 99;
    x.Value = 7;
    EXPECT_EQ(x.GetCurrentValue(2500), 7);  // an unknown mode keeps the value
}

}  // namespace
