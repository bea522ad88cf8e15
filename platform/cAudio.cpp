/*
 * Implements cAudio for a platform with no audio device. SoundInfo gets its path and text helpers,
 * every sound call returns its "no sound" value, and SetPause only records its calls in
 * cAudio_Debug for tests.
 */
#include "platform/cAudio.h"

#include "io/cIO.h"

namespace orvex {

int cAudio_Debug::SetPauseCalls = 0;
bool cAudio_Debug::LastPause = false;

/* ==== cAudio::SoundInfo ==== */

void cAudio::SoundInfo::SetFilePathName(const char* path) {
    FilePathName = cIO::EnsureAbsolutePath(path);
    // FileName starts as the absolute path and loses the default source folder prefix, leaving a
    // shorter name for messages.
    FileName = FilePathName;
    FileName.RemoveFileAbsPath(cIO::GetDefaultSourceFolder().Ptr());
}

cStr cAudio::SoundInfo::ToString() const {
    cStr text("Duration ");
    text.Append(cStr::ToString(Duration, 2));
    // Any channel count other than 1 prints as "Stereo".
    text.AppendFormat(" sec, %d Hz, %d bits, %s", SampleRate, BitsPerSample, Channels == 1 ? "Mono" : "Stereo");
    return text;
}

/* ==== cAudio: no device, so every answer is "no sound" ==== */

bool cAudio::Init() { return false; }
void cAudio::Free() {}
void cAudio::Update() {}
int cAudio::GetSoundID(const char*) { return -1; }
int cAudio::AddSound(const char*) { return -1; }
void cAudio::FreeSound(int) {}
void cAudio::FreeAllSounds() {}
bool cAudio::ReloadSound(int) { return false; }
void cAudio::ReloadAllSounds() {}
const cAudio::SoundInfo* cAudio::GetSoundInfo(int) { return nullptr; }
int cAudio::Play(int, float, bool) { return -1; }
void cAudio::SetVolume(int, int, float) {}
void cAudio::Stop(int, int) {}
void cAudio::StopAll() {}

void cAudio::SetPause(bool paused) {
    // Nothing is paused; the count and the last argument are what tests check.
    cAudio_Debug::SetPauseCalls++;
    cAudio_Debug::LastPause = paused;
}

bool UseOld3DConnexionAPI() { return true; }

}  // namespace orvex
