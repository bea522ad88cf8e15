// Counts heap allocations for the benchmarks that report "allocs" (include
// from one source of a benchmark program only). Every heap block of the
// engine's lists and of std::vector comes through malloc (operator new calls
// it); glibc's own entry does the work.
#pragma once

#include <malloc.h>  // its declaration first: the one below replaces it

#include <atomic>
#include <cstddef>

static std::atomic<long> g_Allocations{0};

extern "C" void* __libc_malloc(size_t bytes);
extern "C" void* malloc(size_t bytes) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(bytes);
}
