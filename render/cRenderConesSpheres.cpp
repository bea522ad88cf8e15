// cRender 3D debug shapes of revolution: solid and wire cones (the move
// gizmo's arrow heads) and the wire sphere of meridians and parallels.
#include "foundation/cMath.h"
#include "render/cRender.h"
#include "render/cRender3D.h"

namespace orvex {

namespace {

typedef cVertex::PositionColored Colored;

// The rim of a cone: `segments` points around the axis through the base
// centre, appended to vertices.
void AppendRim(const cVec3& base, const cVec3& axis, float radius, int segments, uint32_t color,
               cList<Colored>* vertices) {
    const cVec3 first = base + cRender3D_Perp(axis) * radius;
    const float step = 360.0f / float(segments);
    vertices->Add({first, color});
    for (int i = 1; i < segments; i++) vertices->Add({cRender3D_Turn(first, base, axis, float(i) * step), color});
}

void DrawColored(cTopology::Enum topology, const cList<Colored>& vertices, const cList<int>& indices) {
    cRender::SetShader(cRender3D_ColoredShader());
    cRender::DrawIndexed(topology, vertices.Ptr(), vertices.Count(), indices.Ptr(), indices.Count(), 4);
}

}  // namespace

/* ==== cones ==== */

void cRender::DrawConeSolid(const cVec3& apex, const cVec3& direction, float radius, float height,
                            const cColor& color, int segments) {
    cVec3 axis;
    if (segments < 1 || !cRender3D_UnitAxis(direction, &axis) || !cRender3D_Fits(int64_t(segments) + 2, int64_t(segments) * 6))
        return;
    static cList<Colored> Vertices;
    static cList<int> Indices;
    Vertices.Clear();
    Indices.Clear();
    const uint32_t packed = cVertex::PackColor(color);
    const cVec3 base = apex - axis * height;
    Vertices.Add({base, packed});
    Vertices.Add({apex, packed});
    AppendRim(base, axis, radius, segments, packed, &Vertices);
    // Base cap and side, both counter-clockwise seen from outside.
    for (int i = 0; i < segments; i++) {
        int cur = i + 2, next = (i + 1) % segments + 2;
        const int triangles[6] = {0, next, cur, cur, next, 1};
        Indices.AddRange(triangles, 6);
    }
    DrawColored(cTopology::Triangles, Vertices, Indices);
}

void cRender::DrawConeWire(const cVec3& apex, const cVec3& direction, float radius, float height,
                           const cColor& color, int segments) {
    cVec3 axis;
    if (segments < 1 || !cRender3D_UnitAxis(direction, &axis) || !cRender3D_Fits(int64_t(segments) + 1, int64_t(segments) * 4))
        return;
    static cList<Colored> Vertices;
    static cList<int> Indices;
    Vertices.Clear();
    Indices.Clear();
    const uint32_t packed = cVertex::PackColor(color);
    Vertices.Add({apex, packed});
    AppendRim(apex - axis * height, axis, radius, segments, packed, &Vertices);
    for (int i = 1; i <= segments; i++) {
        const int lines[4] = {i, 0, i, i % segments + 1};  // to the apex, along the rim
        Indices.AddRange(lines, 4);
    }
    DrawColored(cTopology::Lines, Vertices, Indices);
}

/* ==== wire sphere ==== */

void cRender::DrawSphereWire(const cVec3& center, float radius, const cColor& color, int meridians, int divisions,
                             const cVec3& axis) {
    cVec3 unit;
    if (meridians < 1 || divisions < 2 || !cRender3D_UnitAxis(axis, &unit)) return;
    const int64_t perMeridian = divisions - 1;
    if (!cRender3D_Fits(meridians * perMeridian + 2, int64_t(meridians) * (4 * int64_t(divisions) - 2))) return;
    static cList<Colored> Vertices;
    static cList<int> Indices;
    const int ring = int(perMeridian), plus = meridians * ring, minus = plus + 1;
    Vertices.SetCount(plus + 2);
    Indices.Clear();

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
            Vertices[j * ring + k - 1] = {center + cRender3D_Turn(s, cVec3::Zero, normal, float(k) * divisionStep - 90),
                                          packed};
    }
    Vertices[plus] = {center + pole, packed};
    Vertices[minus] = {center - pole, packed};

    for (int j = 0; j < meridians; j++) {
        const int r = j * ring, next = (j + 1) % meridians * ring, last = ring - 1;
        Indices.Add(plus);
        Indices.Add(r);
        for (int k = 0; k < ring - 1; k++) {
            const int lines[4] = {r + k, r + k + 1, r + k, next + k};  // along the meridian, along the parallel
            Indices.AddRange(lines, 4);
        }
        const int closing[4] = {minus, r + last, r + last, next + last};
        Indices.AddRange(closing, 4);
    }
    DrawColored(cTopology::Lines, Vertices, Indices);
}

}  // namespace orvex
