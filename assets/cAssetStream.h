// cAssetReader, cAssetWriter: the encodings the engine's binary asset formats
// share (little-endian fields without padding, length-prefixed strings, q15
// unit floats, quaternions by x, y, z), over a cFile.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "foundation/cBytes.h"
#include "foundation/cFile.h"
#include "foundation/cQuat.h"
#include "foundation/cStr.h"
#include "foundation/cVec3.h"

namespace orvex {

/*
================================================================================
cAssetCodec

Value conversions of the formats.
================================================================================
*/
struct cAssetCodec {
    // Strings and counts stay below this (16-bit fields whose top bit is
    // refused by every reader).
    static constexpr int MaxShort = 0x7FFF;

    // v · 32767 truncated toward zero, low 16 bits. A value no int holds (NaN,
    // huge) gives 0, as the processor's conversion would (0x80000000).
    static uint16_t ToQ15(float v) { return uint16_t(TruncateToInt(double(v) * 32767.0)); }
    static float FromQ15(unsigned bits) { return float(double(int16_t(bits)) / 32767.0); }
    // The pose and camera formats' 16-bit forms, with the products in float
    // as those formats define them: q15 is v · 32767 and q15/256 is
    // (v · 32767) · 1/256 (range about ±256), truncated toward zero. False for
    // a value whose truncation leaves the int16 range (NaN, infinities, large
    // values), which those writers refuse rather than wrap.
    static bool ToQ15Checked(float v, int16_t* out) { return Int16Checked(v * 32767.0f, out); }
    static bool ToQ15x256Checked(float v, int16_t* out) { return Int16Checked((v * 32767.0f) * 0.00390625f, out); }
    static float FromQ15x256(unsigned bits) { return float(double(int16_t(bits)) * 256.0 / 32767.0); }
    static bool Int16Checked(float v, int16_t* out) {
        if (!(v > -32769.0f && v < 32768.0f)) return false;
        *out = int16_t(v);
        return true;
    }
    // Truncated toward zero; 0x80000000 for NaN or out of range.
    static int32_t TruncateToInt(double d) {
        if (!(d > -2147483649.0 && d < 2147483648.0)) return INT32_MIN;
        return int32_t(d);
    }
    static float FloatFromBits(uint32_t bits) {
        float f;
        memcpy(&f, &bits, 4);
        return f;
    }
    static uint32_t BitsOfFloat(float f) {
        uint32_t bits;
        memcpy(&bits, &f, 4);
        return bits;
    }
};

/*
================================================================================
cAssetReader

Reads from a file's position on; every field is taken only when all its bytes
remain, and the first short or invalid field fails the read. Finish writes the
position back into the file.
================================================================================
*/
class cAssetReader {
public:
    explicit cAssetReader(const cFile& file)
        : m_File(file), m_At(file.Data.Ptr() + file.ClampedPos()), m_End(file.Data.Ptr() + file.Size()) {}

    int64_t BytesLeft() const { return int64_t(m_End - m_At); }
    // count records of recordBytes each still fit in what is left (64 bits).
    bool Holds(int64_t count, int64_t recordBytes) const { return count >= 0 && count * recordBytes <= BytesLeft(); }
    // The next n bytes, or null when fewer remain.
    const unsigned char* Take(int64_t n) {
        if (n < 0 || n > BytesLeft()) return nullptr;
        const unsigned char* p = m_At;
        m_At += n;
        return p;
    }
    void Finish() const { m_File.Pos = int(m_At - m_File.Data.Ptr()); }

    bool U8(unsigned* v) { return Get(1, v, [](const unsigned char* p) { return unsigned(p[0]); }); }
    bool U16(unsigned* v) { return Get(2, v, cBytes::GetU16); }
    bool I16(int* v) { return Get(2, v, [](const unsigned char* p) { return int(int16_t(cBytes::GetU16(p))); }); }
    bool I32(int* v) { return Get(4, v, [](const unsigned char* p) { return int(int32_t(cBytes::GetU32(p))); }); }
    bool U32(uint32_t* v) { return Get(4, v, cBytes::GetU32); }
    bool F32(float* v) { return Get(4, v, [](const unsigned char* p) { return cAssetCodec::FloatFromBits(cBytes::GetU32(p)); }); }
    bool Vec3(cVec3* v) {
        const unsigned char* p = Take(12);
        if (!p) return false;
        *v = cVec3(GetF32(p), GetF32(p + 4), GetF32(p + 8));
        return true;
    }
    // Length below 0x8000, all bytes present, none of them zero.
    bool String(cStr* out) {
        unsigned length;
        if (!U16(&length) || length > unsigned(cAssetCodec::MaxShort)) return false;
        const unsigned char* p = Take(length);
        if (!p || (length > 0 && memchr(p, 0, length))) return false;
        out->Copy(reinterpret_cast<const char*>(p), 0, int(length));
        return true;
    }
    // x, y, z as q15; w rebuilt non-negative.
    bool Quat(cQuat* q) {
        const unsigned char* p = Take(6);
        if (!p) return false;
        *q = QuatFromQ15(p);
        return true;
    }

    // Unchecked fields inside a record already taken.
    static float GetF32(const unsigned char* p) { return cAssetCodec::FloatFromBits(cBytes::GetU32(p)); }
    static float GetQ15(const unsigned char* p) { return cAssetCodec::FromQ15(cBytes::GetU16(p)); }
    static cQuat QuatFromQ15(const unsigned char* p) { return QuatFromXyz(GetQ15(p), GetQ15(p + 2), GetQ15(p + 4)); }
    static float GetQ15x256(const unsigned char* p) { return cAssetCodec::FromQ15x256(cBytes::GetU16(p)); }
    // The stored x, y, z with w rebuilt non-negative.
    static cQuat QuatFromXyz(float x, float y, float z) {
        float w2 = 1.0f - (x * x + y * y + z * z);
        w2 = w2 < 0.0f ? 0.0f : (w2 > 1.0f ? 1.0f : w2);
        return cQuat(x, y, z, std::sqrt(w2));
    }

private:
    template <class T, class Decode>
    bool Get(int n, T* v, Decode decode) {
        const unsigned char* p = Take(n);
        if (!p) return false;
        *v = T(decode(p));
        return true;
    }

    const cFile& m_File;
    const unsigned char* m_At;
    const unsigned char* m_End;
};

/*
================================================================================
cAssetWriter

Collects a file's bytes in one buffer, so a large asset is inserted into the
target file with a single move.
================================================================================
*/
class cAssetWriter {
public:
    cList<unsigned char> Bytes;

    // Capacity for n more bytes, so the appends that follow do not move them.
    void Reserve(int n) {
        const int count = Bytes.Count();
        Bytes.SetCount(count + n);
        Bytes.SetCount(count);
    }
    // Room for n more bytes at the end; the pointer to fill them.
    unsigned char* Append(int n) {
        const int at = Bytes.Count();
        Bytes.SetCount(at + n);
        return Bytes.Ptr() + at;
    }
    void U8(unsigned v) { *Append(1) = (unsigned char)v; }
    void U16(unsigned v) { cBytes::PutU16(Append(2), v); }
    void U32(uint32_t v) { cBytes::PutU32(Append(4), v); }
    void F32(float v) { U32(cAssetCodec::BitsOfFloat(v)); }
    void Vec3(const cVec3& v) {
        unsigned char* p = Append(12);
        PutF32(p, v.x);
        PutF32(p + 4, v.y);
        PutF32(p + 8, v.z);
    }
    // The caller has checked the length (below 0x8000) and the absence of
    // zero bytes.
    void String(const cStr& s) {
        U16(unsigned(s.Length));
        if (s.Length > 0) memcpy(Append(s.Length), s.Ptr(), size_t(s.Length));
    }
    void Quat(const cQuat& q) { PutQuatQ15(Append(6), q); }

    static void PutF32(unsigned char* p, float v) { cBytes::PutU32(p, cAssetCodec::BitsOfFloat(v)); }
    static void PutQ15(unsigned char* p, float v) { cBytes::PutU16(p, cAssetCodec::ToQ15(v)); }
    // The checked forms of cAssetCodec; false, writing nothing, for a value
    // the field cannot hold.
    static bool PutQ15Checked(unsigned char* p, float v) { return PutInt16(p, v, cAssetCodec::ToQ15Checked); }
    static bool PutQ15x256Checked(unsigned char* p, float v) { return PutInt16(p, v, cAssetCodec::ToQ15x256Checked); }
    static bool PutInt16(unsigned char* p, float v, bool (*convert)(float, int16_t*)) {
        int16_t s;
        if (!convert(v, &s)) return false;
        cBytes::PutU16(p, uint16_t(s));
        return true;
    }
    // Negated when w < 0 so that the reader's non-negative w rebuilds it.
    static void PutQuatQ15(unsigned char* p, const cQuat& q) {
        const float s = q.w < 0 ? -1.0f : 1.0f;
        PutQ15(p, q.x * s);
        PutQ15(p + 2, q.y * s);
        PutQ15(p + 4, q.z * s);
    }
    // A string the formats can hold: below 0x8000 bytes, no zero byte.
    static bool Storable(const cStr& s) {
        return s.Length <= cAssetCodec::MaxShort && !memchr(s.Ptr(), 0, size_t(s.Length));
    }

    // Inserts the bytes at the file's position; false when the file cannot
    // grow by that much.
    bool WriteTo(cFile* file) const {
        if (!file->CanGrowBy(Bytes.Count())) return false;
        file->WriteBytes(Bytes.Ptr(), Bytes.Count());
        return true;
    }
};

}  // namespace orvex
