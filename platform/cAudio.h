// cAudio: the audio layer. This system plays no sound: every call is a stub
// that loads nothing and plays nothing, so callers see "no sound" answers.
#pragma once

#include "foundation/cStr.h"

namespace orvex {

/*
================================================================================
cAudio
================================================================================
*/
class cAudio {
public:
    // What is known of a loaded sound.
    struct SoundInfo {
        float DurationSec;
        int SampleRate;
        int BitsPerSample;
        int Channels;

        // "Duration 1.50 sec, 44100 Hz, 16 bits, Stereo"
        cStr ToString() const;
    };

    // Pauses or resumes all audio; nothing plays, so nothing changes.
    static void SetPause(bool paused);

    // The sound ID of a sound file; always -1 (no sound).
    static int GetSoundID(const char* path);

    // The record of a sound ID; always null, as no ID is ever handed out.
    static const SoundInfo* GetSoundInfo(int soundID);

    // Plays a sound; returns the playing channel, always -1.
    static int Play(int soundID, float volume, bool loop);
};

// Call counts that tests of the pause rules read.
struct cAudio_Debug {
    static int SetPauseCalls;
    static bool LastPause;  // the argument of the last SetPause
};

}  // namespace orvex
