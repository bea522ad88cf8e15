// The main of the benchmark programs that free and rebuild large lists every
// iteration: glibc keeps freed memory and serves even large blocks from the
// heap (the effect of
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_max=0),
// so both sides run warm and page faults do not drown what is measured.
#pragma once

#include <benchmark/benchmark.h>

#include <malloc.h>

#define ORVEX_BENCHMARK_MAIN_KEEPING_FREED_MEMORY() \
    int main(int argc, char** argv) {               \
        mallopt(M_TRIM_THRESHOLD, 2000000000);      \
        mallopt(M_MMAP_MAX, 0);                     \
        benchmark::Initialize(&argc, argv);         \
        benchmark::RunSpecifiedBenchmarks();        \
        benchmark::Shutdown();                      \
        return 0;                                   \
    }
