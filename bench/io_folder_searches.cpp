// Folder searches against the size of what they search:
//  - cIO::SearchFilesRecursive down one chain of folders 200, 600 and 2,000
//    deep, each folder holding one file (one-letter names keep the deepest
//    path under the system's path limit);
//  - cIO::SearchFiles merging a write-folder copy of n files into a folder of
//    n files, at 2,000 and 20,000 (every other copy has a data file's name in
//    capitals, so it merges away).
// The chain's paths grow with its depth, and the system walks every path it is
// given, so the walk's time grows with about the square of the depth; the
// merge's in proportion to the files.
// Each tree is made once per size in a scratch folder of the benchmark's own
// (data/ is the data folder, write/ its write folder), outside the timing;
// the scratch folder is removed at exit. Both
// sizes run warm in one run:
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   build/bench/bench_io_folder_searches
#include <benchmark/benchmark.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>

#include "bench/BenchScratchFolder.h"
#include "io/cIO.h"

using namespace orvex;

namespace {

// The scratch folder this run made; empty before main makes it.
std::string& Scratch() {
    static std::string folder;
    return folder;
}

// Makes the scratch folder with its data/ and write/ folders, or stops the
// program naming the folder and the reason.
void MakeScratch() {
    Scratch() = BenchScratchFolder();
    for (const char* sub : {"/data", "/write"}) {
        if (mkdir((Scratch() + sub).c_str(), 0775) != 0) orvex_test::StopWithoutFolder(Scratch() + sub, errno);
    }
}

bool WriteFile(const std::string& path) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool written = fputc('x', f) != EOF;
    return fclose(f) == 0 && written;
}

// A chain of depth folders named "d" under data/top, each holding a file "f".
bool MakeChain(const std::string& top, int depth) {
    std::string folder = Scratch() + "/data/" + top;
    if (folder.size() + 2 * size_t(depth) + 2 >= PATH_MAX) {
        fprintf(stderr, "the scratch folder's path is too long for a chain %d deep\n", depth);
        return false;
    }
    bool made = mkdir(folder.c_str(), 0775) == 0;
    for (int level = 0; made && level < depth; level++) {
        folder += "/d";
        made = mkdir(folder.c_str(), 0775) == 0 && WriteFile(folder + "/f");
    }
    return made;
}

// n files in data/top and n in write/top: the even ones the data's names in
// capitals, the odd ones names of their own.
bool MakeMergedPair(const std::string& top, int n) {
    std::string data = Scratch() + "/data/" + top, copy = Scratch() + "/write/" + top;
    bool made = mkdir(data.c_str(), 0775) == 0 && mkdir(copy.c_str(), 0775) == 0;
    for (int i = 0; made && i < n; i++) {
        std::string name = "file" + std::to_string(i) + ".txt";
        made = WriteFile(data + "/" + name);
        if (i % 2 == 0)
            for (char& c : name) c = char(toupper(c));
        else
            name = "copy" + std::to_string(i) + ".txt";
        made = made && WriteFile(copy + "/" + name);
    }
    return made;
}

// The benchmark library calls each benchmark more than once: its tree is made
// on the first call only.
template <class Make>
bool MadeOnce(const std::string& top, Make make) {
    static std::map<std::string, bool> made;
    auto found = made.find(top);
    if (found == made.end()) found = made.emplace(top, make()).first;
    return found->second;
}

static void BM_WalkDeepTree(benchmark::State& state) {
    const int depth = int(state.range(0));
    const std::string top = "D" + std::to_string(depth);
    if (!MadeOnce(top, [&] { return MakeChain(top, depth); })) {
        state.SkipWithError(("cannot make the tree in " + Scratch()).c_str());
        return;
    }
    cList<cStr> files;
    for (auto _ : state) cIO::SearchFilesRecursive(top.c_str(), &files);
    if (files.Count() != depth) state.SkipWithError("a file listed other than once");
    state.SetComplexityN(depth);
}
BENCHMARK(BM_WalkDeepTree)->Arg(200)->Arg(600)->Arg(2000)->Unit(benchmark::kMillisecond);

static void BM_MergeWriteCopy(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::string top = "M" + std::to_string(n);
    if (!MadeOnce(top, [&] { return MakeMergedPair(top, n); })) {
        state.SkipWithError(("cannot make the folders in " + Scratch()).c_str());
        return;
    }
    cIO::SetDefaultSourceWriteFolder((Scratch() + "/write").c_str());
    cList<cStr> files;
    for (auto _ : state) cIO::SearchFiles(top.c_str(), &files, true);
    cIO::SetDefaultSourceWriteFolder(nullptr);
    if (files.Count() != n + n / 2) state.SkipWithError("the merged listing has the wrong count");
    state.SetComplexityN(n);
}
BENCHMARK(BM_MergeWriteCopy)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace orvex {
void cMain_OnInitPath(cStr* folder) { *folder = (Scratch() + "/data").c_str(); }
}  // namespace orvex

int main(int argc, char** argv) {
    MakeScratch();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
