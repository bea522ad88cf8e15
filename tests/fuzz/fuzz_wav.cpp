// libFuzzer target: the WAVE reader on arbitrary bytes. An accepted input has
// a format the reader takes (16 bits, 1 or 2 channels, 22050 or 44100 Hz),
// no more samples than its bytes hold, and the duration of those samples;
// every sample is read, so a list shorter than its count shows under
// AddressSanitizer.
#include <cstddef>
#include <cstdint>

#include "foundation/cFile.h"
#include "foundation/cMutex.h"
#include "platform/cAudio.h"

using namespace orvex;

// The engine's process-wide mutexes exist before anything logs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cMutex::GetInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 24)) return 0;
    cFile file;
    file.Copy(data, int(size), "fuzz");
    cAudio::SoundInfo info;
    cList<short> samples;
    if (!cAudio::Stub::ReadWave(file, &info, &samples)) return 0;
    if (info.BitsPerSample != 16 || (info.Channels != 1 && info.Channels != 2)) __builtin_trap();
    if (info.SampleRate != 22050 && info.SampleRate != 44100) __builtin_trap();
    if (uint64_t(samples.Count()) * 2 > size) __builtin_trap();
    if (info.Duration != float(samples.Count()) / float(info.Channels) / float(info.SampleRate)) __builtin_trap();
    volatile int sum = 0;
    for (int i = 0; i < samples.Count(); i++) sum = sum + samples[i];
    return 0;
}
