// Storage of the foundation against the standard library: the block pool
// against malloc/free, strings against std::string, lists against std::vector.
// Compare the reported times of each pair; the ratio is the figure of interest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "foundation/cList.h"
#include "foundation/cPool.h"
#include "foundation/cStr.h"

using namespace orvex;

// --- cPool against malloc/free, sizes 8 to 128, on 1 and 8 threads ---

static void BM_PoolAllocFree(benchmark::State& state) {
    // range(0) walks 8, 16, 32, 64 and 128 (RangeMultiplier 2 over 8..128). Each size runs on 1
    // and on 8 threads, which makes ten runs in all.
    const int size = int(state.range(0));
    unsigned char* blocks[64];
    for (auto _ : state) {
        // All 64 blocks are taken before any is returned, so each iteration holds 64 live blocks
        // at once. Items processed is therefore iterations × 64.
        for (auto& b : blocks) b = cPool::Alloc(size);
        // Free is given the same size the block was allocated with.
        for (auto& b : blocks) cPool::Free(b, size);
        benchmark::DoNotOptimize(blocks);
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_PoolAllocFree)->RangeMultiplier(2)->Range(8, 128)->Threads(1)->Threads(8);

static void BM_MallocFree(benchmark::State& state) {
    const size_t size = size_t(state.range(0));
    void* blocks[64];
    for (auto _ : state) {
        // Same shape as BM_PoolAllocFree: 64 malloc calls, then 64 frees, per iteration.
        for (auto& b : blocks) b = malloc(size);
        for (auto& b : blocks) free(b);
        benchmark::DoNotOptimize(blocks);
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_MallocFree)->RangeMultiplier(2)->Range(8, 128)->Threads(1)->Threads(8);

// --- cStr against std::string ---

static const char* kText = "a text of moderate length, like a path or a member name";

static void BM_cStrCopy(benchmark::State& state) {
    cStr source(kText);
    for (auto _ : state) {
        // The copy is built and destroyed inside the loop, so the time includes both its
        // construction and its destructor.
        cStr copy(source);
        benchmark::DoNotOptimize(copy.Str);
    }
}
BENCHMARK(BM_cStrCopy);

static void BM_StdStringCopy(benchmark::State& state) {
    std::string source(kText);
    for (auto _ : state) {
        std::string copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_StdStringCopy);

static void BM_cStrAppend(benchmark::State& state) {
    for (auto _ : state) {
        cStr s;
        // Each iteration starts from an empty string and appends 6 bytes 100 times, ending at 600
        // characters. Growth of the buffer is therefore part of the time.
        for (int i = 0; i < 100; i++) s.Append("token ", 0, 6);
        benchmark::DoNotOptimize(s.Str);
    }
}
BENCHMARK(BM_cStrAppend);

static void BM_StdStringAppend(benchmark::State& state) {
    for (auto _ : state) {
        std::string s;
        for (int i = 0; i < 100; i++) s.append("token ", 6);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_StdStringAppend);

static void BM_cStrFormat(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // i++ changes the number every iteration, so the result is never one constant string. For
        // i = 7 it is "Textures/Folder/7.png".
        cStr s = cStr::Format("%s/%d.png", "Textures/Folder", i++);
        benchmark::DoNotOptimize(s.Str);
    }
}
BENCHMARK(BM_cStrFormat);

static void BM_StdStringFormat(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // The same text as BM_cStrFormat, built by concatenation and std::to_string.
        std::string s = std::string("Textures/Folder") + "/" + std::to_string(i++) + ".png";
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_StdStringFormat);

// --- cList against std::vector ---

static void BM_cListAdd(benchmark::State& state) {
    for (auto _ : state) {
        cList<int> list;
        // A new list is created per iteration and filled from empty with 10000 adds, so every
        // reallocation while it grows is measured.
        for (int i = 0; i < 10000; i++) list.Add(i);
        benchmark::DoNotOptimize(list.Ptr());
    }
}
BENCHMARK(BM_cListAdd);

static void BM_VectorPushBack(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<int> list;
        for (int i = 0; i < 10000; i++) list.push_back(i);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_VectorPushBack);

// Comparing instead of subtracting keeps the result in -1..1 for any pair. The mt19937 values cast
// to int span the whole int range, where a difference could overflow.
static int CompareInts(const int* a, const int* b) { return *a < *b ? -1 : (*a > *b ? 1 : 0); }

static void BM_cListSort(benchmark::State& state) {
    std::mt19937 random(1);
    std::vector<int> values(10000);
    for (int& v : values) v = int(random());
    for (auto _ : state) {
        cList<int> list;
        // The values are generated once, outside the timed loop, with seed 1. Each iteration
        // copies them into a fresh list and sorts it, so the copy is timed just as in BM_StdSort.
        list.AddRange(values.data(), int(values.size()));
        list.Sort(CompareInts);
        benchmark::DoNotOptimize(list.Ptr());
    }
}
BENCHMARK(BM_cListSort);

static void BM_StdSort(benchmark::State& state) {
    std::mt19937 random(1);
    std::vector<int> values(10000);
    for (int& v : values) v = int(random());
    for (auto _ : state) {
        std::vector<int> list(values);
        std::sort(list.begin(), list.end());
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_StdSort);

BENCHMARK_MAIN();
