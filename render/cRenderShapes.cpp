// cRender shapes: lines, box edges, rectangle outlines, dotted outlines and
// the solid, dither and linear-gradient fills, each one draw call built by
// cShapeGeometry.
#include <cmath>
#include <cstring>

#include "render/cRender.h"
#include "render/cRenderUI.h"
#include "render/cShapeGeometry.h"

namespace orvex {

namespace {

// Each shape looks up only the shader it draws with.
int LinesPointsShader() {
    // A function-local id object, so the shader is resolved on first use by name and vertex
    // format.
    static cRenderUI_ShaderID id;
    return id.Get("LinesPointsUI", cVertex::PositionColored::FormatID);
}
int ColoredShader() {
    static cRenderUI_ShaderID id;
    return id.Get("Colored", cVertex::PositionColored::FormatID);
}
int SolidShader() {
    static cRenderUI_ShaderID id;
    return id.Get("SolidUI", cVertex::PositionColored::FormatID);
}

// Each id starts at -1 and is filled when Dither finds the generation stale.
struct DitherIds {
    int Generation = -1;
    int Shader = -1, Orig = -1, Color0 = -1, Color1 = -1;
};

// Registers each constant's field, so ReloadShaders rewrites Orig, Color0 and Color1 in place.
const DitherIds& Dither() {
    static DitherIds ids;
    if (cRenderUI_Stale(&ids.Generation)) {
        ids.Shader = cRender::GetShaderID("DitherUI", cVertex::PositionOnly::FormatID, nullptr, nullptr);
        ids.Orig = cRender::GetShaderConstID(ids.Shader, "c_Orig", &ids.Orig);
        ids.Color0 = cRender::GetShaderConstID(ids.Shader, "c_Color0", &ids.Color0);
        ids.Color1 = cRender::GetShaderConstID(ids.Shader, "c_Color1", &ids.Color1);
    }
    return ids;
}

// Scratch lists of the plural fills and the dotted outline, kept for the process.
struct ShapeScratch {
    cList<cVertex::PositionColored> Vertices;
    cList<int> Indices;
};
// Empties both lists on every call. The data belongs to one draw, so it must be drawn before the
// next Scratch call clears it.
ShapeScratch& Scratch() {
    static ShapeScratch scratch;
    scratch.Vertices.Clear();
    scratch.Indices.Clear();
    return scratch;
}

// Where OpenGL (and one vendor's other drivers) leave the outline's upper
// right pixel; decided once.
bool ShortRightLine() {
    // -1 means not yet checked. The vendor string is read only once, and after that the cached 0
    // or 1 is reused.
    static int radeon = -1;
    if (radeon < 0) {
        const cStr* vendor = cRender::GetVendor();
        radeon = vendor && vendor->Ptr() && strstr(vendor->Ptr(), "RADEON") ? 1 : 0;
    }
    // True for back end type 1, or when the vendor string contains the searched name.
    return cRender::GetType() == 1 || radeon == 1;
}

// One packed colour serves both ends.
void DrawLineVertices(const cVec3& a, const cVec3& b, const cColor& color, int shader) {
    uint32_t packed = cVertex::PackColor(color);
    const cVertex::PositionColored ends[2] = {{a, packed}, {b, packed}};
    cRender::SetShader(shader);
    cRender::DrawArrays(cTopology::Lines, ends, 2);
}

// No blend state is set here. FillRectanglesSolid therefore draws with whatever blend is current,
// while the dither and gradient fills set alpha blending first.
void SetFillStates() {
    cRender::SetDepthState(-1);
    cRender::SetCullMode(cCullMode::None);
}

}  // namespace

/* ==== lines and outlines ==== */

void cRender::DrawLine(const cVec2& a, const cVec2& b, const cColor& color) {
    // 2D lines sit at z 0 and use the LinesPointsUI shader, while 3D lines use Colored.
    DrawLineVertices(cVec3(a.x, a.y, 0), cVec3(b.x, b.y, 0), color, LinesPointsShader());
}
void cRender::DrawLine(int x0, int y0, int x1, int y1, const cColor& color) {
    DrawLine(cVec2(float(x0), float(y0)), cVec2(float(x1), float(y1)), color);
}
void cRender::DrawLine(float x0, float y0, float x1, float y1, const cColor& color) {
    DrawLine(cVec2(x0, y0), cVec2(x1, y1), color);
}
void cRender::DrawLine(const cVec3& a, const cVec3& b, const cColor& color) {
    DrawLineVertices(a, b, color, ColoredShader());
}

// When BoxEdges returns false, nothing is drawn. Otherwise eight corners and 24 indices give
// twelve edges as index pairs.
void cRender::DrawBounds(const cBounds& bounds, const cColor& color) {
    cVertex::PositionColored corners[8];
    int indices[24];
    if (!cShapeGeometry::BoxEdges(bounds, cVertex::PackColor(color), corners, indices)) return;
    cRender::SetShader(ColoredShader());
    cRender::DrawIndexed(cTopology::Lines, corners, 8, indices, 24, 4);
}

// Eight ends make four line segments. ShortRightLine tells Outline where the upper right pixel
// falls.
void cRender::DrawRectangle(const cRect& rect, const cColor& color) {
    cVertex::PositionColored ends[8];
    cShapeGeometry::Outline(rect, ShortRightLine(), cVertex::PackColor(color), ends);
    cRender::SetShader(LinesPointsShader());
    cRender::DrawArrays(cTopology::Lines, ends, 8);
}
// Width and height become Right and Bottom: (10, 20, 30, 40) gives the rectangle (10, 20, 40, 60).
void cRender::DrawRectangle(int x, int y, int w, int h, const cColor& color) {
    DrawRectangle(cRect(float(x), float(y), float(x) + float(w), float(y) + float(h)), color);
}
void cRender::DrawRectangle(float x, float y, float w, float h, const cColor& color) {
    DrawRectangle(cRect(x, y, x + w, y + h), color);
}

// Dots for every rectangle go into one list and one draw. With no dots, for example when count is
// 0, the function returns before binding a shader.
void cRender::DrawRectanglesDot(const cRect* rects, int count, const cColor& color) {
    ShapeScratch& s = Scratch();
    uint32_t packed = cVertex::PackColor(color);
    for (int i = 0; i < count; i++) cShapeGeometry::AppendDots(rects[i], packed, &s.Vertices);
    if (s.Vertices.Count() == 0) return;
    cRender::SetShader(LinesPointsShader());
    cRender::DrawArrays(cTopology::Points, s.Vertices.Ptr(), s.Vertices.Count());
}
void cRender::DrawRectangleDot(const cRect& rect, const cColor& color) { DrawRectanglesDot(&rect, 1, color); }

/* ==== fills ==== */

void cRender::FillRectanglesSolid(const cRect* rects, int count, const cColor& color, int shader) {
    // Rectangles with Left > Right or Top > Bottom are skipped, while zero-width ones still pass.
    ShapeScratch& s = Scratch();
    uint32_t packed = cVertex::PackColor(color);
    for (int i = 0; i < count; i++) {
        const cRect& r = rects[i];
        if (r.Left > r.Right || r.Top > r.Bottom) continue;
        cVec3 corners[4];
        cShapeGeometry::QuadCorners(r, corners);
        // Indices are appended before the four vertices are added, so their base is the first new
        // vertex: the second rectangle starts at base 4.
        cShapeGeometry::AppendQuadIndices(s.Vertices.Count(), &s.Indices);
        for (const cVec3& c : corners) s.Vertices.Add({c, packed});
    }
    if (s.Vertices.Count() == 0) return;
    SetFillStates();
    // A shader of -1 selects SolidUI.
    cRender::SetShader(shader == -1 ? SolidShader() : shader);
    cRender::DrawIndexed(cTopology::Triangles, s.Vertices.Ptr(), s.Vertices.Count(), s.Indices.Ptr(), s.Indices.Count(), 4);
}
void cRender::FillRectangleSolid(const cRect& rect, const cColor& color) { FillRectanglesSolid(&rect, 1, color, -1); }
void cRender::FillRectangleSolid(int x, int y, int w, int h, const cColor& color) {
    FillRectangleSolid(cRect(float(x), float(y), float(x) + float(w), float(y) + float(h)), color);
}
void cRender::FillRectangleSolid(float x, float y, float w, float h, const cColor& color) {
    FillRectangleSolid(cRect(x, y, x + w, y + h), color);
}

void cRender::FillRectangleDither(const cRect& rect, const cVec2& origin, const cColor& color0,
                                  const cColor& color1) {
    // An inverted rectangle draws nothing.
    if (rect.Left > rect.Right || rect.Top > rect.Bottom) return;
    cVertex::PositionOnly quad[4];
    cVec3 corners[4];
    cShapeGeometry::QuadCorners(rect, corners);
    for (int i = 0; i < 4; i++) quad[i].Pos = corners[i];
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    const DitherIds& ids = Dither();
    SetBlendState(cRenderUI_AlphaBlend());
    SetFillStates();
    cRender::SetShader(ids.Shader);
    // The origin is rounded to the nearest whole pixel: 3.5 gives 4 and -1.5 gives -1.
    cRender::SetShaderConst(ids.Orig, cVec2(std::floor(origin.x + 0.5f), std::floor(origin.y + 0.5f)));
    cRender::SetShaderConst(ids.Color0, color0);
    cRender::SetShaderConst(ids.Color1, color1);
    cRender::DrawIndexed(cTopology::Triangles, quad, 4, indices, 6, 4);
}

// Returns early only when count is below 1. Each rectangle gets four corner colours from
// GradientColors, and all rectangles go into one draw.
void cRender::FillRectanglesLinearGradient(const cRect* rects, int count, const cColor& a, const cColor& b,
                                           LinearGradient::Enum direction) {
    if (count < 1) return;
    ShapeScratch& s = Scratch();
    for (int i = 0; i < count; i++) {
        cVec3 corners[4];
        uint32_t colors[4];
        cShapeGeometry::QuadCorners(rects[i], corners);
        cShapeGeometry::GradientColors(rects[i], a, b, direction, colors);
        cShapeGeometry::AppendQuadIndices(s.Vertices.Count(), &s.Indices);
        for (int c = 0; c < 4; c++) s.Vertices.Add({corners[c], colors[c]});
    }
    SetBlendState(cRenderUI_AlphaBlend());
    SetFillStates();
    cRender::SetShader(SolidShader());
    cRender::DrawIndexed(cTopology::Triangles, s.Vertices.Ptr(), s.Vertices.Count(), s.Indices.Ptr(), s.Indices.Count(), 4);
}
void cRender::FillRectangleLinearGradient(const cRect& rect, const cColor& a, const cColor& b,
                                          LinearGradient::Enum direction) {
    FillRectanglesLinearGradient(&rect, 1, a, b, direction);
}
void cRender::FillRectangleLinearGradient(int x, int y, int w, int h, const cColor& a, const cColor& b,
                                          LinearGradient::Enum direction) {
    FillRectangleLinearGradient(cRect(float(x), float(y), float(x) + float(w), float(y) + float(h)), a, b,
                                direction);
}
void cRender::FillRectangleLinearGradient(float x, float y, float w, float h, const cColor& a, const cColor& b,
                                          LinearGradient::Enum direction) {
    FillRectangleLinearGradient(cRect(x, y, x + w, y + h), a, b, direction);
}

}  // namespace orvex
