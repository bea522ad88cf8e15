// cIO::SearchFilesRecursive over n folders, each holding one file and a link
// back to the top of the walk, at 100 and 1,000 folders. Each real folder is
// walked once, so the links cost one look each and ten times the folders
// cost about ten times the time (the fitted "BigO" line); before, each link
// walked the whole tree again, without end. The tree is made once per size in
// a fresh data folder (removed at exit), outside the timing. One run, warm:
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   build/bench/bench_io_folder_loops
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchScratchFolder.h"
#include "io/cIO.h"

using namespace orvex;

namespace orvex {
void cMain_OnInitPath(cStr* folder) { *folder = BenchDataFolder(folder->Ptr(), {}).c_str(); }
}  // namespace orvex

namespace {

static void BM_WalkFoldersLinkedToTheTop(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::string top = "Loops" + std::to_string(n);
    const std::string root = std::string(cIO::GetDefaultSourceFolder().Ptr()) + "/" + top;
    for (int f = 0; f < n; f++) {
        std::string folder = root + "/F" + std::to_string(f);
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/file.txt") << "x";
        symlink("..", (folder + "/top").c_str());
    }
    cList<cStr> files;
    for (auto _ : state) cIO::SearchFilesRecursive(top.c_str(), &files);
    if (files.Count() != n) state.SkipWithError("a file listed other than once");
    state.SetComplexityN(n);
}
BENCHMARK(BM_WalkFoldersLinkedToTheTop)->Arg(100)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
