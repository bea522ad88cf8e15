// Helpers of the mesh and animation importers' tests: a text as an in-memory
// file, the codecs of the file layer's registries by extension, padding, the
// lines a reader logs, and the mesh rows of the other library's "info"
// command.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/cFile.h"
#include "foundation/cLog.h"
#include "io/cIO.h"

namespace orvex_test {

inline orvex::cFile TextFile(const std::string& text) {
    orvex::cFile file;
    file.Copy(text.data(), int(text.size()), "text");
    return file;
}

// The codec registered under the extension (any case); null when none.
template <class Info>
auto FindCodec(const orvex::cList<Info>& rows, const char* extension) -> decltype(rows[0].Codec) {
    for (int i = 0; i < rows.Count(); i++)
        if (orvex::cStr::CompareNoCase(rows[i].Extension, extension) == 0) return rows[i].Codec;
    return nullptr;
}

inline orvex::cIO::ModelCodec* ModelCodecFor(const char* extension) {
    return FindCodec(orvex::cIO::GetModelCodecs(), extension);
}

inline orvex::cIO::AnimCodec* AnimCodecFor(const char* extension) {
    return FindCodec(orvex::cIO::GetAnimCodecs(), extension);
}

// The text with the first occurrence of what replaced (with "": removed).
inline std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// What the log gained while fn ran.
template <class Fn>
std::string LoggedDuring(Fn fn) {
    const int before = orvex::cLog::s_LogForDialog.Length;
    fn();
    return std::string(orvex::cLog::s_LogForDialog.Ptr() + before);
}

// A comment line of n characters in all: text a count may claim as its
// entries' without giving any.
inline std::string Padding(size_t n) { return "//" + std::string(n - 3, 'x') + "\n"; }

// The (vertices, faces) of each mesh row "[v / bones / f | ..." that the
// other library's "info" command prints.
inline std::vector<std::pair<int, int>> InfoMeshCounts(const std::string& info) {
    std::vector<std::pair<int, int>> counts;
    std::istringstream lines(info);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t at = line.find(": [");
        int vertices, faces;
        if (at != std::string::npos && sscanf(line.c_str() + at, ": [%d / %*d / %d |", &vertices, &faces) == 2)
            counts.emplace_back(vertices, faces);
    }
    return counts;
}

}  // namespace orvex_test
