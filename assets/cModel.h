// cModel: the engine's mesh model, meshes sharing one skeleton of joints with
// a bounding box. Static models keep cVertex::Bump vertices, skinned ones
// cVertex::Anim vertices bound to the joints by four indices and weights.
//
// Implementation: cModel.cpp (lifetime, copies, bounds, counts, materials),
// cModelSkin.cpp (skinning and bind pose), cModelGeometry.cpp (transform,
// normals, tangents, ray test), cModelRender.cpp (render buffers, drawing,
// debug views), cModelBuild.cpp (sphere, split into cells).
#pragma once

#include "assets/cAnim.h"
#include "foundation/cBounds.h"
#include "foundation/cList.h"
#include "foundation/cMat4.h"
#include "foundation/cQuat.h"
#include "foundation/cStr.h"
#include "foundation/cVec3.h"
#include "render/cVertex.h"

namespace orvex {

/*
================================================================================
cModel

Invariant the operations rely on: every index of a mesh is below the count of
the vertex list IsStatic selects (the model reader refuses files that break
it). The list IsStatic does not select is normally empty; a skinned model
posed into itself holds both.
================================================================================
*/
class cModel {
public:
    // A joint of the skeleton in its bind pose, in object space.
    struct Joint {
        cStr Name;
        int Parent = -1;  // index in Joints, -1 for a root
        cVec3 Pos = cVec3(0, 0, 0);
        cQuat Orient = cQuat(0, 0, 0, 1);
    };

    /*
    ============================================================================
    cModel::Mesh

    Owns the renderer buffers named by its two IDs. Assignment never copies
    them: a copy has none, and the target's own are released first.
    ============================================================================
    */
    struct Mesh {
        cStr Name;
        cStr MaterialName;    // resolved into MaterialID by GetMaterialsID
        int MaterialID = -1;  // in the material registry, -1 for none
        cList<int> Indices;   // three per triangle, into the selected vertex list
        cList<cVertex::Bump> BumpVertices;
        cList<cVertex::Anim> AnimVertices;
        int VertexBufferID = -1;
        int IndexBufferID = -1;

        Mesh() = default;
        Mesh(const Mesh& other) { Copy(other); }
        Mesh& operator=(const Mesh& other) {
            Copy(other);
            return *this;
        }
        ~Mesh() { Free(); }

        // Releases the buffers, then copies everything but the buffer IDs.
        void Copy(const Mesh& other);
        // Buffers released, names emptied, MaterialID -1, lists released.
        void Free();
        // Static vertices from the first 14 floats of the skinned ones (the
        // bind pose); the skinned list is emptied, buffers released.
        void MakeStatic();
        // Releases the buffers that are not -1 and sets both IDs to -1.
        void FreeRenderBuffers();
    };

    bool IsStatic = true;             // picks BumpVertices (true) or AnimVertices
    cList<Joint> Joints;              // empty for a static model
    mutable cList<cMat4> BindPoseInv; // inverse bind pose per joint, filled on first use
    cList<Mesh> Meshes;
    cBounds BoundingBox = cBounds::Empty;

    cModel() = default;
    cModel(const cModel& other) { Copy(other); }
    cModel& operator=(const cModel& other) {
        Copy(other);
        return *this;
    }
    ~cModel() { Free(); }

    // Every mesh's buffers released; static, no joints, no meshes, empty box.
    void Free();
    // Releases this model's buffers, then copies everything (meshes by mesh
    // assignment, so without buffer IDs).
    void Copy(const cModel& other);
    // A skinned model becomes static in its bind pose: joints dropped, every
    // mesh's buffers released and not recreated. Nothing for a static model.
    void MakeStatic();
    // The box of every selected vertex, each axis at least SpaceEpsilon thick;
    // a model without vertices keeps the empty box.
    void UpdateBounds();
    int GetVertexCount() const;
    // Complete triangles, counted per mesh.
    int GetTriangleCount() const;
    // Every mesh's MaterialID from its MaterialName through g_Materials.
    void GetMaterialsID();

    // --- skinning (cModelSkin.cpp) --------------------------------------------
    // Poses this skinned model with one matrix per joint into out's static
    // vertices (out may be this model); out's indices become this model's
    // unless out is this model. Leaves out's flag, joints, names, materials,
    // buffers and box alone. Nothing for a static model. Allocates only when
    // out's lists are too small.
    void SetAnim(const cList<cAnim::Joint>& joints, cModel* out) const;
    // One inverse bind-pose matrix per joint, Translation(-Pos) ·
    // rotation(conjugate of Orient), computed on first use and kept in
    // BindPoseInv; a cache whose count is not the joint count is refilled.
    const cList<cMat4>& GetBindPoseInv() const;
    // The unposed vertices (first 14 floats) into out's static vertices; out
    // keeps its indices. Nothing for a static model.
    void GoToBindPose(cModel* out) const;
    // out becomes the first 14 floats (the static part) of every skinned vertex.
    static void ToBindPose(const cList<cVertex::Anim>& skinned, cList<cVertex::Bump>* out);

    // --- geometry (cModelGeometry.cpp) ----------------------------------------
    // Joints and vertices through m: points divided by w when w is not 1,
    // orientations turned by m's rotation, directions by its normal matrix and
    // normalised; then UpdateBounds.
    void Transform(const cMat4& m);
    // Vertex normals from the triangles, each face weighted by |n|³.
    void CalcNormals();
    // Tangents along u and bitangents along v from positions and texture
    // coordinates, normalised, not orthogonalised. Triangles without area or
    // without change in u or v add nothing.
    void CalcTangents();
    // The nearest two-sided triangle hit at t >= 0 along origin + t · dir.
    // Static models only: a skinned one answers false with *dist untouched;
    // otherwise *dist starts at the largest float.
    bool RayIntersection(const cVec3& origin, const cVec3& dir, float* dist) const;

    // --- drawing (cModelRender.cpp) -------------------------------------------
    // Frees every mesh's buffers, then gives each mesh with indices a vertex
    // buffer of its selected list (when that holds vertices) and an index
    // buffer of 4-byte indices.
    void CreateRenderBuffers();
    void FreeRenderBuffers();
    // Mesh `mesh`, or every mesh for -1; other values outside the list draw
    // nothing. Sets no vertex format, shader, material or world matrix.
    void Draw(int mesh = -1) const;
    // White bone lines from parent to child; with names, each joint's name
    // in blue at its position. Under the current world matrix.
    void DrawJoints(bool names) const;
    // Lines of `length` along normals (blue), tangents (red) and bitangents
    // (green) of a static model, under the current world matrix.
    void DrawTangentSpace(bool normals, bool frame, float length) const;

    // --- builders (cModelBuild.cpp) -------------------------------------------
    // Replaces the model by a static textured sphere of one mesh. slices >= 1
    // and stacks >= 2; other counts, or more than 2^24 vertices, leave one
    // empty mesh.
    void GenSphere(const cVec3& center, float radius, int slices, int stacks);
    // One model per grid cell that receives a triangle (by centroid), cells
    // tiling the box at about cellSize. False with out untouched for a skinned
    // model, a cell larger than the box on every axis, a cell size that is not
    // above 0, or more than 2^24 cells.
    bool Split(cList<cModel>* out, const cVec3& cellSize) const;
};

}  // namespace orvex
