// cCodecObj: Wavefront OBJ text as a static cModel (extension "Obj"), read
// through a cRawMesh welded into one mesh per material, and written as
// positions, texture coordinates, normals and one group per mesh.
#pragma once

#include "foundation/cList.h"
#include "foundation/cStr.h"
#include "foundation/cVec.h"
#include "io/cIO.h"

namespace orvex {

class cFile;
class cModel;
class cRawMesh;

/*
================================================================================
cCodecObj

Reads "v", "vt", "vn", "f" and "usemtl" (the name after its last ':'); other
statements are ignored. A short statement, a position number 0 or one that
addresses no position read so far logs a warning with the line and fails the
read, as does a face that would take the triangles past what an int counts,
or one whose memory is refused. Writes no material library, groups are not
read back.
================================================================================
*/
class cCodecObj : public cIO::ModelCodec {
public:
    bool Encodes() const override { return true; }
    // A failed read leaves an empty static model.
    bool Decode(const cFile& file, cModel* model) override;
    // Never fails. Lines end in CR LF, numbers with six decimals.
    bool Encode(const cModel& model, cFile* file) override;
};

// One line of the text as read, comment included (warnings show it whole),
// and how much of it comes before the comment. Its tokens are read in place
// (cCodecObj_Tokens), so a face of millions of corners costs no string per
// corner. Each read owns one, so reads may overlap.
struct cCodecObj_Line {
    cStr Buffer;
    int End = 0;  // characters before the first '#' (or a 0 byte)
};

// The blank- or tab-separated tokens of a line before its comment, in order,
// read where they stand: a token is its first character and its length.
class cCodecObj_Tokens {
public:
    explicit cCodecObj_Tokens(const cCodecObj_Line& line)
        : m_Next(line.Buffer.Ptr()), m_End(line.Buffer.Ptr() + line.End) {}
    // The next token; false after the last.
    bool Next(const char** token, int* length);
    // How many tokens follow; the cursor stays.
    int Count() const;

private:
    const char* m_Next;
    const char* m_End;
};

// The text into the raw mesh (positions, texture coordinates, normals,
// polygons, materials); false with a warning at the first bad statement, or
// when memory for what the text holds is refused.
bool cCodecObj_Decode(const cFile& file, cRawMesh* mesh);
// The next line into line (runs of CR and LF end a line and are skipped):
// -1 at the end, 0 for a line without tokens, 1 otherwise, -2 when memory for
// the line is refused.
int cCodecObj_LoadLine(const cFile& file, cCodecObj_Line* line);
// Appends the face of the corners tokens (the line's tokens after "f", which
// the caller has counted) to the polygon stream; false with a warning naming
// line for a position number 0 or one outside the positions read, or when
// memory for the face is refused. A face of millions of corners is read once
// to count and once to add.
bool cCodecObj_AddFace(cRawMesh& mesh, int material, cCodecObj_Tokens tokens, int corners,
                       const cCodecObj_Line& line);
// The three numbers of a face corner as written ("7", "7/3", "7//2",
// "7/3/2"); a missing, empty or unreadable part is 0.
cVec<int, 3> cCodecObj_GetIndices(const cStr& corner);
// The same for the corner of length characters at corner, read in place
// within the line (the reader's form, which makes no string per corner):
// nothing past the corner is read.
cVec<int, 3> cCodecObj_GetIndices(const char* corner, int length);

}  // namespace orvex
