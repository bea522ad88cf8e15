// cRender circles and discs: 2D arcs and filled sectors in window pixels
// (the pen test's touch points), the 3D outline and viewer-facing disc, many
// discs about one normal, and the near half of a gizmo's ring.
//
// Sections: 2D arcs and fills; 3D outline and disc; discs about a normal;
// facing ring.
#include <cmath>

#include "foundation/cMat4.h"
#include "render/cRender.h"
#include "render/cRender3D.h"
#include "render/cRenderUI.h"
#include "render/cViewer.h"

namespace orvex {

namespace {

typedef cVertex::PositionColored Colored;

// The point (x, y, 0) turned about the 2D centre, as the 2D transforms take it.
cVec3 TurnAt(const cVec2& center, const cVec3& p, float degrees) {
    cVec3 turned = p;
    cVec3::TransformCoordinate(&turned, 1, cMat4::RotationAt(center, degrees));
    return turned;
}

int SolidShader() {
    // The function-local static keeps one cRenderUI_ShaderID for every call, as
    // cRender3D_ColoredShader does for "Colored".
    static cRenderUI_ShaderID id;
    return id.Get("SolidUI", cVertex::PositionColored::FormatID);
}

// The window position of p under the viewer, as the facing ring measures it.
cVec2 WindowPoint(const cViewer& viewer, const cVec3& p) {
    cVec3 w = p;
    // ViewProjViewport takes a world point straight to window coordinates, and z is dropped.
    cVec3::TransformCoordinate(&w, 1, viewer.ViewProjViewport);
    return cVec2(w.x, w.y);
}

}  // namespace

/* ==== 2D arcs and fills ==== */

void cRender::DrawCircle(const cVec2& center, float radius, float start, float sweep, const cColor& color,
                         int segments) {
    // Zero or negative segments draw nothing. A zero sweep still draws that many zero-length
    // lines.
    if (segments <= 0) return;
    // The rim point starts at angle 0 on +x from the centre, and every arc point is this point
    // turned about the centre. For example, start 0, sweep 90 and segments 4 give points at 0,
    // 22.5, 45, 67.5 and 90 degrees.
    const cVec3 rim(center.x + radius, center.y, 0);
    const float step = sweep / float(segments);
    cVec3 previous = TurnAt(center, rim, start);
    for (int i = 1; i <= segments; i++) {
        cVec3 next = TurnAt(center, rim, start + float(i) * step);
        DrawLine(cVec2(previous.x, previous.y), cVec2(next.x, next.y), color);
        previous = next;
    }
}

void cRender::FillCirclesColoredCurShader(const cVec2* centers, const float* radii, int count, const cColor& color,
                                          float start, float sweep, int segments) {
    // Each circle needs its centre, the rim start and one rim point per segment (segments + 2
    // vertices), plus 3 indices per segment. For example, count 2 and segments 8 need 20 vertices
    // and 48 indices. The int64 products keep the check itself from overflowing.
    if (count < 1 || segments < 1 ||
        !cRender3D_Fits(int64_t(count) * (int64_t(segments) + 2), int64_t(count) * segments * 3))
        return;
    // Static lists keep their storage between calls, and Emptied drops the previous call's fans.
    static cRender3D_Lists fans;
    cList<Colored>& vertices = fans.Emptied().Vertices;
    cList<int>& indices = fans.Indices;
    const uint32_t packed = cVertex::PackColor(color);
    const float step = sweep / float(segments);
    for (int i = 0; i < count; i++) {
        const cVec2& c = centers[i];
        const cVec3 rim(c.x + radii[i], c.y, 0);
        // The index returned by Add is kept, so every triangle of this fan can refer to the
        // centre.
        int center = vertices.Add({cVec3(c.x, c.y, 0), packed});
        vertices.Add({TurnAt(c, rim, start), packed});
        for (int j = 1; j <= segments; j++) {
            int last = vertices.Add({TurnAt(c, rim, start + float(j) * step), packed});
            // Rim points are added one after another, so last - 1 is the previous rim point and
            // each triangle spans one step of the arc.
            const int triangle[3] = {center, last - 1, last};
            indices.AddRange(triangle, 3);
        }
    }
    // No shader is set here: the caller makes one current, as FillCirclesSolid does with
    // "SolidUI".
    DrawIndexed(cTopology::Triangles, vertices.Ptr(), vertices.Count(), indices.Ptr(), indices.Count(), 4);
}

void cRender::FillCirclesSolid(const cVec2* centers, const float* radii, int count, const cColor& color,
                               float start, float sweep, int segments) {
    SetShader(SolidShader());
    FillCirclesColoredCurShader(centers, radii, count, color, start, sweep, segments);
}

void cRender::FillCirclesSolid(const cVec2* centers, float radius, int count, const cColor& color, float start,
                               float sweep, int segments) {
    // The static list repeats the one radius for each centre so the per-centre overload can be
    // reused. If count is not positive, the list stays empty and the callee returns before reading
    // it.
    static cList<float> radiuses;
    radiuses.Clear();
    if (count > 0) radiuses.Add(radius, count);
    FillCirclesSolid(centers, radiuses.Ptr(), count, color, start, sweep, segments);
}

void cRender::FillCircleSolid(float x, float y, float radius, const cColor& color, float start, float sweep,
                              int segments) {
    const cVec2 center(x, y);
    FillCirclesSolid(&center, &radius, 1, color, start, sweep, segments);
}

void cRender::FillCircleSolid(int x, int y, int radius, const cColor& color, int start, int sweep, int segments) {
    FillCircleSolid(float(x), float(y), float(radius), color, float(start), float(sweep), segments);
}

/* ==== 3D outline and disc ==== */

void cRender::DrawCircle(const cVec3& center, float radius, const cColor& color, const cVec3* normal) {
    cVec3 axis, start;
    // With a normal, the circle lies in the plane across it. Without one, it faces the viewer and
    // starts at the viewer's Up.
    if (normal) {
        if (!cRender3D_UnitAxis(*normal, &axis)) return;
        start = cRender3D_Perp(axis);
    } else {
        const cViewer* viewer = GetViewer();
        if (!viewer) return;
        axis = viewer->Forward;
        start = viewer->Up;
    }
    static cList<Colored> vertices;
    vertices.Clear();
    const uint32_t packed = cVertex::PackColor(color);
    const cVec3 first = center + start * radius;
    cVec3 previous = first;
    // The loop makes 360 one-degree steps and adds two vertices per step for the line list, 720 in
    // all. The step at 360 degrees returns to the first point and closes the outline.
    for (int i = 1; i <= 360; i++) {
        cVec3 next = cRender3D_Turn(first, center, axis, float(i));
        vertices.Add({previous, packed});
        vertices.Add({next, packed});
        previous = next;
    }
    SetShader(cRender3D_ColoredShader());
    DrawArrays(cTopology::Lines, vertices.Ptr(), vertices.Count());
}

// These are file-level lists, reused by each FillCircleSolid call in 3D.
static cRender3D_Lists cRender_FillCircle;

void cRender::FillCircleSolid(const cVec3& center, float radius, const cColor& color) {
    const cViewer* viewer = GetViewer();
    if (!viewer) return;
    cList<Colored>& vertices = cRender_FillCircle.Emptied().Vertices;
    const uint32_t packed = cVertex::PackColor(color);
    // The disc is built about the reversed view direction, starting from the point one radius
    // along Up from the centre.
    const cVec3 axis = -viewer->Forward, first = center + viewer->Up * radius;
    vertices.Add({center, packed});
    vertices.Add({first, packed});
    // Vertex 0 is the centre, vertex 1 is the first rim point, and vertices 2 to 361 are that
    // point turned by 1 to 360 degrees. That gives 362 vertices.
    for (int i = 1; i <= 360; i++) vertices.Add({cRender3D_Turn(first, center, axis, float(i)), packed});
    for (int k = 0; k < 360; k++) {
        // Triangle k uses rim vertices k + 1 and k + 2. The last one (k = 359) ends on vertex 361,
        // which lies where vertex 1 does.
        const int triangle[3] = {0, k + 1, k + 2};
        cRender_FillCircle.Indices.AddRange(triangle, 3);
    }
    cRender_FillCircle.DrawColored(cTopology::Triangles);
}

/* ==== discs about a normal ==== */

static cList<cVec3> cRender_CircleVB;
// These lists hold positions only, with no colour, for drawing under whatever shader the caller
// has set.
static cList<int> cRender_CircleIB;

void cRender::FillCirclesCurShader(const cVec3* centers, const float* radii, int count, const cVec3& normal,
                                   int segments) {
    cVec3 axis;
    // Fewer than 3 segments enclose no area. Each disc takes its centre plus segments rim points,
    // and segments * 3 indices.
    if (count < 1 || segments < 3 || !cRender3D_UnitAxis(normal, &axis) ||
        !cRender3D_Fits(int64_t(count) * (int64_t(segments) + 1), int64_t(count) * segments * 3))
        return;
    cList<cVec3>& vertices = cRender_CircleVB;
    cList<int>& indices = cRender_CircleIB;
    vertices.Clear();
    indices.Clear();
    const cVec3 start = cRender3D_Perp(axis);
    const float step = 360.0f / float(segments);
    for (int i = 0; i < count; i++) {
        const int base = vertices.Count();
        const cVec3 first = centers[i] + start * radii[i];
        vertices.Add(centers[i]);
        vertices.Add(first);
        // Only segments - 1 turned points are added, because the next one would repeat the first;
        // the index below wraps to it instead.
        for (int j = 1; j < segments; j++) vertices.Add(cRender3D_Turn(first, centers[i], axis, float(j) * step));
        for (int k = 0; k < segments; k++) {
            // For example, segments 4 and base 0 give the triangles (0,1,2), (0,2,3), (0,3,4) and
            // (0,4,1).
            const int triangle[3] = {base, base + k + 1, base + (k + 1) % segments + 1};
            indices.AddRange(triangle, 3);
        }
    }
    DrawIndexed(cTopology::Triangles, vertices.Ptr(), vertices.Count(), indices.Ptr(), indices.Count(), 4);
}

/* ==== facing ring ==== */

void cRender::DrawFacingCircle(const cVec3& center, float radius, const cVec3& normal, const cColor& color,
                               int segments) {
    const cViewer* viewer = GetViewer();
    cVec3 axis;
    if (!viewer || segments < 1 || !cRender3D_UnitAxis(normal, &axis)) return;
    const cVec2 centerOnScreen = WindowPoint(*viewer, center);
    // The screen radius is the projected distance from the centre to a point one radius along the
    // viewer's Up, which is the sphere's outline size on screen.
    const float screenRadius = (centerOnScreen - WindowPoint(*viewer, center + viewer->Up * radius)).Length();
    const float step = 360.0f / float(segments);
    const cVec3 first = center + cRender3D_Perp(axis) * radius;
    cVec3 previous = first;
    for (int i = 1; i <= segments; i++) {
        cVec3 next = cRender3D_Turn(first, center, axis, float(i) * step);
        // Each segment is judged by its midpoint, so a segment is drawn or skipped as a whole.
        cVec3 middle = (previous + next) / 2;
        // In orthographic views every view ray is parallel to Forward. In perspective views the
        // ray runs from the eye to the midpoint.
        cVec3 view = viewer->Ortho ? viewer->Forward : (middle - viewer->Pos).Normalized();
        // The near half only, and not the part the sphere's silhouette would hide.
        if (view.Dot(middle - center) <= 0 &&
            (centerOnScreen - WindowPoint(*viewer, middle)).Length() <= screenRadius)
            DrawLine(previous, next, color);
        previous = next;
    }
}

}  // namespace orvex
