#include "foundation/cPause.h"

#include <gtest/gtest.h>

#include "foundation/cTimer.h"
#include "platform/cAudio.h"
#include "platform/cInput.h"

using namespace orvex;

// Audio follows the union of both flags; vibrations stop when it becomes set.
TEST(cPause, AudioAndVibrationsFollowOnlyChangesOfTheUnion) {
    struct Step {
        bool system;  // which flag: system or user
        bool on;
        bool audioCalled;
        bool vibrationsStopped;
    };
    const Step steps[] = {
        {false, true, true, true},    // user pause: paused
        {true, true, false, false},   // system pause on top: still paused
        {false, false, false, false}, // user off: the system pause holds
        {false, true, false, false},  // user on while the system pause is set: nothing
        {true, false, false, false},  // system off: the user pause holds
        {false, false, true, false},  // user off: running again
        {true, true, true, true},     // system pause: paused
        {true, false, true, false},   // system off: running again
    };
    cPause_SystemPause = false;
    cPause_UserPause = false;
    int i = 0;
    for (const Step& step : steps) {
        int audioCalls = cAudio_Debug::SetPauseCalls;
        int stops = cInput_Debug::StopVibrationsCalls;
        if (step.system) {
            cPause::SetSystemPause(step.on);
        } else {
            cPause::SetUserPause(step.on);
        }
        EXPECT_EQ(step.system ? cPause::GetSystemPause() : cPause::GetUserPause(), step.on) << i;
        EXPECT_EQ(cAudio_Debug::SetPauseCalls, audioCalls + (step.audioCalled ? 1 : 0)) << i;
        if (step.audioCalled) {
            EXPECT_EQ(cAudio_Debug::LastPause, cPause::GetPause()) << i;
        }
        EXPECT_EQ(cInput_Debug::StopVibrationsCalls, stops + (step.vibrationsStopped ? 1 : 0)) << i;
        i++;
    }
    EXPECT_FALSE(cPause::GetPause());
    cTimer::Reset();
}
