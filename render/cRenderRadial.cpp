// cRender radial gradients: the segment gradient core with its bar, bordered
// rectangle and circle forms, and the concave corner. cRadialGeometry works
// out quads, variants and clip boxes; the shader "RadialGradientUI" shades.
#include "render/cRadialGeometry.h"
#include "render/cRender.h"
#include "render/cRenderUI.h"

namespace orvex {

namespace {

// Indices into VariantIds::Consts and ConstNames. ConstCount sizes both arrays, and entry i of
// ConstNames must name the uniform that Const i stands for, because Variant looks up Consts[i] by
// ConstNames[i].
enum Const {
    SegFrom, SegTo, CenterColor, BoundColor, SegRadius, GradRadius, Power,
    CaveFrom, CaveTo, FlatFrom, FlatTo, HalfFrom, HalfTo, HalfFlat, ConstCount
};
// The shader's uniform names, in the same order as Const. Adding a constant means adding it to
// both lists at the same position.
const char* const ConstNames[ConstCount] = {
    "c_SegFrom", "c_SegTo",   "c_CenterColor", "c_BoundColor", "c_SegRadius", "c_GradRadius", "c_Power",
    "c_CaveFrom", "c_CaveTo", "c_FlatFrom",    "c_FlatTo",     "c_HalfFrom",  "c_HalfTo",     "c_HalfFlat",
};

// Variant 0 shades along x only ("#define HORIZONTAL"); 1 any direction.
struct VariantIds {
    // Starts at -1. Variant passes its address to cRenderUI_Stale and looks every id up again
    // whenever that returns true.
    int Generation = -1;
    int Shader = -1;
    // Indexed by Const. Each slot's address is registered through GetShaderConstID, so
    // ReloadShaders rewrites the slot in place as well as Variant filling it now.
    int Consts[ConstCount];
};

// index must be 0 or 1, since the static array holds two entries and nothing checks the value. The
// reference returned points into that function-local array, so it stays valid for the process.
const VariantIds& Variant(int index) {
    static VariantIds variants[2];
    VariantIds& v = variants[index];
    if (cRenderUI_Stale(&v.Generation)) {
        // Variant 0 is built with the HORIZONTAL define and variant 1 with none. No error string
        // is requested.
        v.Shader = cRender::GetShaderID("RadialGradientUI", cVertex::PositionOnly::FormatID,
                                        index == 0 ? "#define HORIZONTAL" : nullptr, nullptr);
        // Passing &v.Consts[i] registers the slot for reloads, and the returned id is stored in
        // the same slot now.
        for (int i = 0; i < ConstCount; i++)
            v.Consts[i] = cRender::GetShaderConstID(v.Shader, ConstNames[i], &v.Consts[i]);
    }
    return v;
}

// What a pass gives the shader besides its variant.
struct Shading {
    cVec2 From, To;
    cColor Center, Bound;
    float SegRadius, GradRadius, Power;
    // Each holds 0 or 1, as produced by Bit from the caller's flags.
    float CaveFrom, CaveTo, FlatFrom, FlatTo;
    cVec2 HalfFrom, HalfTo;
    float HalfFlat;
};

// Binds the shader first and then sends all fourteen constants on every call. Because every
// constant is sent, no value from an earlier pass or from the other variant is left behind.
void SetVariant(const VariantIds& v, const Shading& s) {
    cRender::SetShader(v.Shader);
    const int* c = v.Consts;
    cRender::SetShaderConst(c[CenterColor], s.Center);
    cRender::SetShaderConst(c[BoundColor], s.Bound);
    cRender::SetShaderConst(c[SegFrom], s.From);
    cRender::SetShaderConst(c[SegTo], s.To);
    cRender::SetShaderConst(c[SegRadius], s.SegRadius);
    cRender::SetShaderConst(c[GradRadius], s.GradRadius);
    cRender::SetShaderConst(c[Power], s.Power);
    cRender::SetShaderConst(c[CaveFrom], s.CaveFrom);
    cRender::SetShaderConst(c[CaveTo], s.CaveTo);
    cRender::SetShaderConst(c[FlatFrom], s.FlatFrom);
    cRender::SetShaderConst(c[FlatTo], s.FlatTo);
    cRender::SetShaderConst(c[HalfFrom], s.HalfFrom);
    cRender::SetShaderConst(c[HalfTo], s.HalfTo);
    cRender::SetShaderConst(c[HalfFlat], s.HalfFlat);
}

// Turning culling off lets the quad and the corner triangles draw whatever their winding.
void SetGradientStates() {
    cRender::SetBlendState(cRenderUI_AlphaBlend());
    cRender::SetDepthState(-1);
    cRender::SetCullMode(cCullMode::None);
}

// Gives 1.0f when any of bits is set in flags, else 0.0f. For example, Bit(6, 2) is 1 and Bit(4,
// 2) is 0. With two bits ORed, as for HalfFlat, either bit gives 1.
float Bit(int flags, int bits) { return (flags & bits) ? 1.0f : 0.0f; }

}  // namespace

// Build turns the segment and flags into seg, which supplies the quad, the half vectors and the
// shader variant. The states are set before the clip test, so they change even when nothing is
// drawn.
void cRender::FillSegmentRadialGradient(const cVec2& from, const cVec2& to, float segRadius, float gradRadius,
                                        float power, int flags, const cColor& center, const cColor& bound) {
    cRadialGeometry::Segment seg;
    cRadialGeometry::Build(from, to, segRadius, flags, &seg);
    SetGradientStates();
    cRect box;
    // A false result from ClipBox, worked out from the world matrix and the current clip
    // rectangle, ends the call before any shader or constant is set.
    if (!cRadialGeometry::ClipBox(seg, *GetWorldMatrix(), *GetClipRect(), &box)) return;

    Shading s;
    s.From = seg.From;
    s.To = seg.To;
    s.Center = center;
    s.Bound = bound;
    s.SegRadius = segRadius;
    s.GradRadius = gradRadius;
    s.Power = power;
    s.CaveFrom = Bit(flags, cRadialGeometry::CaveFrom);
    s.CaveTo = Bit(flags, cRadialGeometry::CaveTo);
    s.FlatFrom = Bit(flags, cRadialGeometry::FlatFrom);
    s.FlatTo = Bit(flags, cRadialGeometry::FlatTo);
    s.HalfFrom = seg.HalfFrom;
    s.HalfTo = seg.HalfTo;
    // HalfFlat is 1 if either HalfLeftFlat or HalfRightFlat is set.
    s.HalfFlat = Bit(flags, cRadialGeometry::HalfLeftFlat | cRadialGeometry::HalfRightFlat);
    // seg.Variant indexes the two-entry table, so Build must leave it as 0 or 1.
    SetVariant(Variant(seg.Variant), s);

    cVertex::PositionOnly quad[4];
    // The four corners split into the triangles 0-1-2 and 0-2-3.
    for (int i = 0; i < 4; i++) quad[i].Pos = seg.Quad[i];
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    // The box keeps the shader's work to the bar's pixels.
    PushClipRect();
    SetClipRect(box);
    // The last argument is the index size in bytes, matching the int array.
    cRender::DrawIndexed(cTopology::Triangles, quad, 4, indices, 6, 4);
    PopClipRect();
}

// Bar derives the segment ends and the radius from rect and flags. A gradRadius of 0 means the
// bar's own radius is used: for example, 0 with a bar radius of 8 gives a gradient radius of 8.
void cRender::FillSegmentRadialGradient(const cRect& rect, float gradRadius, float power, int flags,
                                        const cColor& center, const cColor& bound) {
    cVec2 from, to;
    float radius;
    cRadialGeometry::Bar(rect, flags, &from, &to, &radius);
    FillSegmentRadialGradient(from, to, radius, gradRadius != 0 ? gradRadius : radius, power, flags, center, bound);
}

// Insets rect by width on every side, draws four bands along the inner edges, then fills the inner
// rectangle with the centre colour. For example, rect (0,0,100,60) with width 10 gives x0=10,
// y0=10, x1=90, y1=50: bands lie along y=50 and y=10 from x 10 to 90 and along x=10 and x=90 from
// y 10 to 50, and the inside is (10,10,90,50). A gradRadius of 0 falls back to width.
void cRender::FillRectangleRadialGradient(const cRect& rect, float width, float gradRadius, float power,
                                          const cColor& center, const cColor& bound) {
    float a = width, g = gradRadius != 0 ? gradRadius : width;
    float x0 = rect.Left + a, y0 = rect.Top + a, x1 = rect.Right - a, y1 = rect.Bottom - a;
    // The horizontal bands reach the corners; the vertical ones stop between them.
    FillSegmentRadialGradient(cVec2(x0, y1), cVec2(x1, y1), a, g, power, 0x040, center, bound);
    FillSegmentRadialGradient(cVec2(x0, y0), cVec2(x1, y0), a, g, power, 0x100, center, bound);
    FillSegmentRadialGradient(cVec2(x0, y0), cVec2(x0, y1), a, g, power, 0x052, center, bound);
    FillSegmentRadialGradient(cVec2(x1, y0), cVec2(x1, y1), a, g, power, 0x112, center, bound);
    // If width exceeds half the rectangle's size, this inner rectangle comes out inverted, and
    // FillRectanglesSolid skips it.
    cRect inside(x0, y0, x1, y1);
    FillRectanglesSolid(&inside, 1, center, -1);
}

// A circle is a segment of zero length with both ends at the centre and no flags.
void cRender::FillCircleRadialGradient(const cVec2& center, float segRadius, float gradRadius, float power,
                                       const cColor& centerColor, const cColor& boundColor) {
    FillSegmentRadialGradient(center, center, segRadius, gradRadius, power, 0, centerColor, boundColor);
}
void cRender::FillCircleRadialGradient(float x, float y, float segRadius, float gradRadius, float power,
                                       const cColor& centerColor, const cColor& boundColor) {
    FillCircleRadialGradient(cVec2(x, y), segRadius, gradRadius, power, centerColor, boundColor);
}
// Every argument, power included, is converted to float.
void cRender::FillCircleRadialGradient(int x, int y, int segRadius, int gradRadius, int power,
                                       const cColor& centerColor, const cColor& boundColor) {
    FillCircleRadialGradient(cVec2(float(x), float(y)), float(segRadius), float(gradRadius), float(power),
                             centerColor, boundColor);
}

// CaveCorner fills eight vertex positions and returns I, which serves both as the segment radius
// and as the length of each pass's segment. The two passes share those vertices and draw nine
// indices each from CaveCornerIndices. Unlike the segment form, no clip box is set here.
void cRender::DrawCaveCaveCorner(const cRect& rect, float gradRadius, float power, const cColor& center,
                                 const cColor& bound) {
    cVec3 corners[8];
    float I = cRadialGeometry::CaveCorner(rect, corners);
    cVertex::PositionOnly vertices[8];
    for (int i = 0; i < 8; i++) vertices[i].Pos = corners[i];
    SetGradientStates();
    cVec2 corner(rect.Left, rect.Bottom);
    // Zero-initialised, so FlatFrom, FlatTo, HalfFrom, HalfTo and HalfFlat reach the shader as
    // zero in both passes.
    Shading s = {};
    s.Center = center;
    s.Bound = bound;
    s.SegRadius = I;
    s.GradRadius = gradRadius;
    s.Power = power;
    // The pass along x, then the pass along y.
    s.From = cVec2(corner.x - I, corner.y);
    s.To = corner;
    s.CaveFrom = 1;
    SetVariant(Variant(0), s);
    cRender::DrawIndexed(cTopology::Triangles, vertices, 8, cRadialGeometry::CaveCornerIndices[0], 9, 4);
    s.From = corner;
    s.To = cVec2(corner.x, corner.y + I);
    // s still carries the first pass's values, so CaveFrom is cleared before the cave moves to the
    // To end.
    s.CaveFrom = 0;
    s.CaveTo = 1;
    SetVariant(Variant(1), s);
    cRender::DrawIndexed(cTopology::Triangles, vertices, 8, cRadialGeometry::CaveCornerIndices[1], 9, 4);
}

}  // namespace orvex
