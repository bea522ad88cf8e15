// cAudio::Stub::LoadSound and ReadWave: the WAVE reader. Chunks are walked by
// their headers; sizes are unsigned and checked against the bytes present, so
// a bad size can neither move the position backwards nor size a huge list.
#include <cstring>

#include "foundation/cBytes.h"
#include "foundation/cFile.h"
#include "foundation/cLog.h"
#include "io/cIO.h"
#include "platform/cAudio.h"

namespace orvex {

struct WaveChunk {
    char Id[4];
    uint32_t Size;
};

static bool ReadChunkHeader(const cFile& file, WaveChunk* chunk) {
    unsigned char header[8];
    if (file.ReadBytes(header, 8) != 8) return false;
    memcpy(chunk->Id, header, 4);
    chunk->Size = cBytes::GetU32(header + 4);
    return true;
}

static bool IsChunk(const WaveChunk& chunk, const char* id) { return memcmp(chunk.Id, id, 4) == 0; }

static void SkipBytes(const cFile& file, uint32_t size) {
    file.Pos = int(file.ClampedPos() + (int64_t(size) < file.BytesLeft() ? int64_t(size) : file.BytesLeft()));
}

// Printable ASCII, as chunk ids are written.
static bool LooksLikeChunkId(const unsigned char* id) {
    for (int i = 0; i < 4; i++)
        if (id[i] < 0x20 || id[i] > 0x7E) return false;
    return true;
}

// A chunk of odd size is followed by a pad byte, which some writers leave
// out. It is taken when a chunk id follows it and none starts at it (a pad is
// 0, never the first letter of an id), or when it is the file's last byte;
// otherwise the next chunk starts right after the body.
static void SkipPadByte(const cFile& file, uint32_t chunkSize) {
    if (chunkSize % 2 == 0) return;
    unsigned char next[5];
    int present = file.PeekBytes(next, 5);
    if (present == 1 || (present == 5 && !LooksLikeChunkId(next) && LooksLikeChunkId(next + 1))) file.Pos++;
}

// Skips a chunk's body (or what is left of it) and its pad byte.
static void SkipChunkRest(const cFile& file, uint32_t chunkSize, uint32_t rest) {
    SkipBytes(file, rest);
    SkipPadByte(file, chunkSize);
}

// "fmt ": the header and 16 bytes of body; a longer body is skipped.
static bool ReadFormat(const cFile& file, cAudio::SoundInfo* info) {
    WaveChunk chunk;
    unsigned char body[16];
    if (!ReadChunkHeader(file, &chunk) || !IsChunk(chunk, "fmt ")) return false;
    if (file.ReadBytes(body, 16) != 16) return false;
    int channels = int(cBytes::GetU16(body + 2));
    int sampleRate = int(cBytes::GetU32(body + 4));
    int bits = int(cBytes::GetU16(body + 14));
    if (bits != 16) return false;
    info->BitsPerSample = bits;
    if (channels != 1 && channels != 2) return false;
    info->Channels = channels;
    if (sampleRate != 44100 && sampleRate != 22050) return false;
    info->SampleRate = sampleRate;
    SkipChunkRest(file, chunk.Size, chunk.Size > 16 ? chunk.Size - 16 : 0);
    return true;
}

static bool ReadSamples(const cFile& file, uint32_t size, cList<short>* samples) {
    if (int64_t(size) > file.BytesLeft()) return false;
    int count = int(size / 2);
    samples->SetCount(count);
    for (int i = 0; i < count; i++) {
        unsigned char sample[2];
        file.ReadBytes(sample, 2);
        (*samples)[i] = short(cBytes::GetU16(sample));
    }
    return true;
}

bool cAudio::Stub::ReadWave(const cFile& file, SoundInfo* info, cList<short>* samples) {
    samples->Clear();
    if (!info) return false;
    unsigned char riff[12];
    if (file.ReadBytes(riff, 12) != 12 || memcmp(riff, "RIFF", 4) != 0 || memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    unsigned char header[8];
    if (file.PeekBytes(header, 8) == 8 && memcmp(header, "JUNK", 4) == 0) {
        file.Pos += 8;
        uint32_t size = cBytes::GetU32(header + 4);
        SkipChunkRest(file, size, size);
    }
    if (!ReadFormat(file, info)) return false;

    while (file.BytesLeft() > 0) {
        WaveChunk chunk;
        if (!ReadChunkHeader(file, &chunk)) return false;
        if (!IsChunk(chunk, "data")) {
            SkipChunkRest(file, chunk.Size, chunk.Size);
            continue;
        }
        if (!ReadSamples(file, chunk.Size, samples)) return false;
        break;
    }
    info->Duration = float(samples->Count()) / float(info->Channels) / float(info->SampleRate);
    return true;
}

bool cAudio::Stub::LoadSound(SoundInfo* info, cList<short>* samples) {
    samples->Clear();
    cFile file;
    if (!cIO::LoadFile(info ? info->FilePathName.Ptr() : "", &file, true)) return false;
    if (!ReadWave(file, info, samples)) return false;
    cLog::Message("Loaded sound file \"%s\"", info->FileName.Ptr());
    return true;
}

}  // namespace orvex
