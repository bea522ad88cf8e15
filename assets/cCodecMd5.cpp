// cCodecMd5: the line reader, quaternion completion and axis change shared
// by the MD5 mesh and animation readers.
#include "assets/cCodecMd5.h"

#include <cmath>

#include "foundation/cFile.h"
#include "foundation/cLog.h"
#include "foundation/cMath.h"

namespace orvex {

/* ==== cCodecMd5_Reader ==== */

cCodecMd5_Reader::cCodecMd5_Reader(const cFile& file) : m_File(file) {}

// Reads up to the next "\r\n" break and splits into m_Tokens again on each pass. Blank or
// delimiter-only lines give no tokens and are passed over, so the callers always see the tokens of
// a line that had some. It is false once ReadString fails, and that ends every block reader's
// loop.
bool cCodecMd5_Reader::Next(const char* delimiters) {
    do {
        if (!m_File.ReadString(&m_Line, "\r\n")) return false;
        cStr::Split(m_Line.Ptr(), &m_Tokens, delimiters);
    } while (m_Tokens.Count() == 0);
    return true;
}

// The Count guard makes an empty token list compare false instead of indexing it.
bool cCodecMd5_Reader::Is(const char* keyword) const { return m_Tokens.Count() > 0 && m_Tokens[0] == keyword; }

// An index at or past the token count gives false, the same as a token that does not parse.
bool cCodecMd5_Reader::Int(int i, int* out) const { return i < m_Tokens.Count() && cStr::ToInt(m_Tokens[i].Ptr(), out); }

bool cCodecMd5_Reader::Float(int i, float* out) const {
    return i < m_Tokens.Count() && cStr::ToFloat(m_Tokens[i].Ptr(), out);
}

// Stops at the first failing component; components already parsed stay written in out.
bool cCodecMd5_Reader::Vec3(int i, cVec3* out) const { return Float(i, &out->x) && Float(i + 1, &out->y) && Float(i + 2, &out->z); }

// Example: "numJoints 3" with AnimJoint (8 + 12 = 20 bytes) needs 60 bytes. With 59 bytes left,
// left becomes 60 and the count passes; with 58 left, it fails.
bool cCodecMd5_Reader::EntryCount(int* out, int64_t entryBytes) {
    if (!Int(1, out) || *out < 0) return false;
    // The file's last line needs no line break: one byte of slack.
    const int64_t needed = *out * entryBytes, left = m_File.BytesLeft() + 1;
    // Added before either check, and for every count statement, a restated one included.
    m_Promised += needed;
    if (needed > left) {
        cLog::Message("MD5 text: \"%s %d\" needs at least %lld bytes of entries, and %lld bytes follow",
                      m_Tokens[0].Ptr(), *out, (long long)needed, (long long)left - 1);
        return false;
    }
    // All counts announced so far must fit the whole file plus the same byte of slack. In a
    // 100-byte file, two counts of 60 bytes each can fit what follows them, but the second fails
    // here because 120 > 101.
    if (m_Promised > m_File.Size() + 1) {
        cLog::Message("MD5 text: \"%s %d\" needs at least %lld bytes of entries, more than the %d bytes of the file"
                      " leave beside the entries of the counts before it",
                      m_Tokens[0].Ptr(), *out, (long long)needed, m_File.Size());
        return false;
    }
    return true;
}

/* ==== cCodecMd5 quaternions and axes ==== */

float cCodecMd5_CompleteW(float x, float y, float z) {
    // Example: x 0.6, y 0, z 0 give t 0.64 and w -0.8. Components whose squares reach 1 give w 0
    // instead of the square root of a negative.
    const float t = 1.0f - x * x - y * y - z * z;
    return t < cMath::Epsilon ? 0.0f : -std::sqrt(t);
}

cQuat cCodecMd5_Hamilton(const cQuat& a, const cQuat& b) {
    return cQuat(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,  //
                 a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,  //
                 a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,  //
                 a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

cCodecMd5_Axes::cCodecMd5_Axes()
    : Matrix(cMat4::RotationX(-90.0f) * cMat4::Scaling(0.5f)), Rotation(cMat4::RotationX(-90.0f).ToQuat()) {}

cVec3 cCodecMd5_Axes::Point(const cVec3& p) const {
    // A copy, since TransformCoordinate works in place on an array of points (here one).
    cVec3 out = p;
    cVec3::TransformCoordinate(&out, 1, Matrix);
    return out;
}

}  // namespace orvex
