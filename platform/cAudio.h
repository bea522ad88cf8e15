// cAudio: the engine's audio interface. Sounds are loaded by name and played
// by integer IDs (-1 for none). This platform drives no audio device: every
// operation answers "no sound", and callers carry on as if sound worked. The
// sound description and the WAVE reader are the ground a real back end
// would build on.
#pragma once

#include "foundation/cList.h"
#include "foundation/cStr.h"

namespace orvex {

class cFile;

/*
================================================================================
cAudio
================================================================================
*/
class cAudio {
public:
    // What is known of a loaded sound.
    struct SoundInfo {
        cStr FilePathName;      // absolute path of the sound file
        cStr FileName;          // the path relative to the default source folder, for messages
        int Channels = 0;       // 1 mono, 2 stereo
        int SampleRate = 0;     // samples per second per channel
        int BitsPerSample = 0;  // 16
        float Duration = 0.0f;  // seconds

        // Sets both paths from a path relative to the data folder or absolute.
        void SetFilePathName(const char* path);
        // "Duration 1.50 sec, 44100 Hz, 16 bits, Stereo"
        cStr ToString() const;
    };

    /*
    ============================================================================
    cAudio::Stub

    The base of an audio back end. Only the WAVE reader exists here.
    ============================================================================
    */
    class Stub {
    public:
        virtual ~Stub() = default;

        // Reads info->FilePathName as a 16-bit WAVE file of 1 or 2 channels
        // at 44100 or 22050 Hz: the format into info, the interleaved samples
        // into samples. False for a missing file, a short read or another
        // format (info may then hold part of the format).
        static bool LoadSound(SoundInfo* info, cList<short>* samples);
        // The reading step of LoadSound, on a file held in memory from its
        // position; logs nothing.
        static bool ReadWave(const cFile& file, SoundInfo* info, cList<short>* samples);
    };

    static bool Init();  // false: no device is set up
    static void Free();
    static void Update();  // once a frame

    static int GetSoundID(const char* name);  // -1
    static int AddSound(const char* name);    // -1
    static void FreeSound(int soundID);
    static void FreeAllSounds();
    static bool ReloadSound(int soundID);  // false
    static void ReloadAllSounds();
    static const SoundInfo* GetSoundInfo(int soundID);  // null

    // Plays a sound; returns the playing channel, -1 for none.
    static int Play(int soundID, float volume, bool loop);
    static void SetVolume(int soundID, int channel, float volume);
    static void Stop(int soundID, int channel);
    static void StopAll();
    // Pauses or resumes all audio with the engine's pause.
    static void SetPause(bool paused);
};

// Call counts that tests of the pause rules read.
struct cAudio_Debug {
    static int SetPauseCalls;
    static bool LastPause;  // the argument of the last SetPause
};

// Kept for callers of the 3D-mouse interface; always true.
bool UseOld3DConnexionAPI();

}  // namespace orvex
