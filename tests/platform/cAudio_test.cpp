#include "platform/cAudio.h"

#include <gtest/gtest.h>

using namespace orvex;

TEST(cAudio, TheStubKnowsNoSound) {
    EXPECT_EQ(cAudio::GetSoundID("Sounds/Click.wav"), -1);
    EXPECT_EQ(cAudio::GetSoundInfo(0), nullptr);
    EXPECT_EQ(cAudio::Play(0, 1.0f, false), -1);
}

TEST(cAudio, SoundInfoDescribesItself) {
    struct Case {
        cAudio::SoundInfo info;
        const char* text;
    };
    const Case cases[] = {
        {{1.5f, 44100, 16, 2}, "Duration 1.50 sec, 44100 Hz, 16 bits, Stereo"},
        {{0.004f, 8000, 8, 1}, "Duration 0.00 sec, 8000 Hz, 8 bits, Mono"},
        {{125.678f, 22050, 24, 6}, "Duration 125.68 sec, 22050 Hz, 24 bits, Stereo"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.info.ToString().Ptr(), c.text);
}
