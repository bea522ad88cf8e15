// cCodecMd5Model: MD5 mesh text as a skinned cModel (extension "Md5Mesh"),
// read whole into its own joints and meshes first. Reading only.
#pragma once

#include "assets/cCodecMd5.h"
#include "foundation/cVec2.h"
#include "io/cIO.h"

namespace orvex {

class cModel;

struct cCodecMd5_Vert {
    int FirstWeight = 0;
    int WeightCount = 0;
};

struct cCodecMd5_Weight {
    int Joint = 0;
    float Bias = 0;
    cVec3 Pos = cVec3(0, 0, 0);  // in the joint's frame
};

struct cCodecMd5_Point {
    cVec3 Pos = cVec3(0, 0, 0);  // the bind-pose position
    cVec2 TexCoord = cVec2(0, 0);
};

/*
================================================================================
cCodecMd5_Mesh

One mesh block: shader, vertices (texture coordinate and weight range),
triangles (second and third corner swapped on reading) and weights. Entries
no line fills stay zero.
================================================================================
*/
struct cCodecMd5_Mesh {
    cStr Shader;
    cList<cCodecMd5_Vert> Verts;
    cList<int> Tris;  // three vertex indices per triangle
    cList<cCodecMd5_Weight> Weights;
    cList<cCodecMd5_Point> Points;

    // The block's lines up to its "}"; false at a short or unreadable line,
    // an index outside its list, or the end of the file.
    bool Load(cCodecMd5_Reader& in);
    // Whether every triangle corner is a vertex, every weight range lies in
    // Weights and every weight's joint below jointCount; adds the weights
    // the vertices use to *references.
    bool IsConsistent(int jointCount, int64_t* references) const;
    // Points: per vertex, the bias-weighted sum of its weights' points posed
    // by their joints; the origin for a vertex without weights.
    void CalcPoints(const cCodecMd5_Joint* joints);
};

/*
================================================================================
cCodecMd5_Model

The text whole: joints in bind pose (object space) and meshes.
================================================================================
*/
struct cCodecMd5_Model {
    cList<cCodecMd5_Joint> Joints;
    cList<cCodecMd5_Mesh> Meshes;

    // Parses the file, checks that every index stays inside its list (a
    // parent below the joint count among them), then CalcPoints.
    bool Load(const cFile& file);
    // One joint block up to its "}", which must end exactly "numJoints" lines.
    bool LoadJoints(cCodecMd5_Reader& in);
    void CalcPoints(const cCodecMd5_Joint* joints);
};

/*
================================================================================
cCodecMd5Model

Builds joints and meshes in the engine's axes (cCodecMd5_Axes): per vertex
the four strongest weights, renormalised when more were given; normals,
tangents and the box computed by the model.
================================================================================
*/
class cCodecMd5Model : public cIO::ModelCodec {
public:
    bool Encodes() const override { return false; }
    // A failed read leaves an empty static model. Only the refusals that
    // protect memory are logged: a count the text cannot hold, memory that
    // runs out.
    bool Decode(const cFile& file, cModel* model) override;
    bool Encode(const cModel&, cFile*) override { return false; }
};

}  // namespace orvex
