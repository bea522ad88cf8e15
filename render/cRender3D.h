// What the 3D debug drawing (shapes, circles, grid) shares: the shader it
// draws with, and the checks that keep degenerate input (zero axes, huge
// counts) from reaching the vertex lists as NaN or as an overflowed size.
#pragma once

#include <cstdint>

#include "foundation/cList.h"
#include "foundation/cMat3.h"
#include "foundation/cVec3.h"
#include "render/cRenderTypes.h"
#include "render/cVertex.h"

namespace orvex {

// "Colored" for cVertex::PositionColored, looked up again after a restart.
int cRender3D_ColoredShader();

// A primitive's working lists of coloured vertices and indices, kept for
// the process so that steady drawing allocates nothing.
struct cRender3D_Lists {
    cList<cVertex::PositionColored> Vertices;
    cList<int> Indices;

    // Empties both, keeping their storage.
    cRender3D_Lists& Emptied() {
        Vertices.Clear();
        Indices.Clear();
        return *this;
    }
    // Makes "Colored" current and draws the lists indexed.
    void DrawColored(cTopology::Enum topology) const;
};

// The unit vector along v. False for a zero, underflowing or non-finite v,
// whose normalisation would leave it zero or give NaN.
bool cRender3D_UnitAxis(const cVec3& v, cVec3* unit);

// A unit vector perpendicular to the unit axis.
cVec3 cRender3D_Perp(const cVec3& axis);

// The most vertices or indices one shape is built with: larger counts draw
// nothing, so they neither overflow int nor exhaust memory.
constexpr int64_t cRender3D_MaxElements = int64_t(1) << 24;
inline bool cRender3D_Fits(int64_t vertices, int64_t indices) {
    return vertices >= 0 && indices >= 0 && vertices <= cRender3D_MaxElements && indices <= cRender3D_MaxElements;
}

// p turned about the axis through origin, as a point turns by a cRotation.
inline cVec3 cRender3D_Turn(const cVec3& p, const cVec3& origin, const cVec3& axis, float degrees) {
    return origin + (p - origin) * cMat3::Rotation(axis, degrees);
}

}  // namespace orvex
