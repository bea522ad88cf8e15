// cRender 3D debug shapes of revolution: solid and wire cones (the move
// gizmo's arrow heads) and the wire sphere of meridians and parallels.
#include "foundation/cMath.h"
#include "render/cRender.h"
#include "render/cRender3D.h"

namespace orvex {

namespace {

typedef cVertex::PositionColored Colored;

// Starts a cone of `segments` rim points: false (nothing to draw) for too
// few or too many segments or a direction without length. Otherwise the
// lists hold the vertices before the rim (apex, or base centre and apex)
// and then the rim around the axis through the base centre.
bool BuildCone(const cVec3& apex, const cVec3& direction, float radius, float height, const cColor& color,
               int segments, bool withBaseCenter, cRender3D_Lists* lists) {
    cVec3 axis;
    if (segments < 1 || !cRender3D_UnitAxis(direction, &axis) ||
        !cRender3D_Fits(int64_t(segments) + 2, int64_t(segments) * 6))
        return false;
    const uint32_t packed = cVertex::PackColor(color);
    const cVec3 base = apex - axis * height, first = base + cRender3D_Perp(axis) * radius;
    const float step = 360.0f / float(segments);
    cList<Colored>& vertices = lists->Emptied().Vertices;
    if (withBaseCenter) vertices.Add({base, packed});
    vertices.Add({apex, packed});
    vertices.Add({first, packed});
    for (int i = 1; i < segments; i++) vertices.Add({cRender3D_Turn(first, base, axis, float(i) * step), packed});
    return true;
}

}  // namespace

/* ==== cones ==== */

void cRender::DrawConeSolid(const cVec3& apex, const cVec3& direction, float radius, float height,
                            const cColor& color, int segments) {
    static cRender3D_Lists cone;
    if (!BuildCone(apex, direction, radius, height, color, segments, true, &cone)) return;
    // Base cap and side, both counter-clockwise seen from outside.
    for (int i = 0; i < segments; i++) {
        int cur = i + 2, next = (i + 1) % segments + 2;
        const int triangles[6] = {0, next, cur, cur, next, 1};
        cone.Indices.AddRange(triangles, 6);
    }
    cone.DrawColored(cTopology::Triangles);
}

void cRender::DrawConeWire(const cVec3& apex, const cVec3& direction, float radius, float height,
                           const cColor& color, int segments) {
    static cRender3D_Lists cone;
    if (!BuildCone(apex, direction, radius, height, color, segments, false, &cone)) return;
    for (int i = 1; i <= segments; i++) {
        const int lines[4] = {i, 0, i, i % segments + 1};  // to the apex, along the rim
        cone.Indices.AddRange(lines, 4);
    }
    cone.DrawColored(cTopology::Lines);
}

/* ==== wire sphere ==== */

void cRender::DrawSphereWire(const cVec3& center, float radius, const cColor& color, int meridians, int divisions,
                             const cVec3& axis) {
    cVec3 unit;
    if (meridians < 1 || divisions < 2 || !cRender3D_UnitAxis(axis, &unit)) return;
    const int64_t perMeridian = divisions - 1;
    if (!cRender3D_Fits(meridians * perMeridian + 2, int64_t(meridians) * (4 * int64_t(divisions) - 2))) return;
    static cRender3D_Lists sphere;
    const int ring = int(perMeridian), plus = meridians * ring, minus = plus + 1;
    cList<Colored>& vertices = sphere.Emptied().Vertices;
    cList<int>& indices = sphere.Indices;
    vertices.SetCount(plus + 2);

    // Each meridian is the equator point S swung about its plane's normal
    // from near the + pole (k = 1) to near the - pole (k = divisions - 1).
    const uint32_t packed = cVertex::PackColor(color);
    const cVec3 equator = cRender3D_Perp(axis) * radius, pole = axis * radius;
    const float meridianStep = 360.0f / float(meridians), divisionStep = 180.0f / float(divisions);
    for (int j = 0; j < meridians; j++) {
        cVec3 s = j == 0 ? equator : cRender3D_Turn(equator, cVec3::Zero, axis, float(j) * meridianStep);
        cVec3 normal = pole.Cross(s);
        normal.Normalize();
        for (int k = 1; k < divisions; k++)
            vertices[j * ring + k - 1] = {center + cRender3D_Turn(s, cVec3::Zero, normal, float(k) * divisionStep - 90),
                                          packed};
    }
    vertices[plus] = {center + pole, packed};
    vertices[minus] = {center - pole, packed};

    for (int j = 0; j < meridians; j++) {
        const int r = j * ring, next = (j + 1) % meridians * ring, last = ring - 1;
        indices.Add(plus);
        indices.Add(r);
        for (int k = 0; k < ring - 1; k++) {
            const int lines[4] = {r + k, r + k + 1, r + k, next + k};  // along the meridian, along the parallel
            indices.AddRange(lines, 4);
        }
        const int closing[4] = {minus, r + last, r + last, next + last};
        indices.AddRange(closing, 4);
    }
    sphere.DrawColored(cTopology::Lines);
}

}  // namespace orvex
