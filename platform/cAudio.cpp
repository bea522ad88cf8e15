#include "platform/cAudio.h"

namespace orvex {

int cAudio_Debug::SetPauseCalls = 0;
bool cAudio_Debug::LastPause = false;

cStr cAudio::SoundInfo::ToString() const {
    cStr text("Duration ");
    text.Append(cStr::ToString(DurationSec, 2));
    text.AppendFormat(" sec, %d Hz, %d bits, %s", SampleRate, BitsPerSample, Channels == 1 ? "Mono" : "Stereo");
    return text;
}

void cAudio::SetPause(bool paused) {
    cAudio_Debug::SetPauseCalls++;
    cAudio_Debug::LastPause = paused;
}

int cAudio::GetSoundID(const char* path) {
    (void)path;
    return -1;
}

const cAudio::SoundInfo* cAudio::GetSoundInfo(int soundID) {
    (void)soundID;
    return nullptr;
}

int cAudio::Play(int soundID, float volume, bool loop) {
    (void)soundID;
    (void)volume;
    (void)loop;
    return -1;
}

}  // namespace orvex
