// Shared by the archive tests: a small tree of files of every kind the
// archives must carry, and a way to run the reference tools on it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/ExternalTool.h"
#include "tests/support/TempFiles.h"

namespace orvex_test {

// Relative name -> content.
using TreeFiles = std::map<std::string, std::string>;

// Text, incompressible bytes over several 64 KiB pieces, a long repetitive
// text, an empty file, nested folders.
inline TreeFiles ZipSampleTree() {
    TreeFiles files;
    files["a.txt"] = "hello, archive\n";
    std::string noise(200000, 0);
    unsigned state = 12345;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 24);
    }
    files["Sub/Noise.bin"] = noise;
    std::string text;
    while (text.size() < 300000) text += "the same line again, and again; ";
    files["sub2/deeper/long.txt"] = text;
    files["empty.txt"] = "";
    return files;
}

inline void WriteTreeFiles(const std::string& folder, const TreeFiles& files) {
    for (const auto& file : files) WriteTree(folder + "/" + file.first, file.second);
}

// Runs a shell command of the test's own making through "sh -c": its exit
// status, and its standard output followed by its standard error.
inline int RunTool(const std::string& command, std::string* output = nullptr) {
    ToolResult result = RunTool(std::vector<std::string>{"sh", "-c", command});
    if (output) *output = result.Out + result.Err;
    return result.Status;
}

inline std::string ZipTool() { return std::string("python3 '") + ORVEX_TEST_SOURCE_DIR + "/io/data/zip_tool.py'"; }

}  // namespace orvex_test
