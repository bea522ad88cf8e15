// cCollisionMesh: taking the triangles of a model's static meshes.
#include "assets/cCollisionMesh.h"
#include "assets/cModel.h"

namespace orvex {

/*
================================================================================
cCollisionMesh: models
================================================================================
*/
bool cCollisionMesh::AddModel(const cModel& model, const cMat4& m, const cList<int>& values) {
    // Refused when the radius is invalid or values has fewer entries than the model has meshes,
    // since values[i] is read for every mesh; extra entries go unused. A model whose triangles are
    // all skipped still returns true.
    if (!HasValidRadius() || values.Count() < model.Meshes.Count()) return false;
    for (int i = 0; i < model.Meshes.Count(); i++) {
        const cModel::Mesh& mesh = model.Meshes[i];
        const cList<cVertex::Bump>& vertices = mesh.BumpVertices;  // skinned meshes keep theirs empty
        const int vertexCount = vertices.Count();
        // With 7 indices, k takes 0 and 3 and the lone index 6 is dropped.
        for (int k = 0; k + 2 < mesh.Indices.Count(); k += 3) {  // complete triples only
            cVec3 corners[3];
            bool inRange = true;
            // One index outside the vertex list skips the whole triangle, so a mesh with an empty
            // vertex list adds nothing.
            for (int c = 0; c < 3 && inRange; c++) {
                int index = mesh.Indices[k + c];
                inRange = index >= 0 && index < vertexCount;
                if (inRange) corners[c] = vertices[index].Pos;
            }
            if (!inRange) continue;
            cVec3::TransformCoordinate(corners, 3, m);
            AddTriangle(corners[0], corners[1], corners[2], values[i]);
        }
    }
    return true;
}

// Gives every mesh the same value through the list overload, which does all the checks.
bool cCollisionMesh::AddModel(const cModel& model, const cMat4& m, int value) {
    cList<int> values;
    values.Add(value, model.Meshes.Count());
    return AddModel(model, m, values);
}

}  // namespace orvex
