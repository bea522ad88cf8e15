// cCodecMd5: what the MD5 mesh and animation readers share: the joint of the
// text's skeleton, the line reader with its count checks, the completion of
// a quaternion from x, y, z, and the change into the engine's axes and scale.
#pragma once

#include <cstdint>

#include "foundation/cList.h"
#include "foundation/cMat4.h"
#include "foundation/cQuat.h"
#include "foundation/cStr.h"
#include "foundation/cVec3.h"

namespace orvex {

class cFile;

// A joint as the texts give it: relative to its parent in an animation's
// base pose, in object space in a mesh's bind pose and once posed.
struct cCodecMd5_Joint {
    cStr Name;
    int Parent = -1;                          // index in the same list, negative for none
    cCodecMd5_Joint* ParentJoint = nullptr;  // that entry, null for none
    cVec3 Pos = cVec3(0, 0, 0);
    cQuat Orient = cQuat(0, 0, 0, -1);
};

// Token delimiters: statements, the lines of joint, hierarchy and mesh
// blocks (quoted names and parenthesised vectors become plain tokens), and
// base frame lines.
constexpr const char* cCodecMd5_StatementDelimiters = " \t";
constexpr const char* cCodecMd5_BlockDelimiters = " \t()\"";
constexpr const char* cCodecMd5_BaseFrameDelimiters = " \t()";

// The shortest text of one entry that a count statement announces: its line
// of one-character tokens with single separators, and the line break.
struct cCodecMd5_MinText {
    static constexpr int64_t MeshJoint = sizeof("a 0 0 0 0 0 0 0\n") - 1;
    static constexpr int64_t Mesh = sizeof("mesh\n}\n") - 1;
    static constexpr int64_t Vert = sizeof("vert 0 0 0 0 0\n") - 1;
    static constexpr int64_t Tri = sizeof("tri 0 0 0 0\n") - 1;
    static constexpr int64_t Weight = sizeof("weight 0 0 0 0 0 0\n") - 1;
    // An animation's joint: its hierarchy line and its base frame line.
    static constexpr int64_t AnimJoint = sizeof("a 0 0 0\n") - 1 + sizeof("0 0 0 0 0 0\n") - 1;
    static constexpr int64_t Frame = sizeof("frame 0\n}\n") - 1;
    static constexpr int64_t AnimatedComponent = sizeof("0 ") - 1;
};

/*
================================================================================
cCodecMd5_Reader

Lines of an MD5 text, split into tokens; lines without tokens are skipped.
Every number must parse. A count statement may not announce more entries
than the text after it could hold, each entry taking at least its shortest
text (cCodecMd5_MinText), and the texts all counts of a file announce must
fit in its size together: lists are sized from counts before their lines are
read, so a count backed by nothing but padding must not size them.
================================================================================
*/
class cCodecMd5_Reader {
public:
    explicit cCodecMd5_Reader(const cFile& file);

    // The next line with tokens, split at the delimiters; false at the end.
    bool Next(const char* delimiters);
    const cList<cStr>& Tokens() const { return m_Tokens; }
    int Count() const { return m_Tokens.Count(); }
    // Whether the first token is the keyword (compared with case).
    bool Is(const char* keyword) const;

    // Token i as a number; false when it does not parse.
    bool Int(int i, int* out) const;
    bool Float(int i, float* out) const;
    // Tokens i, i + 1, i + 2.
    bool Vec3(int i, cVec3* out) const;
    // The count of a "numX n" line (two tokens at least) whose entries take
    // entryBytes each at least, under the rule above; a count the text cannot
    // hold is logged.
    bool EntryCount(int* out, int64_t entryBytes);

private:
    const cFile& m_File;
    cStr m_Line;
    cList<cStr> m_Tokens;
    int64_t m_Promised = 0;  // bytes all count statements so far announced
};

// w from x, y, z: 0 when 1 - x² - y² - z² is below cMath::Epsilon, else
// minus its square root (never positive).
float cCodecMd5_CompleteW(float x, float y, float z);
// The orientation a line gives by x, y, z, w completed.
inline cQuat cCodecMd5_Orientation(const cVec3& xyz) {
    return cQuat(xyz.x, xyz.y, xyz.z, cCodecMd5_CompleteW(xyz.x, xyz.y, xyz.z));
}
// The Hamilton product a ⊗ b (a on the left).
cQuat cCodecMd5_Hamilton(const cQuat& a, const cQuat& b);

/*
================================================================================
cCodecMd5_Axes

The texts' space into the engine's: RotationX(-90) · Scaling(0.5), so
(x, y, z) becomes about (0.5 x, 0.5 z, -0.5 y); orientations turned by the
rotation's quaternion on the left.
================================================================================
*/
struct cCodecMd5_Axes {
    cMat4 Matrix;
    cQuat Rotation;

    cCodecMd5_Axes();
    cVec3 Point(const cVec3& p) const;
    cQuat Orient(const cQuat& o) const { return cCodecMd5_Hamilton(Rotation, o); }
};

// Reads a block of one entry per line up to its "}", which must close
// exactly count lines: readLine(i) fills entry i from a line of at least
// `tokens` tokens and says whether it read.
template <class ReadLine>
bool cCodecMd5_ReadBlock(cCodecMd5_Reader& in, const char* delimiters, int count, int tokens, ReadLine readLine) {
    int read = 0;
    while (in.Next(delimiters)) {
        if (in.Is("}")) return read == count;
        if (in.Count() < tokens || read >= count || !readLine(read++)) return false;
    }
    return false;  // the file ended inside the block
}

// Sets a list to count default entries (a list of structs whose members
// have defaults), whatever its slots held before.
template <class T>
void cCodecMd5_Reset(cList<T>* list, int count) {
    list->SetCount(count);
    for (int i = 0; i < count; i++) (*list)[i] = T();
}

}  // namespace orvex
