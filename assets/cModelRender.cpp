// cModel: the renderer buffers each mesh owns, drawing the meshes from them
// or from memory, and the skeleton and tangent-frame debug views.
#include "assets/cModel.h"

#include "render/cRender.h"

namespace orvex {

/* ==== cModel::Mesh render buffers ==== */

void cModel::Mesh::FreeRenderBuffers() {
    if (VertexBufferID != -1) cRender::FreeVertexBuffer(VertexBufferID);
    if (IndexBufferID != -1) cRender::FreeIndexBuffer(IndexBufferID);
    VertexBufferID = -1;
    IndexBufferID = -1;
}

/* ==== cModel render buffers and drawing ==== */

void cModel::FreeRenderBuffers() {
    for (int i = 0; i < Meshes.Count(); i++) Meshes[i].FreeRenderBuffers();
}

void cModel::CreateRenderBuffers() {
    FreeRenderBuffers();
    for (int i = 0; i < Meshes.Count(); i++) {
        Mesh& mesh = Meshes[i];
        if (mesh.Indices.Count() <= 0) continue;
        // Sizes in 64 bits: a million skinned vertices is already 88 MB.
        if (IsStatic && mesh.BumpVertices.Count() > 0) {
            mesh.VertexBufferID = cRender::AddVertexBuffer(
                mesh.BumpVertices.Ptr(), (unsigned long)mesh.BumpVertices.Count() * sizeof(cVertex::Bump));
        } else if (!IsStatic && mesh.AnimVertices.Count() > 0) {
            mesh.VertexBufferID = cRender::AddVertexBuffer(
                mesh.AnimVertices.Ptr(), (unsigned long)mesh.AnimVertices.Count() * sizeof(cVertex::Anim));
        }
        // Always 4-byte indices, so a mesh may grow past 65536 vertices.
        mesh.IndexBufferID = cRender::AddIndexBuffer(mesh.Indices.Ptr(), mesh.Indices.Count(), 4);
    }
}

// Without buffers the list is chosen by what it holds, not by IsStatic: a
// skinned model posed into itself shows its posed static vertices.
static void DrawMesh(const cModel::Mesh& mesh) {
    if (mesh.VertexBufferID != -1 && mesh.IndexBufferID != -1) {
        cRender::SetVertexBuffer(mesh.VertexBufferID);
        cRender::SetIndexBuffer(mesh.IndexBufferID);
        cRender::DrawIndexed(cTopology::Triangles);
        return;
    }
    if (mesh.Indices.Count() <= 0) return;
    if (mesh.BumpVertices.Count() > 0) {
        cRender::DrawIndexed(cTopology::Triangles, mesh.BumpVertices.Ptr(), mesh.BumpVertices.Count(),
                             mesh.Indices.Ptr(), mesh.Indices.Count(), 4);
    } else if (mesh.AnimVertices.Count() > 0) {
        cRender::DrawIndexed(cTopology::Triangles, mesh.AnimVertices.Ptr(), mesh.AnimVertices.Count(),
                             mesh.Indices.Ptr(), mesh.Indices.Count(), 4);
    }
}

void cModel::Draw(int mesh) const {
    if (mesh == -1) {
        for (int i = 0; i < Meshes.Count(); i++) DrawMesh(Meshes[i]);
    } else if (mesh >= 0 && mesh < Meshes.Count()) {
        DrawMesh(Meshes[mesh]);
    }
}

/* ==== cModel debug views ==== */

void cModel::DrawJoints(bool names) const {
    for (int i = 0; i < Joints.Count(); i++) {
        const int parent = Joints[i].Parent;
        if (parent >= 0 && parent < Joints.Count()) cRender::DrawLine(Joints[parent].Pos, Joints[i].Pos, cColor::White);
    }
    if (!names || Joints.Count() == 0) return;
    static int FontID = -1;
    if (FontID == -1) FontID = cRender::GetFontID("Calibri 11");
    // The names are anchored at world points: the world matrix is applied
    // here and the identity set while they are drawn.
    const cMat4 world = *cRender::GetWorldMatrix();
    cRender::SetWorldMatrix(cMat4::Identity);
    for (int i = 0; i < Joints.Count(); i++) {
        cVec3 p = Joints[i].Pos;
        cVec3::TransformCoordinate(&p, 1, world);
        cRender::DrawString(FontID, Joints[i].Name.Ptr(), p, 5, cColor::Blue);
    }
    cRender::SetWorldMatrix(world);
}

// Appends the segment p .. p + d·length, d normalised when it has a length.
static void AddTangentLine(cList<cVertex::PositionColored>* vb, const cVec3& p, const cVec3& d, float length,
                           uint32_t color) {
    const float dLength = d.Length();
    const cVec3 dir = dLength > 0 ? d / dLength : d;
    cVertex::PositionColored v;
    v.Color = color;
    v.Pos = p;
    vb->Add(v);
    v.Pos = p + dir * length;
    vb->Add(v);
}

void cModel::DrawTangentSpace(bool normals, bool frame, float length) const {
    if (!(normals || frame) || !IsStatic) return;
    // One list for every call, so the debug view allocates only to grow.
    static cList<cVertex::PositionColored> vb;
    static int Sh = -1;
    vb.Clear();
    const uint32_t red = cVertex::PackColor(cColor::Red);
    const uint32_t green = cVertex::PackColor(cColor::Green);
    const uint32_t blue = cVertex::PackColor(cColor::Blue);
    for (int m = 0; m < Meshes.Count(); m++) {
        const cList<cVertex::Bump>& vertices = Meshes[m].BumpVertices;
        for (int i = 0; i < vertices.Count(); i++) {
            const cVertex::Bump& v = vertices[i];
            if (normals) AddTangentLine(&vb, v.Pos, v.Normal, length, blue);
            if (frame) {
                AddTangentLine(&vb, v.Pos, v.Tangent, length, red);
                AddTangentLine(&vb, v.Pos, v.BiTangent, length, green);
            }
        }
    }
    if (vb.Count() == 0) return;
    if (Sh == -1) Sh = cRender::GetShaderID("Colored", cVertex::PositionColored::FormatID, nullptr, nullptr);
    cRender::SetShader(Sh);
    cRender::DrawArrays(cTopology::Lines, vb.Ptr(), vb.Count());
}

}  // namespace orvex
