// cCodecCamera: the engine's own binary camera path format "cc" (extension
// "cCamera"): shots of keys with float positions and orientations and a
// 16-bit field of view.
#pragma once

#include "io/cIO.h"

namespace orvex {

class cCamera;
class cFile;

/*
================================================================================
cCodecCamera

Layout: "cc", a reserved zero byte, int32 Fps, int32 shot count, the shots
(name, float near and far planes, int32 start frame, int32 key count, 26-byte
keys: float position, float orientation x y z, q15/256 field of view).
================================================================================
*/
class cCodecCamera : public cIO::CameraCodec {
public:
    static constexpr unsigned Magic = 0x6363;  // "cc"
    static constexpr int KeyBytes = 26;
    static constexpr int MinShotBytes = 2 + 4 + 4 + 4 + 4;  // a shot with an empty name and no keys

    bool Encodes() const override { return true; }
    // A failed read leaves an empty path.
    bool Decode(const cFile& file, cCamera* camera) override;
    // False, with the file untouched, for a path the reader would refuse or
    // the format cannot hold: a negative Fps or start frame, a name of
    // 0x8000 or more bytes or with a zero byte, a field of view outside
    // about ±256 degrees (or NaN).
    bool Encode(const cCamera& camera, cFile* file) override;
};

// Reads one path from the file's position on, advancing it. False at the
// first short or invalid field (what was read stays; the codec frees it).
bool cCodecCameraDecode(const cFile& file, cCamera* camera);

}  // namespace orvex
