// cModel: baking a matrix in, rebuilding normals and tangent frames, and the
// ray test of static models.
#include "assets/cModel.h"

#include "foundation/cMat3.h"
#include "foundation/cMath.h"

namespace orvex {

/* ==== cModel geometry ==== */

// The assets' normalisation: divided by the length above EpsilonSq, else +Z.
static cVec3 NormalizedOrAxisZ(const cVec3& v) {
    float length = v.Length();
    // A length that is not a number fails the comparison too, so NaN input also comes back as +Z.
    return length > cMath::EpsilonSq ? v / length : cVec3::AxisZ;
}

// Runs work(vertices, count, indices, indexCount) on every mesh's selected list.
template <class Work>
static void ForEachMesh(cModel* model, Work work) {
    for (int m = 0; m < model->Meshes.Count(); m++) {
        cModel::Mesh& mesh = model->Meshes[m];
        // Static models work on BumpVertices and skinned ones on AnimVertices; the generic lambdas
        // below are built once for each vertex type, so their fields must exist in both.
        if (model->IsStatic) {
            work(mesh.BumpVertices.Ptr(), mesh.BumpVertices.Count(), mesh.Indices.Ptr(), mesh.Indices.Count());
        } else {
            work(mesh.AnimVertices.Ptr(), mesh.AnimVertices.Count(), mesh.Indices.Ptr(), mesh.Indices.Count());
        }
    }
}

void cModel::Transform(const cMat4& m) {
    // Only the rotation part of m reaches the joint orientations; joint positions take the full
    // matrix.
    const cQuat q = m.ToQuat();
    for (int i = 0; i < Joints.Count(); i++) {
        Joint& joint = Joints[i];
        cVec3::TransformCoordinate(&joint.Pos, 1, m);
        const cQuat o = joint.Orient;  // turned by q applied on the left
        joint.Orient = cQuat(q.w * o.x + q.x * o.w + q.y * o.z - q.z * o.y,  //
                             q.w * o.y + q.y * o.w + q.z * o.x - q.x * o.z,  //
                             q.w * o.z + q.z * o.w + q.x * o.y - q.y * o.x,  //
                             q.w * o.w - q.x * o.x - q.y * o.y - q.z * o.z);
    }
    // Normals, tangents and bitangents go through the normal matrix rather than m and are
    // normalised again, since it can change their length.
    const cMat3 normalMatrix = m.ToNormalMatrix();
    ForEachMesh(this, [&](auto* vertices, int count, const int*, int) {
        for (int i = 0; i < count; i++) {
            auto& v = vertices[i];
            cVec3::TransformCoordinate(&v.Pos, 1, m);
            v.Normal = NormalizedOrAxisZ(v.Normal * normalMatrix);
            v.Tangent = NormalizedOrAxisZ(v.Tangent * normalMatrix);
            v.BiTangent = NormalizedOrAxisZ(v.BiTangent * normalMatrix);
        }
    });
    // The bounding box is rebuilt from the moved positions, so it stays tight after rotation or
    // scaling.
    UpdateBounds();
}

void cModel::CalcNormals() {
    const bool skinned = !IsStatic;
    ForEachMesh(this, [&](auto* vertices, int count, const int* indices, int indexCount) {
        // Zeroed first because every triangle adds into its three corners below.
        for (int i = 0; i < count; i++) vertices[i].Normal = cVec3(0, 0, 0);
        for (int t = 0; t + 2 < indexCount; t += 3) {
            auto& a = vertices[indices[t]];
            auto& b = vertices[indices[t + 1]];
            auto& c = vertices[indices[t + 2]];
            // The winding sets the direction: corners (0,0,0), (1,0,0), (0,1,0) give n = (0,0,1),
            // whose length is twice the area.
            cVec3 n = (b.Pos - a.Pos).Cross(c.Pos - a.Pos);
            n = n * n.LengthSq();  // large faces dominate: weight |n|³
            a.Normal += n;
            b.Normal += n;
            c.Normal += n;
        }
        for (int i = 0; i < count; i++) {
            cVec3& normal = vertices[i].Normal;
            // A vertex that no triangle with area reached keeps a zero sum: skinned models turn it
            // into +Z, static ones leave it zero.
            if (skinned) {
                normal = NormalizedOrAxisZ(normal);
            } else if (normal.LengthSq() > 0) {
                normal = normal / normal.Length();
            }
        }
    });
}

void cModel::CalcTangents() {
    ForEachMesh(this, [&](auto* vertices, int count, const int* indices, int indexCount) {
        // Both sums start at zero for the accumulation over triangles.
        for (int i = 0; i < count; i++) vertices[i].Tangent = vertices[i].BiTangent = cVec3(0, 0, 0);
        for (int t = 0; t + 2 < indexCount; t += 3) {
            auto& a = vertices[indices[t]];
            auto& b = vertices[indices[t + 1]];
            auto& c = vertices[indices[t + 2]];
            const cVec3 e1 = b.Pos - a.Pos, e2 = c.Pos - a.Pos, n = e1.Cross(e2);
            const float du1 = b.TexCoord.x - a.TexCoord.x, du2 = c.TexCoord.x - a.TexCoord.x;
            const float dv1 = b.TexCoord.y - a.TexCoord.y, dv2 = c.TexCoord.y - a.TexCoord.y;
            // Columns e1, e2, n: its inverse turns (du1, du2, 0) into the
            // gradient of u over the triangle's plane, and the same for v.
            cMat3 edges(e1.x, e2.x, n.x, e1.y, e2.y, n.y, e1.z, e2.z, n.z);
            // A degenerate triangle has n = 0, which makes the matrix singular, so it adds
            // nothing.
            if (!cMat3::Invert(edges, &edges)) continue;  // no area
            // With e1 = (1,0,0), e2 = (0,1,0), the inverse is the identity, and du1 = 1, du2 = 0
            // gives tangent (1,0,0).
            cVec3 tangent = cVec3(du1, du2, 0) * edges;
            cVec3 biTangent = cVec3(dv1, dv2, 0) * edges;
            const float tangentSq = tangent.LengthSq(), biTangentSq = biTangent.LengthSq();
            if (!(tangentSq > 0 && biTangentSq > 0)) continue;  // u or v constant: no direction
            // Dividing the gradient by its squared length keeps its direction and makes its length
            // the distance per unit of u: u rising by 1 over 2 units gives gradient 0.5 and then
            // length 2, so triangles stretched more in texture weigh more.
            tangent = tangent / tangentSq;
            biTangent = biTangent / biTangentSq;
            a.Tangent += tangent;
            b.Tangent += tangent;
            c.Tangent += tangent;
            a.BiTangent += biTangent;
            b.BiTangent += biTangent;
            c.BiTangent += biTangent;
        }
        for (int i = 0; i < count; i++) {
            vertices[i].Tangent = NormalizedOrAxisZ(vertices[i].Tangent);
            vertices[i].BiTangent = NormalizedOrAxisZ(vertices[i].BiTangent);
        }
    });
}

bool cModel::RayIntersection(const cVec3& origin, const cVec3& dir, float* dist) const {
    if (!IsStatic) return false;
    *dist = cMath::FloatMaxValue;
    bool hit = false;
    for (int m = 0; m < Meshes.Count(); m++) {
        const Mesh& mesh = Meshes[m];
        const cVertex::Bump* vertices = mesh.BumpVertices.Ptr();
        const int* indices = mesh.Indices.Ptr();
        // Indices left over past the last full triple are skipped.
        for (int t = 0; t + 2 < mesh.Indices.Count(); t += 3) {
            float u, v, distance;
            if (!cVec3::RayTri(origin, dir, vertices[indices[t]].Pos, vertices[indices[t + 1]].Pos,
                               vertices[indices[t + 2]].Pos, u, v, distance, false))
                continue;
            // Hits behind the origin (negative distance) neither shorten the distance nor count as
            // a hit.
            if (distance >= 0 && distance < *dist) *dist = distance;
            if (distance >= 0) hit = true;
        }
    }
    return hit;
}

}  // namespace orvex
