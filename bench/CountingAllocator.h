// Counts the process's heap allocations (malloc and friends, so the GL
// driver's own are counted too) for benchmarks that report allocations per
// operation. Include it in exactly one file of a benchmark program: it
// replaces the C library's allocation entry points.
#pragma once

#include <atomic>
#include <cstddef>

static std::atomic<long> s_Allocations{0};

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);

extern "C" void* malloc(size_t size) {
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, size_t size) {
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
extern "C" void* memalign(size_t alignment, size_t size) {
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
