// cCodecAnim: the engine's own compact binary animation format "ca"
// (extension "cAnim"): poses quantised to 16 bits, orientations by x, y, z.
#pragma once

#include "io/cIO.h"

namespace orvex {

class cAnim;
class cFile;

/*
================================================================================
cCodecAnim

Layout: "ca", version 0, fps and joint count (uint16, below 0x8000), joints
(name, int16 parent), int32 frame count, the frames (18-byte pose records:
position q15/256, orientation q15, scale q15/256), then one 12-byte q15/256
box per frame.
================================================================================
*/
class cCodecAnim : public cIO::AnimCodec {
public:
    static constexpr unsigned Magic = 0x6163;  // "ca"
    static constexpr int PoseBytes = 18;
    static constexpr int BoxBytes = 12;

    bool Encodes() const override { return true; }
    // A failed read leaves an empty clip; a count the bytes left cannot hold
    // is logged.
    bool Decode(const cFile& file, cAnim* anim) override;
    // False, with the file untouched, for a clip the format cannot hold: Fps
    // outside 0 .. 0x7FFF, 0x8000 or more joints, a name of 0x8000 or more
    // bytes or with a zero byte, a parent outside -1 .. joints - 1, a frame
    // whose entry count is not the joint count, a box count that is not the
    // frame count, or a position, scale or box corner outside about ±256 (or an
    // orientation component outside ±1).
    bool Encode(const cAnim& anim, cFile* file) override;
};

// Reads one clip from the file's position on, advancing it. False at the first
// short or invalid field (what was read stays; the codec frees it), and, with
// the clip freed and a log line, when memory for it runs out.
bool cCodecAnimDecode(const cFile& file, cAnim* anim);

}  // namespace orvex
