// cSizeCheck: the overflow-checked size arithmetic every reader of file
// headers uses (archives, images, codecs), so that a size read from a file
// can never wrap into a small one.
#pragma once

#include <cstdint>

namespace orvex {

/*
================================================================================
cSizeCheck

Two kinds. The unsigned checks answer yes or no for offsets and sizes of
archives, which may use the whole 64-bit range. The saturating ones work on
sizes of 0 or more and stop at INT64_MAX, a size that is simply too large for
any limit checked afterwards, so a chain of them needs no test per step.
================================================================================
*/
struct cSizeCheck {
    // True when [offset, offset + size) lies within [0, limit): proves a span a
    // header gives stays inside the bytes present, without forming offset + size.
    static bool SpanFits(uint64_t offset, uint64_t size, uint64_t limit) {
        return offset <= limit && size <= limit - offset;
    }

    // *sum += value; false (sum unchanged) when the sum would pass UINT64_MAX:
    // proves a running total of header sizes is exact.
    static bool AddChecked(uint64_t* sum, uint64_t value) {
        if (value > UINT64_MAX - *sum) return false;
        *sum += value;
        return true;
    }

    // a * b for a, b >= 0, INT64_MAX when the product would pass it: never
    // smaller than the true product.
    static int64_t Mul(int64_t a, int64_t b) {
        if (a == 0 || b == 0) return 0;
        return a > INT64_MAX / b ? INT64_MAX : a * b;
    }

    // a + b for a, b >= 0, INT64_MAX when the sum would pass it: never smaller
    // than the true sum.
    static int64_t Add(int64_t a, int64_t b) { return a > INT64_MAX - b ? INT64_MAX : a + b; }
};

}  // namespace orvex
