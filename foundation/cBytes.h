// cBytes: little-endian fields of files and pixel blocks, read and written
// byte by byte so that neither alignment nor the machine's order matters.
#pragma once

#include <cstdint>

namespace orvex {

struct cBytes {
    static unsigned GetU16(const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }
    static uint32_t GetU32(const unsigned char* p) {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    static uint64_t GetU64(const unsigned char* p) { return uint64_t(GetU32(p)) | uint64_t(GetU32(p + 4)) << 32; }

    static void PutU16(unsigned char* p, unsigned v) {
        p[0] = (unsigned char)v;
        p[1] = (unsigned char)(v >> 8);
    }
    static void PutU32(unsigned char* p, uint32_t v) {
        for (int i = 0; i < 4; i++) p[i] = (unsigned char)(v >> (8 * i));
    }
    static void PutU64(unsigned char* p, uint64_t v) {
        PutU32(p, uint32_t(v));
        PutU32(p + 4, uint32_t(v >> 32));
    }
};

}  // namespace orvex
