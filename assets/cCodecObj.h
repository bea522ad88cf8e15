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
read. Writes no material library, groups are not read back.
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

// One line of the text: as read (for warnings) and its tokens, cut at '#'
// and split at blanks and tabs. Each read owns one, so reads may overlap.
struct cCodecObj_Line {
    cStr Buffer;
    cStr Cut;
    cList<cStr> Tokens;
};

// The text into the raw mesh (positions, texture coordinates, normals,
// polygons, materials); false with a warning at the first bad statement.
bool cCodecObj_Decode(const cFile& file, cRawMesh* mesh);
// The next line into line: -1 at the end, 0 for a line without tokens, else 1.
int cCodecObj_LoadLine(const cFile& file, cCodecObj_Line* line);
// Appends the face in line's tokens to the polygon stream; false with a
// warning for a position number 0 or one outside the positions read.
bool cCodecObj_AddFace(cRawMesh& mesh, int material, const cCodecObj_Line& line);
// The three numbers of a face corner as written ("7", "7/3", "7//2",
// "7/3/2"); a missing, empty or unreadable part is 0.
cVec<int, 3> cCodecObj_GetIndices(const cStr& corner);

}  // namespace orvex
