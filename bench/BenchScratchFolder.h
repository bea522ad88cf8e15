// BenchScratchFolder: the scratch folders of a benchmark program, each a new
// folder "<$TMPDIR or /tmp>/<prefix>XXXXXX" made with mkdtemp, removed with
// all it holds when the program exits, and nothing else removed with it. A
// program that cannot make one stops at once, naming the folder and the
// reason (tests/support/ScratchFolder.h).
#pragma once

#include <sys/stat.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"

// A new scratch folder's path, absolute, without a trailing '/'.
inline std::string BenchScratchFolder(const char* prefix = "orvex-bench-") {
    static std::vector<std::unique_ptr<orvex_test::ScratchFolder>> made;  // goes at exit, each removing its own
    made.push_back(std::make_unique<orvex_test::ScratchFolder>(prefix));
    return made.back()->Path();
}

// A fresh data folder for a benchmark (a scratch folder as above) holding
// copies of committed run-time files (shaders, fonts) named relative to
// Data.Penmark/. For the program's cMain_OnInitPath, which is handed the
// program's folder, <repository>/build/bench.
inline std::string BenchDataFolder(const char* programFolder, std::initializer_list<const char*> files) {
    std::string from = std::string(programFolder) + "/../../Data.Penmark/";
    std::string data = BenchScratchFolder();
    for (const char* name : files) {
        std::string to = data + "/" + name;
        mkdir(to.substr(0, to.rfind('/')).c_str(), 0755);
        std::ifstream in(from + name, std::ios::binary);
        std::ofstream(to, std::ios::binary) << in.rdbuf();
    }
    return data;
}
