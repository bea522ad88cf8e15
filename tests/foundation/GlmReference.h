// Conversions between the engine's matrices and GLM's, for reference checks
// and the GLM benchmarks.
// GLM multiplies column vectors on the right and stores columns; the engine
// multiplies row vectors on the left and stores rows. The engine's M is the
// transpose of GLM's matrix for the same map, so the element (r, c) of the
// engine's matrix is GLM's element in column r, row c: glm[r][c].
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/cMat3.h"
#include "foundation/cMat4.h"
#include "foundation/cQuat.h"

namespace orvex {

inline cMat4 FromGlm(const glm::mat4& g) {
    cMat4 m;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) m(r, c) = g[r][c];  // transpose: GLM column r is engine row r
    return m;
}

inline glm::mat4 ToGlm(const cMat4& m) {
    glm::mat4 g;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) g[r][c] = m(r, c);
    return g;
}

inline cMat3 FromGlm(const glm::mat3& g) {
    cMat3 m;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) m(r, c) = g[r][c];
    return m;
}

// GLM's quaternion constructor takes w first.
inline glm::quat ToGlm(const cQuat& q) { return glm::quat(q.w, q.x, q.y, q.z); }
inline cQuat FromGlm(const glm::quat& q) { return cQuat(q.x, q.y, q.z, q.w); }

// Largest element difference relative to the larger magnitude (at least 1).
inline float MaxRelativeDifference(const cMat4& a, const cMat4& b) {
    float worst = 0;
    for (int i = 0; i < 16; i++) {
        float scale = std::max(1.0f, std::max(std::fabs(a.m[i]), std::fabs(b.m[i])));
        worst = std::max(worst, std::fabs(a.m[i] - b.m[i]) / scale);
    }
    return worst;
}

}  // namespace orvex
