// cRender fixed designs: the ground grid drawn under the scene every frame,
// the camera symbol and the edges and faces of a frustum.
#include <cmath>

#include "foundation/cMath.h"
#include "render/cFrustum.h"
#include "render/cRender.h"
#include "render/cRender3D.h"
#include "render/cRenderUI.h"
#include "render/cViewer.h"

namespace orvex {

namespace {

typedef cVertex::PositionColored Colored;

// lines of one family per side at most: a grid far finer than its size
// would otherwise ask for more vertices than memory holds.
const int MaxGridSteps = 1 << 16;

int GridSteps(float size, float step) {
    float n = size / step;
    return n >= float(MaxGridSteps) ? MaxGridSteps : int(n);
}

void AddLine(cList<Colored>* vertices, const cVec3& a, const cVec3& b, uint32_t color) {
    vertices->Add({a, color});
    vertices->Add({b, color});
}

// The four lines at distance t from the axes: along X at z = ±t, along Z at x = ±t.
void AddLinesAt(cList<Colored>* vertices, float t, float size, uint32_t color) {
    AddLine(vertices, cVec3(-size, 0, t), cVec3(size, 0, t), color);
    AddLine(vertices, cVec3(-size, 0, -t), cVec3(size, 0, -t), color);
    AddLine(vertices, cVec3(t, 0, -size), cVec3(t, 0, size), color);
    AddLine(vertices, cVec3(-t, 0, -size), cVec3(-t, 0, size), color);
}

struct GridIds {
    int Generation = -1;
    int Shader = -1, WorldViewProjection = -1;
};

// The constant is registered so that a shader reload re-resolves it with the shader.
const GridIds& Grid() {
    static GridIds ids;
    if (cRenderUI_Stale(&ids.Generation)) {
        ids.Shader = cRender::GetShaderID("Grid", cVertex::PositionColored::FormatID, nullptr, nullptr);
        ids.WorldViewProjection =
            cRender::GetShaderConstID(ids.Shader, "c_WorldViewProjectionMatrix", &ids.WorldViewProjection);
    }
    return ids;
}

// Replaces a value below the limit, or one that is not a finite number.
template <class T>
void AtLeast(T* value, T limit, T replacement) {
    if (!(*value >= limit) || !std::isfinite(float(*value))) *value = replacement;
}

}  // namespace

/* ==== grid ==== */

void cRender::GridArgs::SetDefaults() {
    Size = 20;
    AxisYLength = 20;
    Step = 5;
    Subdivisions = 5;
    ShowAxes = ShowMajorLines = ShowMinorLines = true;
    UseViewProjection = false;
    ViewProjection = cMat4::Identity;
}

void cRender::GridArgs::Validate() {
    AtLeast(&Size, 1.0f, 20.0f);
    AtLeast(&AxisYLength, cMath::Epsilon, 20.0f);
    AtLeast(&Step, cMath::Epsilon, 5.0f);
    AtLeast(&Subdivisions, 1, 1);
}

void cRender::DrawGrid(GridArgs args) {
    args.Validate();
    const cViewer* viewer = GetViewer();
    if (!args.UseViewProjection && !viewer) return;
    static cList<Colored> vertices;
    vertices.Clear();
    const float size = args.Size;
    if (args.ShowMinorLines) {
        // Every Subdivisions-th position belongs to a major line, drawn or not.
        const float minor = args.Step / float(args.Subdivisions);
        const int n = GridSteps(size, minor);
        const uint32_t gray = cVertex::PackColor(cColor::Gray);
        for (int i = 1; i <= n; i++)
            if (i % args.Subdivisions != 0) AddLinesAt(&vertices, float(i) * minor, size, gray);
    }
    if (args.ShowAxes) {
        const uint32_t black = cVertex::PackColor(cColor::Black);
        AddLine(&vertices, cVec3::Zero, cVec3::AxisNegX * size, black);
        AddLine(&vertices, cVec3::Zero, cVec3::AxisNegZ * size, black);
        AddLine(&vertices, cVec3::Zero, cVec3::AxisX * size, cVertex::PackColor(cColor(1, 0, 0, 1)));
        AddLine(&vertices, cVec3::Zero, cVec3::AxisY * args.AxisYLength, cVertex::PackColor(cColor(0, 1, 0, 1)));
        AddLine(&vertices, cVec3::Zero, cVec3::AxisZ * size, cVertex::PackColor(cColor(0, 0, 1, 1)));
    }
    if (args.ShowMajorLines) {
        const int n = GridSteps(size, args.Step);
        const uint32_t dimGray = cVertex::PackColor(cColor::DimGray);
        for (int i = 1; i <= n; i++) AddLinesAt(&vertices, float(i) * args.Step, size, dimGray);
    }
    if (vertices.IsEmpty()) return;

    const GridIds& ids = Grid();
    SetShader(ids.Shader);
    const cMat4& viewProjection = args.UseViewProjection ? args.ViewProjection : viewer->ViewProj;
    SetShaderConst(ids.WorldViewProjection, *GetWorldMatrix() * viewProjection);
    DrawArrays(cTopology::Lines, vertices.Ptr(), vertices.Count());
}

/* ==== camera ==== */

void cRender::DrawCamera(const cColor& color) {
    // (z, y) around the side: lens from z = -0.3 to 0, body to z = 2 with two cut corners.
    static const float Outline[10][2] = {{-0.3f, 0.55f}, {0, 0.45f},    {0, 0.75f},     {0.3f, 1.05f},
                                         {2.0f, 1.05f},  {2.0f, -0.45f}, {1.7f, -0.75f}, {0, -0.75f},
                                         {0, -0.45f},    {-0.3f, -0.55f}};
    const uint32_t packed = cVertex::PackColor(color);
    auto point = [&](int i, float side) { return Colored{cVec3(0.45f * side, Outline[i][1], Outline[i][0]), packed}; };
    static cList<Colored> vertices;
    SetShader(cRender3D_ColoredShader());
    for (float side : {1.0f, -1.0f}) {
        vertices.Clear();
        for (int i = 0; i <= 10; i++) vertices.Add(point(i % 10, side));
        DrawArrays(cTopology::LineStrip, vertices.Ptr(), vertices.Count());
    }
    vertices.Clear();
    for (int i = 0; i < 10; i++) {
        vertices.Add(point(i, -1));
        vertices.Add(point(i, 1));
    }
    DrawArrays(cTopology::Lines, vertices.Ptr(), vertices.Count());
}

/* ==== frustum ==== */

void cRender::DrawFrustumWire(const cFrustum& frustum, const cColor& color) {
    const uint32_t packed = cVertex::PackColor(color);
    Colored ends[24];
    for (int i = 0; i < 12; i++)
        for (int e = 0; e < 2; e++) ends[2 * i + e] = {frustum.Points[cFrustum::Segments[i][e]], packed};
    SetShader(cRender3D_ColoredShader());
    DrawArrays(cTopology::Lines, ends, 24);
}

void cRender::DrawFrustumWireCurShader(const cFrustum& frustum) {
    cVec3 ends[24];
    for (int i = 0; i < 12; i++)
        for (int e = 0; e < 2; e++) ends[2 * i + e] = frustum.Points[cFrustum::Segments[i][e]];
    DrawArrays(cTopology::Lines, ends, 24);
}

void cRender::DrawFrustumSolidCurShader(const cFrustum& frustum) {
    cVec3 corners[36];
    for (int i = 0; i < 12; i++)
        for (int c = 0; c < 3; c++) corners[3 * i + c] = frustum.Points[cFrustum::Triangles[i][c]];
    DrawArrays(cTopology::Triangles, corners, 36);
}

}  // namespace orvex
