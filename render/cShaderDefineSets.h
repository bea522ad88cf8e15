// cShaderDefineSets: the define sets a shader source lists for the offline
// precompiler (cRender::PrecompileShaders), one per line after "// Precompile".
#pragma once

#include "foundation/cFile.h"
#include "foundation/cList.h"
#include "foundation/cStr.h"

namespace orvex {

struct cShaderDefineSets {
    cList<cStr> Defines;  // "#define A\r\n#define B\r\n" per set; empty for the set without defines
    cList<cStr> Lines;    // each set's line as written, trimmed

    // Reads the list after "// Precompile" up to a stage marker: a line names
    // its defines (blanks, commas or semicolons between), "nullptr" first
    // for none; comment lines and repeated sets are skipped. False when the
    // file has no list or the list has no end.
    bool Read(const cFile& source);
};

}  // namespace orvex
