#include "foundation/cMath.h"

#include <cstdint>
#include <cstring>

#include "foundation/cStr.h"

namespace orvex {

/*
================================================================================
Random generator

A linear congruential generator; a draw is the float in [1, 2) whose mantissa
is the low 23 bits of the new state.
================================================================================
*/
namespace {

uint32_t s_RandSeed = 0;

float NextOneToTwo() {
    s_RandSeed = s_RandSeed * 1664525u + 1013904223u;
    uint32_t bits = (s_RandSeed & 0x007FFFFFu) | 0x3F800000u;
    float f;
    memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace

void cMath::Randomize(unsigned seed) { s_RandSeed = seed; }

float cMath::Rand01() { return NextOneToTwo() - 1.0f; }

bool cMath::RandBool() { return NextOneToTwo() - 1.0f > 0.5f; }

float cMath::RandRange1() { return NextOneToTwo() * 2.0f - 3.0f; }

/*
================================================================================
Half floats
================================================================================
*/
unsigned short cMath::Float2Half(float f) {
    uint32_t bits;
    memcpy(&bits, &f, sizeof bits);
    uint32_t sign = (bits >> 16) & 0x8000u;
    uint32_t exponent = (bits >> 23) & 0xFFu;
    uint32_t mantissa = bits & 0x007FFFFFu;

    if (exponent <= 112) {
        // Zeros, float subnormals and half subnormals. Shifts of 32 or more are
        // undefined in C++; they would drop every bit, so they give 0.
        uint32_t shift = 113 - exponent;
        uint32_t shifted = shift < 32 ? (mantissa | 0x00800000u) >> shift : 0;
        return (unsigned short)(sign | ((shifted + 0x1000u) >> 13));
    }
    if (exponent == 255) {
        if (mantissa == 0) return (unsigned short)(sign | 0x7C00u);
        uint32_t payload = mantissa >> 13;
        if (payload == 0) payload = 1;  // keep the NaN a NaN
        return (unsigned short)(sign | 0x7C00u | payload);
    }
    mantissa += 0x1000u;  // half a unit of the dropped bits: ties go away from zero
    uint32_t halfExponent;
    uint32_t halfMantissa;
    if (mantissa & 0x00800000u) {
        halfExponent = exponent - 111;
        halfMantissa = 0;
    } else {
        halfExponent = exponent - 112;
        halfMantissa = mantissa >> 13;
    }
    if (halfExponent >= 31) return (unsigned short)(sign | 0x7C00u);
    return (unsigned short)(sign | (halfExponent << 10) | halfMantissa);
}

float cMath::Half2Float(unsigned short h) {
    uint32_t sign = uint32_t(h & 0x8000u) << 16;
    uint32_t exponent = (h >> 10) & 0x1Fu;
    uint32_t mantissa = h & 0x3FFu;
    uint32_t bits;
    if (exponent == 31) {
        bits = sign | 0x7F800000u | (mantissa << 13);
    } else if (exponent == 0 && mantissa == 0) {
        bits = sign;
    } else if (exponent == 0) {
        int k = 0;  // normalise the subnormal
        while (!(mantissa & 0x400u)) {
            mantissa <<= 1;
            k++;
        }
        bits = sign | (uint32_t(113 - k) << 23) | ((mantissa & 0x3FFu) << 13);
    } else {
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    }
    float f;
    memcpy(&f, &bits, sizeof f);
    return f;
}

/*
================================================================================
Byte order
================================================================================
*/
namespace {

void ReverseBytes(unsigned char* p, int size) {
    for (int i = 0, j = size - 1; i < j; i++, j--) {
        unsigned char t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
}

void* SwapItems(void* data, int size, int count) {
    unsigned char* p = static_cast<unsigned char*>(data);
    for (int i = 0; i < count; i++, p += size) ReverseBytes(p, size);
    return p;
}

// "4d2w" -> "ddddww"; a number with no letter after it ends the layout.
cStr ExpandLayout(const char* layout) {
    cStr expanded;
    long long repeat = -1;  // -1: no number pending
    for (const char* c = layout; *c; c++) {
        if (*c >= '0' && *c <= '9') {
            if (repeat < 0) repeat = 0;
            if (repeat < INT_MAX) repeat = repeat * 10 + (*c - '0');  // saturates, never overflows
            continue;
        }
        int times = repeat < 0 ? 1 : int(repeat < INT_MAX ? repeat : INT_MAX);
        if (times > 0) expanded.Append(*c, times);
        repeat = -1;
    }
    return expanded;
}

}  // namespace

void* cMath::EndianSwap2(void* data, int count) { return SwapItems(data, 2, count); }

void* cMath::EndianSwap4(void* data, int count) { return SwapItems(data, 4, count); }

void* cMath::EndianSwap8(void* data, int count) { return SwapItems(data, 8, count); }

void* cMath::EndianSwap(void* data, const char* layout, int count) {
    if (!layout) return data;
    cStr expanded = ExpandLayout(layout);
    unsigned char* p = static_cast<unsigned char*>(data);
    for (int record = 0; record < count; record++) {
        for (int i = 0; i < expanded.Length; i++) {
            switch (expanded.Str[i]) {
                case 'b': p += 1; break;
                case 'w': ReverseBytes(p, 2); p += 2; break;
                case 'd': ReverseBytes(p, 4); p += 4; break;
                case 'q': ReverseBytes(p, 8); p += 8; break;
                default: break;  // not a layout letter: consumes nothing
            }
        }
    }
    return p;
}

}  // namespace orvex
