// cCodecModel: the engine's own binary model format "cm" (extension
// "cModel"), which stores a cModel exactly but for 16-bit unit floats.
#pragma once

#include "io/cIO.h"

namespace orvex {

class cFile;
class cModel;

/*
================================================================================
cCodecModel

Layout: "cm", index width (0: uint16, 1: uint32), joints, mesh count, static
flag, meshes (names, indices, vertex records of 38 or 50 bytes), the box.
================================================================================
*/
class cCodecModel : public cIO::ModelCodec {
public:
    static constexpr unsigned Magic = 0x6D63;  // "cm"
    static constexpr int StaticVertexBytes = 38;
    static constexpr int SkinnedVertexBytes = 50;

    bool Encodes() const override { return true; }
    // A failed read leaves an empty static model.
    bool Decode(const cFile& file, cModel* model) override;
    // False, with the file untouched, for a model the format cannot hold:
    // 0x8000 or more joints or meshes, a name of 0x8000 or more bytes or with
    // a zero byte, a parent outside -1 .. joints - 1, an index outside the
    // mesh's vertices.
    bool Encode(const cModel& model, cFile* file) override;
};

// Reads one model from the file's position on, advancing it; the model is
// freed first. False at the first short or invalid field (what was read stays).
bool cCodecModelDecode(const cFile& file, cModel* model);

}  // namespace orvex
