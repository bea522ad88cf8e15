// cImageChannel: reading and writing one channel value of an uncompressed
// pixel as a float (an internal header of image/).
#pragma once

#include <cstring>

#include "foundation/cBytes.h"
#include "foundation/cMath.h"
#include "image/cFormat.h"

namespace orvex {

/*
================================================================================
cImageChannel

Integer channels read as fractions of their largest value and are written
back clamped to 0..1 and rounded; half floats and floats pass as they are.
16-bit and float values are little-endian.
================================================================================
*/
struct cImageChannel {
    enum Kind { Byte, Short, Half, Float };

    static Kind KindOf(cFormat::Enum format) {
        if (format <= cFormat::Rgba8) return Byte;
        if (format <= cFormat::Rgba16) return Short;
        if (format <= cFormat::Rgba16f) return Half;
        return Float;
    }
    static int Bytes(Kind kind) { return kind == Byte ? 1 : kind == Float ? 4 : 2; }

    static float Read(Kind kind, const unsigned char* p) {
        switch (kind) {
            case Byte: return float(p[0]) * 0.003921569f;       // 1 / 255
            case Short: return float(cBytes::GetU16(p)) * 1.5259022e-5f;  // 1 / 65535
            case Half: return cMath::Half2Float((unsigned short)cBytes::GetU16(p));
            case Float: break;
        }
        float v;
        memcpy(&v, p, 4);
        return v;
    }

    static void Write(Kind kind, unsigned char* p, float v) {
        switch (kind) {
            case Byte: p[0] = (unsigned char)int(Unit(v) * 255.0f + 0.5f); return;
            case Short: cBytes::PutU16(p, unsigned(int(Unit(v) * 65535.0f + 0.5f))); return;
            case Half: cBytes::PutU16(p, cMath::Float2Half(v)); return;
            case Float: memcpy(p, &v, 4); return;
        }
    }

    // v clamped to 0..1; NaN gives 0.
    static float Unit(float v) { return v > 1.0f ? 1.0f : v > 0.0f ? v : 0.0f; }
};

}  // namespace orvex
