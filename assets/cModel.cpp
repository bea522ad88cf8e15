// cModel: lifetime, copies, turning a skinned model static, bounds, counts and
// material resolution.
#include "assets/cModel.h"

#include "assets/cMaterials.h"
#include "foundation/cMath.h"

namespace orvex {

/* ==== cModel::Mesh ==== */

void cModel::Mesh::Free() {
    FreeRenderBuffers();
    Name = "";
    MaterialName = "";
    MaterialID = -1;
    Indices.Free();
    BumpVertices.Free();
    AnimVertices.Free();
}

void cModel::Mesh::Copy(const Mesh& other) {
    // Buffers are released before the self-assignment check, so even assigning a mesh to itself
    // leaves it without buffers until they are created again.
    FreeRenderBuffers();
    if (this == &other) return;
    Name = other.Name;
    MaterialName = other.MaterialName;
    MaterialID = other.MaterialID;
    Indices = other.Indices;
    BumpVertices = other.BumpVertices;
    AnimVertices = other.AnimVertices;
}

void cModel::Mesh::MakeStatic() {
    FreeRenderBuffers();
    // The buffers are released first because the vertex list they were built from is emptied and
    // replaced by the static list.
    ToBindPose(AnimVertices, &BumpVertices);
    AnimVertices.SetCount(0);
}

/* ==== cModel ==== */

void cModel::Free() {
    for (int i = 0; i < Meshes.Count(); i++) Meshes[i].FreeRenderBuffers();
    IsStatic = true;
    Joints.Free();
    BindPoseInv.Free();
    Meshes.Free();
    BoundingBox = cBounds::Empty;
}

void cModel::Copy(const cModel& other) {
    // Every buffer is released before copying, so the copy has no render buffers until
    // CreateRenderBuffers; the mesh assignment never copies buffer IDs.
    for (int i = 0; i < Meshes.Count(); i++) Meshes[i].FreeRenderBuffers();
    if (this == &other) return;
    IsStatic = other.IsStatic;
    Joints = other.Joints;
    BindPoseInv = other.BindPoseInv;
    Meshes = other.Meshes;
    BoundingBox = other.BoundingBox;
}

void cModel::MakeStatic() {
    if (IsStatic) return;
    for (int i = 0; i < Meshes.Count(); i++) Meshes[i].FreeRenderBuffers();
    IsStatic = true;
    // Joints and the inverse bind-pose cache go first; each mesh then takes its bind pose from its
    // own skinned vertices, which do not need them.
    Joints.SetCount(0);
    BindPoseInv.SetCount(0);
    for (int i = 0; i < Meshes.Count(); i++) Meshes[i].MakeStatic();
}

// Calls visit(position) for every vertex of the list IsStatic selects.
template <class Visit>
static void ForEachPosition(const cModel& model, Visit visit) {
    for (int m = 0; m < model.Meshes.Count(); m++) {
        const cModel::Mesh& mesh = model.Meshes[m];
        if (model.IsStatic) {
            for (int i = 0; i < mesh.BumpVertices.Count(); i++) visit(mesh.BumpVertices[i].Pos);
        } else {
            for (int i = 0; i < mesh.AnimVertices.Count(); i++) visit(mesh.AnimVertices[i].Pos);
        }
    }
}

void cModel::UpdateBounds() {
    BoundingBox = cBounds::Empty;
    cVec3& min = BoundingBox.Min;
    cVec3& max = BoundingBox.Max;
    ForEachPosition(*this, [&](const cVec3& p) {
        for (int axis = 0; axis < 3; axis++) {
            if (p[axis] < min[axis]) min[axis] = p[axis];
            if (p[axis] > max[axis]) max[axis] = p[axis];
        }
    });
    // The empty box keeps min above max when no vertex was visited; checking x and y is enough
    // because a single vertex sets all three axes.
    if (!(min.x <= max.x && min.y <= max.y)) return;  // no vertices
    for (int axis = 0; axis < 3; axis++)
        if (max[axis] - min[axis] < cMath::SpaceEpsilon) max[axis] = min[axis] + cMath::SpaceEpsilon;
}

int cModel::GetVertexCount() const {
    int count = 0;
    for (int i = 0; i < Meshes.Count(); i++)
        count += IsStatic ? Meshes[i].BumpVertices.Count() : Meshes[i].AnimVertices.Count();
    return count;
}

int cModel::GetTriangleCount() const {
    int count = 0;
    // Integer division per mesh drops a partial triangle: a mesh with 7 indices counts 2.
    for (int i = 0; i < Meshes.Count(); i++) count += Meshes[i].Indices.Count() / 3;
    return count;
}

void cModel::GetMaterialsID() {
    // Each lookup also creates the material it finds; a name that is unknown or that has no ID
    // gives -1.
    for (int i = 0; i < Meshes.Count(); i++) Meshes[i].MaterialID = g_Materials->GetMaterialID(Meshes[i].MaterialName);
}

}  // namespace orvex
