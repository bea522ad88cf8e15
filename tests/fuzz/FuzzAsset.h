// Shared body of the scene-asset decoder fuzz targets (libFuzzer): decodes
// the input with a codec of the file layer's asset families; a refused input
// must leave the asset as its codec promises, an accepted one is walked by the
// target's check so that a list shorter than its counts shows under
// AddressSanitizer, and encoded again and decoded back where the codec writes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/cFile.h"
#include "foundation/cLog.h"
#include "foundation/cMutex.h"

namespace orvex_fuzz {

// Check is a type with static void Refused(const Asset&) and static void
// Accepted(const Asset&); either traps on a broken promise.
template <class Asset, class Check, class Codec>
int DecodeAssetOnce(Codec& codec, const uint8_t* data, size_t size) {
    if (size > (1u << 24)) return 0;
    orvex::cLog::s_LogForDialog.Clear();  // the log keeps every line run after run
    orvex::cFile file;
    file.Copy(data, int(size), "fuzz");
    Asset asset;
    if (!codec.Decode(file, &asset)) {
        Check::Refused(asset);
        return 0;
    }
    Check::Accepted(asset);
    if (!codec.Encodes()) return 0;
    // What was read can be written, and reads back.
    orvex::cFile again;
    if (!codec.Encode(asset, &again)) __builtin_trap();
    again.Pos = 0;
    Asset back;
    if (!codec.Decode(again, &back)) __builtin_trap();
    Check::Accepted(back);
    return 0;
}

}  // namespace orvex_fuzz

// The engine's process-wide mutexes exist before anything logs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvex::cMutex::GetInstance();
    return 0;
}

#define ORVEX_FUZZ_ASSET(CodecType, AssetType, CheckType)                      \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {  \
        static CodecType codec;                                                \
        return orvex_fuzz::DecodeAssetOnce<AssetType, CheckType>(codec, data, size); \
    }
