// What the skinning benchmarks share: a skinned model of random vertices
// (four influences each) and the posing loop a user would write with GLM over
// std::vector, the peer of cModel::SetAnim.
#pragma once

#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "assets/cModel.h"

namespace bench {

// A skinned model of one mesh: vertices in the unit cube, each bound to four
// random joints of jointCount with weight 0.25; the joints are left default.
inline orvex::cModel MakeSkinnedModel(int vertices, int jointCount) {
    using namespace orvex;
    std::mt19937 random(37);
    std::uniform_real_distribution<float> coordinate(-1, 1);
    cModel model;
    model.IsStatic = false;
    model.Joints.SetCount(jointCount);
    model.Meshes.SetCount(1);
    cModel::Mesh& mesh = model.Meshes[0];
    mesh.AnimVertices.SetCount(vertices);
    for (int i = 0; i < vertices; i++) {
        cVertex::Anim& v = mesh.AnimVertices[i];
        v.Pos = cVec3(coordinate(random), coordinate(random), coordinate(random));
        v.Normal = v.Tangent = v.BiTangent = cVec3(0, 0, 1);
        v.TexCoord = cVec2(0.5f, 0.5f);
        for (int k = 0; k < 4; k++) {
            v.Indices[k] = float(random() % unsigned(jointCount));
            v.Weights[k] = 0.25f;
        }
        mesh.Indices.Add(i);
    }
    return model;
}

struct GlmSkinned {
    glm::vec3 pos, normal, tangent, biTangent;
    glm::vec2 uv;
    glm::vec4 indices, weights;
};
struct GlmStatic {
    glm::vec3 pos, normal;
    glm::vec2 uv;
    glm::vec3 tangent, biTangent;
};

// The model's first mesh as the GLM side holds it.
inline std::vector<GlmSkinned> GlmVertices(const orvex::cModel& model) {
    std::vector<GlmSkinned> out;
    const orvex::cList<orvex::cVertex::Anim>& in = model.Meshes[0].AnimVertices;
    for (int i = 0; i < in.Count(); i++) {
        const orvex::cVertex::Anim& v = in[i];
        out.push_back({glm::vec3(v.Pos.x, v.Pos.y, v.Pos.z), glm::vec3(0, 0, 1), glm::vec3(0, 0, 1), glm::vec3(0, 0, 1),
                       glm::vec2(0.5f), glm::vec4(v.Indices[0], v.Indices[1], v.Indices[2], v.Indices[3]),
                       glm::vec4(0.25f)});
    }
    return out;
}

// Each joint a 3x4 matrix (three columns of four: the rows of the skinning
// matrix); weighted sums of points and directions.
inline void GlmSkin(const std::vector<GlmSkinned>& in, const std::vector<glm::mat3x4>& joints,
                    std::vector<GlmStatic>* out) {
    const int jointCount = int(joints.size());
    for (size_t i = 0; i < in.size(); i++) {
        const GlmSkinned& v = in[i];
        glm::vec3 pos(0), normal(0), tangent(0), biTangent(0);
        for (int k = 0; k < 4; k++) {
            const float w = v.weights[k];
            const int index = int(v.indices[k]);
            if (w == 0 || index < 0 || index >= jointCount) continue;
            const glm::vec4 p(v.pos, 1), n(v.normal, 0), t(v.tangent, 0), b(v.biTangent, 0);
            pos += w * (p * joints[index]);  // row vector times matrix: one dot per row
            normal += w * (n * joints[index]);
            tangent += w * (t * joints[index]);
            biTangent += w * (b * joints[index]);
        }
        (*out)[i] = {pos, normal, v.uv, tangent, biTangent};
    }
}

}  // namespace bench
