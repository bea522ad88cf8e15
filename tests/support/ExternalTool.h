// Runs independent command-line tools (ImageMagick, pngcheck, djpeg, the
// libtiff tools) from tests, for reference outputs and for checking files
// the engine wrote. Programs are started by argument vector, never through
// a shell.
#pragma once

#include <string>
#include <vector>

namespace orvex_test {

struct ToolResult {
    int Status = -1;     // exit status; -1 when the program could not be started
    std::string Out;     // standard output, bytes as written
    std::string Err;     // standard error
};

// Runs argv[0] (looked up in PATH) with the rest as arguments and waits.
ToolResult RunTool(const std::vector<std::string>& argv);

// True when a program of that name is found in PATH.
bool ToolExists(const char* name);

}  // namespace orvex_test
