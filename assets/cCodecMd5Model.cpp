// cCodecMd5Model: parsing an MD5 mesh text, its bind-pose points, and the
// skinned model built from them.
//
// Sections: mesh block, file, model.
#include "assets/cCodecMd5Model.h"

#include <climits>
#include <cstring>

#include "assets/cModel.h"
#include "assets/cOutOfMemory.h"
#include "foundation/cFile.h"
#include "foundation/cMat3.h"

namespace orvex {

/* ==== cCodecMd5_Mesh ==== */

namespace {

// The index of a "vert", "tri" or "weight" line: inside a list of count
// entries, each of `per` slots.
bool ReadIndex(const cCodecMd5_Reader& in, int count, int per, int* index) {
    return in.Int(1, index) && *index >= 0 && int64_t(*index) * per < count;
}

}  // namespace

bool cCodecMd5_Mesh::Load(cCodecMd5_Reader& in) {
    while (in.Next(cCodecMd5_BlockDelimiters)) {
        int i, n;
        if (in.Is("}")) return true;
        if (in.Is("shader")) {
            // `shader ""` splits to the keyword alone: an empty name.
            Shader = in.Count() >= 2 ? in.Tokens()[1] : cStr::Empty;
        } else if (in.Is("numverts")) {
            if (!in.EntryCount(&n, cCodecMd5_MinText::Vert)) return false;
            cCodecMd5_Reset(&Verts, n);
            cCodecMd5_Reset(&Points, n);
        } else if (in.Is("vert")) {
            float u, v;
            cCodecMd5_Vert vert;
            if (in.Count() < 6 || !ReadIndex(in, Verts.Count(), 1, &i) || !in.Float(2, &u) || !in.Float(3, &v) ||
                !in.Int(4, &vert.FirstWeight) || !in.Int(5, &vert.WeightCount))
                return false;
            Verts[i] = vert;
            Points[i].TexCoord = cVec2(u, 1.0f - v);
        } else if (in.Is("numtris")) {
            if (!in.EntryCount(&n, cCodecMd5_MinText::Tri) || int64_t(n) * 3 > INT_MAX) return false;
            Tris.Clear();
            Tris.Add(0, n * 3);
        } else if (in.Is("tri")) {
            int a, b, c;
            if (in.Count() < 5 || !ReadIndex(in, Tris.Count(), 3, &i) || !in.Int(2, &a) || !in.Int(3, &b) ||
                !in.Int(4, &c))
                return false;
            Tris[3 * i] = a;
            Tris[3 * i + 1] = c;  // the engine winds the other way
            Tris[3 * i + 2] = b;
        } else if (in.Is("numweights")) {
            if (!in.EntryCount(&n, cCodecMd5_MinText::Weight)) return false;
            cCodecMd5_Reset(&Weights, n);
        } else if (in.Is("weight")) {
            cCodecMd5_Weight weight;
            if (in.Count() < 7 || !ReadIndex(in, Weights.Count(), 1, &i) || !in.Int(2, &weight.Joint) ||
                !in.Float(3, &weight.Bias) || !in.Vec3(4, &weight.Pos))
                return false;
            Weights[i] = weight;
        }
    }
    return false;  // the file ended inside the block
}

bool cCodecMd5_Mesh::IsConsistent(int jointCount, int64_t* references) const {
    for (int i = 0; i < Tris.Count(); i++)
        if (Tris[i] < 0 || Tris[i] >= Verts.Count()) return false;
    for (int i = 0; i < Verts.Count(); i++) {
        const cCodecMd5_Vert& v = Verts[i];
        if (v.FirstWeight < 0 || v.WeightCount < 0 || int64_t(v.FirstWeight) + v.WeightCount > Weights.Count())
            return false;
        *references += v.WeightCount;
    }
    for (int i = 0; i < Weights.Count(); i++)
        if (Weights[i].Joint < 0 || Weights[i].Joint >= jointCount) return false;
    return true;
}

void cCodecMd5_Mesh::CalcPoints(const cCodecMd5_Joint* joints) {
    Points.SetCount(Verts.Count());
    for (int i = 0; i < Verts.Count(); i++) {
        cVec3 pos(0, 0, 0);
        for (int k = 0; k < Verts[i].WeightCount; k++) {
            const cCodecMd5_Weight& w = Weights[Verts[i].FirstWeight + k];
            const cCodecMd5_Joint& joint = joints[w.Joint];
            pos += (w.Pos * joint.Orient.ToMat3() + joint.Pos) * w.Bias;
        }
        Points[i].Pos = pos;
    }
}

/* ==== cCodecMd5_Model ==== */

bool cCodecMd5_Model::LoadJoints(cCodecMd5_Reader& in) {
    return cCodecMd5_ReadBlock(in, cCodecMd5_BlockDelimiters, Joints.Count(), 8, [&](int i) {
        cCodecMd5_Joint& joint = Joints[i];
        cVec3 q;
        joint.Name = in.Tokens()[0];
        if (!in.Int(1, &joint.Parent) || !in.Vec3(2, &joint.Pos) || !in.Vec3(5, &q)) return false;
        joint.Orient = cCodecMd5_Orientation(q);
        return true;
    });
}

bool cCodecMd5_Model::Load(const cFile& file) {
    Joints.Free();
    Meshes.Free();
    cCodecMd5_Reader in(file);
    int meshesRead = 0, n;
    while (in.Next(cCodecMd5_StatementDelimiters)) {
        if (in.Is("numJoints")) {
            if (!in.EntryCount(&n, cCodecMd5_MinText::MeshJoint)) return false;
            cCodecMd5_Reset(&Joints, n);
        } else if (in.Is("joints")) {
            if (!LoadJoints(in)) return false;
        } else if (in.Is("numMeshes")) {
            if (!in.EntryCount(&n, cCodecMd5_MinText::Mesh)) return false;
            cCodecMd5_Reset(&Meshes, n);
        } else if (in.Is("mesh")) {
            if (meshesRead >= Meshes.Count() || !Meshes[meshesRead++].Load(in)) return false;
        }
    }

    // Indices the points and the model use unchecked must stay in their
    // lists. The weights all vertices sum over stay within the file's size,
    // as in any file that lists each weight once, so that a few vertices
    // naming one huge range cannot hold the reader for hours.
    int64_t references = 0;
    for (int i = 0; i < Joints.Count(); i++) {
        if (Joints[i].Parent >= Joints.Count()) return false;
        Joints[i].ParentJoint = Joints[i].Parent >= 0 ? &Joints[Joints[i].Parent] : nullptr;
    }
    for (int m = 0; m < Meshes.Count(); m++)
        if (!Meshes[m].IsConsistent(Joints.Count(), &references) || references > file.Size()) return false;
    CalcPoints(Joints.Ptr());
    return true;
}

void cCodecMd5_Model::CalcPoints(const cCodecMd5_Joint* joints) {
    for (int m = 0; m < Meshes.Count(); m++) Meshes[m].CalcPoints(joints);
}

/* ==== cCodecMd5Model ==== */

namespace {

struct Influence {
    int Joint;
    float Bias;
};

// Stronger first; equal biases keep the order the sort leaves them in.
int StrongerFirst(const Influence* a, const Influence* b) { return a->Bias > b->Bias ? -1 : a->Bias < b->Bias ? 1 : 0; }

// The vertex's four strongest weights; with more than four, the first takes
// what the other three leave of 1.
void SetInfluences(const cCodecMd5_Mesh& mesh, int vertex, cList<Influence>* influences, cVertex::Anim* out) {
    const cCodecMd5_Vert& v = mesh.Verts[vertex];
    influences->Clear();
    for (int k = 0; k < v.WeightCount; k++) {
        const cCodecMd5_Weight& w = mesh.Weights[v.FirstWeight + k];
        influences->Add(Influence{w.Joint, w.Bias});
    }
    influences->Sort(StrongerFirst);
    const int kept = v.WeightCount < 4 ? v.WeightCount : 4;
    for (int k = 0; k < kept; k++) {
        out->Indices[k] = float((*influences)[k].Joint);
        out->Weights[k] = (*influences)[k].Bias;
    }
    if (v.WeightCount > 4) out->Weights[0] = 1.0f - out->Weights[1] - out->Weights[2] - out->Weights[3];
}

// The text parsed and the model built; false when the text is refused.
bool Build(const cFile& file, cModel* model) {
    cCodecMd5_Model md5;
    if (!md5.Load(file)) return false;

    const cCodecMd5_Axes axes;
    for (int i = 0; i < md5.Joints.Count(); i++) {
        const cCodecMd5_Joint& in = md5.Joints[i];
        cModel::Joint& joint = model->Joints[model->Joints.Add(cModel::Joint())];
        joint.Name = in.Name;
        joint.Parent = in.Parent < 0 ? -1 : in.Parent;  // any negative is none; the model knows only -1
        joint.Pos = axes.Point(in.Pos);
        joint.Orient = axes.Orient(in.Orient);
    }
    cList<Influence> influences;
    for (int m = 0; m < md5.Meshes.Count(); m++) {
        const cCodecMd5_Mesh& in = md5.Meshes[m];
        cModel::Mesh& mesh = model->Meshes[model->Meshes.Add(cModel::Mesh())];
        mesh.MaterialName = in.Shader;
        mesh.Indices = in.Tris;
        mesh.AnimVertices.SetCount(in.Points.Count());
        for (int i = 0; i < in.Points.Count(); i++) {
            cVertex::Anim& v = mesh.AnimVertices[i];
            memset(static_cast<void*>(&v), 0, sizeof v);
            v.Pos = axes.Point(in.Points[i].Pos);
            v.TexCoord = in.Points[i].TexCoord;
            SetInfluences(in, i, &influences, &v);
        }
    }
    model->IsStatic = false;
    model->CalcNormals();
    model->CalcTangents();
    model->UpdateBounds();
    return true;
}

}  // namespace

bool cCodecMd5Model::Decode(const cFile& file, cModel* model) {
    model->Free();
    const bool read = cOutOfMemory_Refuse(
        "MD5 mesh", [&] { return Build(file, model); }, [&] { model->Free(); });
    if (!read) model->Free();
    return read;
}

}  // namespace orvex
