// BenchDataFolder: a fresh data folder for a benchmark that draws, holding
// copies of committed run-time files (shaders, fonts) named relative to
// Data.Penmark/. For the program's cMain_OnInitPath, which is handed the
// program's folder, <repository>/build/bench.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <initializer_list>
#include <string>

inline std::string BenchDataFolder(const char* programFolder, std::initializer_list<const char*> files) {
    std::string from = std::string(programFolder) + "/../../Data.Penmark/";
    char pattern[] = "/tmp/orvex-bench-XXXXXX";
    std::string data = mkdtemp(pattern) ? pattern : "/tmp";
    for (const char* name : files) {
        std::string to = data + "/" + name;
        mkdir(to.substr(0, to.rfind('/')).c_str(), 0755);
        std::ifstream in(from + name, std::ios::binary);
        std::ofstream(to, std::ios::binary) << in.rdbuf();
    }
    return data;
}
