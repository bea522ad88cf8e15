// The process check over a process folder of 2000 processes, against the
// same scan reading each command line a character at a time with fscanf
// (the plain stdio form). Both scan the whole folder: the name is not there.
// Run warm, one after the other in one run; no allocation is measured here.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/BenchScratchFolder.h"
#include "platform/cLinuxMainProcess.h"

namespace {

// A process folder in a scratch folder (removed at exit).
const std::string& FakeProc() {
    static std::string root;
    if (!root.empty()) return root;
    root = BenchScratchFolder("orvex_bench_proc");
    for (int i = 0; i < 2000; i++) {
        std::string dir = root + "/" + std::to_string(1000 + i);
        mkdir(dir.c_str(), 0755);
        std::string line = "/usr/lib/service" + std::to_string(i) + std::string(1, '\0') + "--config" +
                           std::string(1, '\0') + "/etc/service.conf" + std::string(1, '\0');
        if (i % 10 == 0) line.clear();  // kernel threads
        FILE* f = fopen((dir + "/cmdline").c_str(), "wb");
        fwrite(line.data(), 1, line.size(), f);
        fclose(f);
    }
    return root;
}

bool ScanWithFscanf(const char* folder, const char* name) {
    DIR* dir = opendir(folder);
    if (!dir) return false;
    std::string work;
    work.reserve(10240);
    bool found = false;
    while (dirent* e = readdir(dir)) {
        if (e->d_type != DT_DIR || strspn(e->d_name, "0123456789") != strlen(e->d_name)) continue;
        FILE* f = fopen((std::string(folder) + "/" + e->d_name + "/cmdline").c_str(), "rt");
        if (!f) continue;
        work.clear();
        char c;
        while (fscanf(f, "%c", &c) == 1) work += c;
        fclose(f);
        if (work.empty()) continue;
        size_t slash = work.rfind('/');
        if (strcasecmp(work.c_str() + (slash == std::string::npos ? 0 : slash + 1), name) == 0) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

void BM_CheckProcess(benchmark::State& state) {
    const std::string& root = FakeProc();
    for (auto _ : state) benchmark::DoNotOptimize(orvex::cLinuxMain_CheckProcessInFolder(root.c_str(), "absent"));
}
BENCHMARK(BM_CheckProcess)->Unit(benchmark::kMillisecond);

void BM_CheckProcessFscanf(benchmark::State& state) {
    const std::string& root = FakeProc();
    for (auto _ : state) benchmark::DoNotOptimize(ScanWithFscanf(root.c_str(), "absent"));
}
BENCHMARK(BM_CheckProcessFscanf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
