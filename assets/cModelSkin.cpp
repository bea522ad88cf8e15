// cModel: CPU skinning into static vertices and the bind pose.
#include <cstring>

#include "assets/cModel.h"
#include "foundation/cMat4.h"

namespace orvex {

static_assert(sizeof(cVertex::Anim) >= sizeof(cVertex::Bump) && offsetof(cVertex::Anim, Indices) == sizeof(cVertex::Bump),
              "a skinned vertex begins with a static one");

/* ==== cModel skinning ==== */

// out's mesh count becomes count; meshes that appear are default meshes, even
// when the list reuses slots it held before.
static void SetMeshCount(cModel* out, int count) {
    const int old = out->Meshes.Count();
    out->Meshes.SetCount(count);
    for (int i = old; i < count; i++) out->Meshes[i] = cModel::Mesh();
}

// Row r of a 3x4 skinning matrix applied to a point and to a direction.
static inline float RowPoint(const float* row, const cVec3& p) { return row[0] * p.x + row[1] * p.y + row[2] * p.z + row[3]; }
static inline float RowDir(const float* row, const cVec3& d) { return row[0] * d.x + row[1] * d.y + row[2] * d.z; }
static inline cVec3 ApplyPoint(const float* m, const cVec3& p) {
    return cVec3(RowPoint(m, p), RowPoint(m + 4, p), RowPoint(m + 8, p));
}
static inline cVec3 ApplyDir(const float* m, const cVec3& d) {
    return cVec3(RowDir(m, d), RowDir(m + 4, d), RowDir(m + 8, d));
}

// One skinned vertex posed by up to four weighted joints. An influence of
// weight 0 or whose index truncates outside the joint list is skipped (the
// index is compared as a float, so NaN or huge values never reach a cast);
// with no influence at all the vertex keeps its bind pose.
static inline void Skin(const cVertex::Anim& in, const cAnim::Joint* joints, int jointCount, cVertex::Bump* out) {
    const cVec3 p = in.Pos, n = in.Normal, t = in.Tangent, b = in.BiTangent;
    cVec3 pos(0, 0, 0), normal(0, 0, 0), tangent(0, 0, 0), biTangent(0, 0, 0);
    bool applied = false;
    for (int k = 0; k < 4; k++) {
        const float weight = in.Weights[k];
        if (weight == 0) continue;
        const float index = in.Indices[k];
        if (!(index > -1.0f && index < float(jointCount))) continue;
        const float* m = joints[int(index)].m;
        pos += ApplyPoint(m, p) * weight;
        normal += ApplyDir(m, n) * weight;
        tangent += ApplyDir(m, t) * weight;
        biTangent += ApplyDir(m, b) * weight;
        applied = true;
    }
    out->Pos = applied ? pos : p;
    out->Normal = applied ? normal : n;
    out->TexCoord = in.TexCoord;
    out->Tangent = applied ? tangent : t;
    out->BiTangent = applied ? biTangent : b;
}

void cModel::SetAnim(const cList<cAnim::Joint>& joints, cModel* out) const {
    if (IsStatic) return;
    SetMeshCount(out, Meshes.Count());
    for (int i = 0; i < Meshes.Count(); i++) {
        const Mesh& mesh = Meshes[i];
        Mesh& posed = out->Meshes[i];
        if (out != this) posed.Indices = mesh.Indices;
        const int count = mesh.AnimVertices.Count();
        posed.BumpVertices.SetCount(count);
        const cVertex::Anim* in = mesh.AnimVertices.Ptr();
        cVertex::Bump* dst = posed.BumpVertices.Ptr();
        for (int v = 0; v < count; v++) Skin(in[v], joints.Ptr(), joints.Count(), &dst[v]);
    }
}

const cList<cMat4>& cModel::GetBindPoseInv() const {
    const int count = Joints.Count();
    if (BindPoseInv.Count() == count) return BindPoseInv;
    BindPoseInv.SetCount(count);
    for (int i = 0; i < count; i++) {
        const Joint& joint = Joints[i];
        const cQuat& o = joint.Orient;
        BindPoseInv[i] = cMat4::Translation(-joint.Pos) * cQuat(-o.x, -o.y, -o.z, o.w).ToMat4();
    }
    return BindPoseInv;
}

void cModel::ToBindPose(const cList<cVertex::Anim>& skinned, cList<cVertex::Bump>* out) {
    const int count = skinned.Count();
    out->SetCount(count);
    for (int i = 0; i < count; i++) memcpy(static_cast<void*>(&(*out)[i]), &skinned[i], sizeof(cVertex::Bump));
}

void cModel::GoToBindPose(cModel* out) const {
    if (IsStatic) return;
    SetMeshCount(out, Meshes.Count());
    for (int i = 0; i < Meshes.Count(); i++) ToBindPose(Meshes[i].AnimVertices, &out->Meshes[i].BumpVertices);
}

}  // namespace orvex
