/*
 * Manages the two index arrays of cHash. Init records sizes while both pointers share
 * INVALID_INDEX, Allocate makes real arrays filled with -1, ResizeIndex grows Chain in Granularity
 * steps, and Free returns both pointers to the shared table. IsAllocated compares a pointer with
 * INVALID_INDEX and guards every delete, so the shared table is never freed.
 */
#include "foundation/cHash.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace orvex {

int cHash::INVALID_INDEX[1] = {-1};

namespace {

int* NewFilled(int count) {
    // A count of zero or less still gets one slot, so the array is a real allocation and never
    // compares equal to INVALID_INDEX.
    int* array = new int[size_t(count > 0 ? count : 1)];
    for (int i = 0; i < (count > 0 ? count : 1); i++) array[i] = -1;
    return array;
}

// Truncation toward zero; values an int cannot hold (and NaN) saturate
// instead of converting undefined.
int32_t TruncateToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return int32_t(v);
}

}  // namespace

void cHash::Init(int headsSize, int chainSize) {
    Heads = INVALID_INDEX;
    Chain = INVALID_INDEX;
    HeadsSize = headsSize;
    ChainSize = chainSize;
    Granularity = 1024;
    KeyMask = headsSize - 1;
    ReadMask = 0;
}

void cHash::Allocate(int headsSize, int chainSize) {
    Free();
    Heads = NewFilled(headsSize);
    Chain = NewFilled(chainSize);
    HeadsSize = headsSize;
    ChainSize = chainSize;
    KeyMask = headsSize - 1;
    ReadMask = -1;
}

void cHash::Free() {
    if (IsAllocated(Heads)) delete[] Heads;
    if (IsAllocated(Chain)) delete[] Chain;
    Heads = INVALID_INDEX;
    Chain = INVALID_INDEX;
    ReadMask = 0;
}

void cHash::ResizeIndex(int size) {
    if (ChainSize >= size) return;
    // Rounds up to a multiple of Granularity: a size of 1500 with Granularity 1024 gives 2048.
    int newSize = (size + Granularity - 1) / Granularity * Granularity;
    if (IsAllocated(Chain)) {
        int* chain = NewFilled(newSize);
        for (int i = 0; i < ChainSize; i++) chain[i] = Chain[i];
        delete[] Chain;
        Chain = chain;
    }
    ChainSize = newSize;
}

int cHash::CalcSpread() const {
    if (!IsAllocated(Heads)) return 100;
    int* counts = new int[size_t(HeadsSize > 0 ? HeadsSize : 1)];
    long long total = 0;
    for (int h = 0; h < HeadsSize; h++) {
        int count = 0;
        // Follows the chain while it stays inside Chain and for at most
        // ChainSize links, so a bad index or a cycle cannot run away.
        for (int i = Heads[h]; i >= 0 && count <= ChainSize; i = i < ChainSize ? Chain[i] : -1) count++;
        counts[h] = count;
        total += count;
    }
    int result = 100;
    if (total > 1) {
        long long average = total / HeadsSize;
        long long error = 0;
        for (int h = 0; h < HeadsSize; h++) {
            long long off = std::llabs(counts[h] - average);
            if (off > 1) error += off - 1;
        }
        // Each chain more than one away from the average adds its distance beyond one to the
        // error. For example, a total of 10 over 2 heads split 9 and 1 gives an average of 5 and
        // an error of 3 + 3 = 6, so the result is 100 - 60 = 40.
        result = int(100 - error * 100 / total);
    }
    delete[] counts;
    return result;
}

int cHash::GenerateKey(const char* text, bool foldCase) const {
    uint32_t sum = 0;  // wraps like the 32-bit sum it stands for
    for (int p = 0; text && text[p]; p++) {
        char c = text[p];
        if (foldCase && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        // Each character is sign-extended first, so bytes above 127 subtract from the sum.
        sum += uint32_t(int32_t((signed char)c)) * uint32_t(119 + p);
    }
    // int(sum) may be negative; masking with KeyMask keeps the key within 0..HeadsSize-1 because
    // HeadsSize is a power of two.
    return int(sum) & KeyMask;
}

int cHash::GenerateKey(const cVec3& v) const {
    uint32_t sum = uint32_t(TruncateToInt(v.x)) + uint32_t(TruncateToInt(v.y)) + uint32_t(TruncateToInt(v.z));
    return int(sum) & KeyMask;
}

}  // namespace orvex
