/*
 * Parses a shader source's precompile list into unique define sets. Read skips to the marker line,
 * then turns each later line into a block of #define lines until a stage marker, keeping each new
 * set's trimmed line beside it.
 */
#include "render/cShaderDefineSets.h"

#include <cstring>

namespace orvex {

namespace {

bool IsLine(const char* line, const char* text) { return cStr::Compare(line, text) == 0; }

bool IsStageMarker(const char* line) {
    return IsLine(line, "// Vertex shader") || IsLine(line, "// Fragment shader") || IsLine(line, "// Pixel shader");
}

cStr Trimmed(const char* line) {
    while (*line == ' ' || *line == '\t') line++;
    cStr text(line);
    text.TrimEnd(" \t");
    return text;
}

}  // namespace

bool cShaderDefineSets::Read(const cFile& source) {
    cStr line;
    bool listed = false;
    while (!listed && source.ReadString(&line, "\r\n")) listed = IsLine(line, "// Precompile");
    if (!listed) return false;
    while (source.ReadString(&line, "\r\n")) {
        if (IsStageMarker(line)) return true;
        cList<cStr> tokens;
        cStr::Split(line, &tokens, " ,;\t");
        // Blank lines and lines whose first token starts with "//" add no set.
        if (tokens.Count() == 0 || strncmp(tokens[0], "//", 2) == 0) continue;
        cStr defines;
        // A leading "nullptr" gives the empty set and ignores the rest of the line; otherwise "A,
        // B;C" gives one #define line each for A, B and C.
        if (!IsLine(tokens[0], "nullptr"))
            for (int i = 0; i < tokens.Count(); i++) {
                // Grown in doubling steps: a long line of defines is not copied whole every KiB.
                cStr_ReserveForAppend(&defines, tokens[i].Length + 10);
                defines.AppendFormat("#define %s\r\n", tokens[i].Ptr());
            }
        bool seen = false;
        // Sets are compared as whole text, so "A B" and "B A" are kept as two sets.
        for (int i = 0; i < Defines.Count() && !seen; i++) seen = IsLine(Defines[i], defines);
        if (seen) continue;
        Defines.Add(defines);
        Lines.Add(Trimmed(line));
    }
    // At end of file without a stage marker the result is false, but the sets read so far stay in
    // Defines and Lines.
    return false;
}

}  // namespace orvex
