// The shared pieces of the 3D debug drawing.
#include "render/cRender3D.h"

#include <cmath>

#include "render/cRender.h"
#include "render/cRenderUI.h"

namespace orvex {

int cRender3D_ColoredShader() {
    static cRenderUI_ShaderID id;
    return id.Get("Colored", cVertex::PositionColored::FormatID);
}

void cRender3D_Lists::DrawColored(cTopology::Enum topology) const {
    cRender::SetShader(cRender3D_ColoredShader());
    cRender::DrawIndexed(topology, Vertices.Ptr(), Vertices.Count(), Indices.Ptr(), Indices.Count(), 4);
}

bool cRender3D_UnitAxis(const cVec3& v, cVec3* unit) {
    float length = v.Length();
    // The negated comparison also rejects a NaN length, and an infinite length is refused because
    // dividing by it would give zero or NaN components.
    if (!(length > 0) || !std::isfinite(length)) return false;
    cVec3 u = v / length;
    // The quotient is checked as well, so *unit is written only with three finite components and
    // is left untouched on failure.
    if (!std::isfinite(u.x) || !std::isfinite(u.y) || !std::isfinite(u.z)) return false;
    *unit = u;
    return true;
}

cVec3 cRender3D_Perp(const cVec3& axis) {
    cVec3 perp = axis.ToPerp();
    // Normalising makes the result unit length whatever length ToPerp returns.
    perp.Normalize();
    return perp;
}

}  // namespace orvex
