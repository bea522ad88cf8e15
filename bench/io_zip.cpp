// Archives against the common tools on the same tree of files: extracting
// (engine vs unzip) and creating (engine vs zip -9 -r); and archives of many
// empty entries in one folder, extracted (engine vs unzip) and read entry by
// entry by name (engine vs unzip -p), whose time per entry must not grow with
// the count. Each side runs once, the tool as a whole process; the counters
// give both times and their ratio (engine time / tool time, below 1 means the
// engine is faster). Both sides run warm in one process run; run it with
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchScratchFolder.h"
#include "foundation/cFile.h"
#include "io/cIO.h"
#include "io/cZip.h"

using namespace orvex;

extern char** environ;

namespace {

// A tree of about 48 MB: source-like text, noise, and long runs, in nested
// folders of a scratch folder (removed at exit).
const std::string& Tree() {
    static std::string root;
    if (!root.empty()) return root;
    root = BenchScratchFolder("orvex-bench-zip-");
    unsigned state = 1;
    for (int folder = 0; folder < 8; folder++) {
        std::string dir = root + "/tree/f" + std::to_string(folder);
        mkdir((root + "/tree").c_str(), 0775);
        mkdir(dir.c_str(), 0775);
        for (int file = 0; file < 40; file++) {
            std::string content;
            size_t size = 50000 + size_t(file) * 7000;
            while (content.size() < size) {
                state = state * 1103515245u + 12345u;
                switch (file % 3) {
                    case 0: content += "int value" + std::to_string(state % 977) + " = compute(x, y);\n"; break;
                    case 1: content += char(state >> 24); break;
                    default: content += std::string(state % 64, char('a' + state % 26)); break;
                }
            }
            FILE* f = fopen((dir + "/file" + std::to_string(file) + ".dat").c_str(), "wb");
            fwrite(content.data(), 1, content.size(), f);
            fclose(f);
        }
    }
    return root;
}

// Runs a program with an argument vector and waits for it.
bool Run(std::vector<std::string> args, const char* folder = nullptr) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (folder) posix_spawn_file_actions_addchdir_np(&actions, folder);
    pid_t pid;
    int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <class F>
double Seconds(F&& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, double engine, double tool) {
    state.SetIterationTime(engine);
    state.counters["engine_s"] = engine;
    state.counters["tool_s"] = tool;
    state.counters["ratio"] = engine / tool;
}

void BM_ExtractAgainstUnzip(benchmark::State& state) {
    const std::string& root = Tree();
    std::string archive = root + "/ref.zip";
    if (!Run({"zip", "-q", "-r", "-9", archive, "."}, (root + "/tree").c_str())) state.SkipWithError("zip failed");
    for (auto _ : state) {
        Run({"rm", "-rf", root + "/x1", root + "/x2"});
        bool ok = true;
        double engine = Seconds([&] { ok = cIO::ExtractZip(archive.c_str(), (root + "/x1").c_str(), nullptr); });
        double tool = Seconds([&] { ok = Run({"unzip", "-q", archive, "-d", root + "/x2"}) && ok; });
        if (!ok) state.SkipWithError("extraction failed");
        Report(state, engine, tool);
    }
}

void BM_CreateAgainstZip(benchmark::State& state) {
    const std::string& root = Tree();
    for (auto _ : state) {
        Run({"rm", "-f", root + "/engine.zip", root + "/tool.zip"});
        bool ok = true;
        double engine = Seconds(
            [&] { ok = cIO::CreateZip_FromFolder((root + "/tree").c_str(), (root + "/engine.zip").c_str(), false, nullptr); });
        double tool = Seconds([&] { ok = Run({"zip", "-q", "-9", "-r", root + "/tool.zip", "."}, (root + "/tree").c_str()) && ok; });
        if (!ok) state.SkipWithError("creation failed");
        Report(state, engine, tool);
        struct stat engineSize, toolSize;
        if (stat((root + "/engine.zip").c_str(), &engineSize) == 0 && stat((root + "/tool.zip").c_str(), &toolSize) == 0)
            state.counters["size_ratio"] = double(engineSize.st_size) / double(toolSize.st_size);
    }
}

// An archive of count empty stored entries "many/entry<i>.txt", written by
// Python's zipfile.
std::string ManyEntries(int count) {
    std::string archive = Tree() + "/many" + std::to_string(count) + ".zip";
    static const char* script =
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for i in range(int(sys.argv[2])): z.writestr('many/entry%06d.txt' % i, b'')\n";
    struct stat info;
    if (stat(archive.c_str(), &info) != 0) Run({"python3", "-c", script, archive, std::to_string(count)});
    return archive;
}

void ReportPerEntry(benchmark::State& state, double engine, double tool) {
    Report(state, engine, tool);
    state.counters["engine_us_per_entry"] = engine * 1e6 / double(state.range(0));
}

void BM_ExtractManyEntries(benchmark::State& state) {
    std::string archive = ManyEntries(int(state.range(0)));
    const std::string& root = Tree();
    for (auto _ : state) {
        Run({"rm", "-rf", root + "/m1", root + "/m2"});
        bool ok = true;
        double engine = Seconds([&] { ok = cIO::ExtractZip(archive.c_str(), (root + "/m1").c_str(), nullptr); });
        double tool = Seconds([&] { ok = Run({"unzip", "-q", archive, "-d", root + "/m2"}) && ok; });
        if (!ok) state.SkipWithError("extraction failed");
        ReportPerEntry(state, engine, tool);
    }
    Run({"rm", "-rf", root + "/m1", root + "/m2"});
}

void BM_LoadEveryEntryByName(benchmark::State& state) {
    std::string archive = ManyEntries(int(state.range(0)));
    for (auto _ : state) {
        bool ok = true;
        double engine = Seconds([&] {
            cIO::SourceZip zip(archive.c_str(), nullptr);
            cFile file;
            for (int i = 0; i < zip.Files.Count(); i++) ok = zip.Load(zip.Files[i].Name.Ptr(), &file) && ok;
            ok = ok && zip.Files.Count() == state.range(0);
        });
        double tool = Seconds([&] { ok = Run({"sh", "-c", "unzip -p '" + archive + "' > /dev/null"}) && ok; });
        if (!ok) state.SkipWithError("reading failed");
        ReportPerEntry(state, engine, tool);
    }
}

BENCHMARK(BM_ExtractManyEntries)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(50000)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadEveryEntryByName)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ExtractAgainstUnzip)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateAgainstZip)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
