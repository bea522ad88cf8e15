// cRender textured quads: icons cut from an atlas, whole textures of every
// kind (with their shader variants and the unfolded cube), the two quads
// drawn with the caller's shader, and the missing-preview cross. Geometry
// from cTexturedGeometry.
#include "app/cSettings.h"
#include "render/cFrustum.h"
#include "render/cRender.h"
#include "render/cRenderUI.h"
#include "render/cShapeGeometry.h"
#include "render/cTexturedGeometry.h"

namespace orvex {

namespace {

// Four corners as two triangles, 0 1 2 and 0 2 3, shared by every quad drawn here.
const int QuadIndices[6] = {0, 1, 2, 0, 2, 3};

// The icon shader with its sampler and three constants, all refreshed together after a renderer
// start.
struct IconIds {
    int Generation = -1;
    int Shader = -1, Decal = -1, Disabled = -1, Hot = -1, Alpha = -1;
};

// The kinds of texture and the "TexturedUI" variant of each kind, alpha
// override and alpha display (1D has no display variant, a volume one only
// with the override).
enum Kind { Kind1D, Kind2D, Kind3D, KindCube, KindCount };
// Rows follow Kind; the column is (Alpha set ? 2 : 0) + (AlphaAsColor ? 1 : 0), so a 2D texture
// with Alpha 0.5 and AlphaAsColor uses column 3, with all three defines.
const char* const VariantDefines[KindCount][4] = {
    // Alpha -1; -1 with AlphaAsColor; Alpha set; set with AlphaAsColor
    {"#define SRC_1D", "#define SRC_1D", "#define SRC_1D\n#define OVERRIDE_ALPHA",
     "#define SRC_1D\n#define OVERRIDE_ALPHA"},
    {"#define SRC_2D", "#define SRC_2D\n#define ALPHA_CHANNEL_AS_COLOR", "#define SRC_2D\n#define OVERRIDE_ALPHA",
     "#define SRC_2D\n#define OVERRIDE_ALPHA\n#define ALPHA_CHANNEL_AS_COLOR"},
    {"#define SRC_3D", "#define SRC_3D", "#define SRC_3D\n#define OVERRIDE_ALPHA",
     "#define SRC_3D\n#define OVERRIDE_ALPHA\n#define ALPHA_CHANNEL_AS_COLOR"},
    {"#define SRC_CUBE", "#define SRC_CUBE\n#define ALPHA_CHANNEL_AS_COLOR", "#define SRC_CUBE\n#define OVERRIDE_ALPHA\n",
     "#define SRC_CUBE\n#define OVERRIDE_ALPHA\n#define ALPHA_CHANNEL_AS_COLOR"},
};

struct VariantIds {
    int Generation = -1;
    int Shader = -1, Src = -1, Alpha = -1, FaceIndex = -1;
};

// One cache slot per kind and column, sixteen in all; c_Alpha is looked up only for the override
// columns and c_FaceIndex only for cubes, so those ids stay -1 elsewhere.
const VariantIds& Variant(int kind, int column) {
    static VariantIds variants[KindCount][4];
    VariantIds& v = variants[kind][column];
    if (cRenderUI_Stale(&v.Generation)) {
        v.Shader = cRender::GetShaderID("TexturedUI", cVertex::PositionTextured::FormatID, VariantDefines[kind][column],
                                        nullptr);
        v.Src = cRender::GetSamplerID(v.Shader, "s_Src", &v.Src);
        if (column >= 2) v.Alpha = cRender::GetShaderConstID(v.Shader, "c_Alpha", &v.Alpha);
        if (kind == KindCube) v.FaceIndex = cRender::GetShaderConstID(v.Shader, "c_FaceIndex", &v.FaceIndex);
    }
    return v;
}

// -1 for a size that is no texture kind.
int KindOf(int height, int depth) {
    // For example height 1, depth 1 is 1D; height 256, depth 1 is 2D; depth 16 is a volume; depth
    // 0 is a cube whatever the height; height 0 with depth 1, or a negative depth, is -1.
    if (height == 1 && depth == 1) return Kind1D;
    if (height >= 2 && depth == 1) return Kind2D;
    if (depth > 1) return Kind3D;
    if (depth == 0) return KindCube;
    return -1;
}

}  // namespace

/* ==== icons ==== */

void cRender::DrawIcon(const cRect& rect, int texture, int index, IconState::Enum state, float alpha, int cellWidth,
                       int cellHeight) {
    // Cuts the cell's texture coordinates from the atlas size, index and cell size; on false
    // nothing is drawn and no render state is changed.
    cTexturedGeometry::IconCell cell;
    if (!cTexturedGeometry::Icon(GetTextureWidth(texture), GetTextureHeight(texture), index, cellWidth, cellHeight,
                                 &cell))
        return;
    cVec3 corners[4];
    cShapeGeometry::QuadCorners(rect, corners);
    // VT goes to corners 0 and 3 on the Bottom (upper) edge and VB to corners 1 and 2 on the Top
    // edge.
    const cVertex::PositionTextured quad[4] = {{corners[0], cVec2(cell.U0, cell.VT)},
                                               {corners[1], cVec2(cell.U0, cell.VB)},
                                               {corners[2], cVec2(cell.U1, cell.VB)},
                                               {corners[3], cVec2(cell.U1, cell.VT)}};
    static IconIds ids;
    if (cRenderUI_Stale(&ids.Generation)) {
        ids.Shader = GetShaderID("IconUI", cVertex::PositionTextured::FormatID, nullptr, nullptr);
        ids.Decal = GetSamplerID(ids.Shader, "s_Decal", &ids.Decal);
        ids.Disabled = GetShaderConstID(ids.Shader, "c_Disabled", &ids.Disabled);
        ids.Hot = GetShaderConstID(ids.Shader, "c_Hot", &ids.Hot);
        ids.Alpha = GetShaderConstID(ids.Shader, "c_Alpha", &ids.Alpha);
    }
    SetBlendState(cRenderUI_AlphaBlend());
    SetDepthState(-1);
    SetCullMode(cCullMode::None);
    SetShader(ids.Shader);
    SetTexture(ids.Decal, texture, cRenderUI_LinearClamp());
    // Each state becomes a 1 or 0 flag for the shader.
    SetShaderConst(ids.Disabled, state == IconState::Disabled ? 1.0f : 0.0f);
    SetShaderConst(ids.Hot, state == IconState::Hot ? 1.0f : 0.0f);
    SetShaderConst(ids.Alpha, alpha);
    DrawIndexed(cTopology::Triangles, quad, 4, QuadIndices, 6, 4);
}

/* ==== textured rectangles ==== */

void cRender::FillRectangleTextured(const cRect& rect, int texture, const FillRectangleTexturedArgs& args) {
    // Depth and cull are set before the kind check, so even a texture of no kind changes them.
    SetDepthState(args.DepthState);
    SetCullMode(cCullMode::None);
    int kind = KindOf(GetTextureHeight(texture), GetTextureDepth(texture));
    if (kind < 0) return;
    // A SamplerState of -1 means the shared linear clamp.
    int samplerState = args.SamplerState == -1 ? cRenderUI_LinearClamp() : args.SamplerState;

    // A cube with FaceIndex above 5 is drawn unfolded: each of the six cells recurses with a copy
    // of args whose FaceIndex is that cell's face.
    if (kind == KindCube && args.FaceIndex > 5) {
        cRect cells[6];
        int faces[6];
        cTexturedGeometry::CubeCross(rect, cells, faces);
        FillRectangleTexturedArgs face = args;
        for (int i = 0; i < 6; i++) {
            face.FaceIndex = faces[i];
            FillRectangleTextured(cells[i], texture, face);
        }
        return;
    }

    // An Alpha of -1 means no override; for example Alpha 0.5 without AlphaAsColor picks column 2.
    int column = (args.Alpha != -1 ? 2 : 0) + (args.AlphaAsColor ? 1 : 0);
    const VariantIds& v = Variant(kind, column);
    SetShader(v.Shader);
    SetTexture(v.Src, texture, samplerState);
    if (column >= 2) SetShaderConst(v.Alpha, args.Alpha);
    if (kind == KindCube) SetShaderConst(v.FaceIndex, args.FaceIndex);

    FillRectangleTexturedCurShaderArgs quad;
    // Only a device that stores render targets upside down needs the flip.
    quad.FlipV = GetTextureRenderTargetUsage(texture) && GetType() == 2;
    quad.HomeButtonRotation = args.HomeButtonRotation;
    quad.Z = args.Z;
    // The whole texture width, U 0 to 1.
    quad.U0 = 0;
    quad.U1 = 1;
    FillRectangleTexturedCurShader(rect, quad);
}

void cRender::FillRectangleTexturedCurShader(const cRect& rect, const FillRectangleTexturedCurShaderArgs& args) {
    cTexturedGeometry::Turn turn = cTexturedGeometry::NoTurn;
    // When both home-button flags are set, the right one wins.
    if (args.HomeButtonRotation) {
        const cSettings* settings = cSettings::GetInstance();
        if (settings->HomeButtonOnTheRight) turn = cTexturedGeometry::TurnRight;
        else if (settings->HomeButtonOnTheLeft) turn = cTexturedGeometry::TurnLeft;
    }
    cVertex::PositionTextured quad[4];
    // No shader or texture is bound here: the quad is drawn with whatever the caller set.
    cTexturedGeometry::CurShaderQuad(rect, args.FlipV, turn, args.Z, args.U0, args.U1, quad);
    cRenderUI_NoWireframe noWireframe;
    DrawIndexed(cTopology::Triangles, quad, 4, QuadIndices, 6, 4);
}

void cRender::FillRectangleCubeCurShader(const cRect& rect, float z, const cFrustum& frustum) {
    cVec3 direction[4];
    for (int i = 0; i < 4; i++) {
        // Frustum points i and i + 4 are paired, and each difference, with its z negated, travels
        // as the normal of the corner of the same index below.
        cVec3 d = frustum.Points[i + 4] - frustum.Points[i];  // near corner to far corner
        direction[i] = cVec3(d.x, d.y, -d.z);
    }
    const cVertex::PositionNormal quad[4] = {{cVec3(rect.Left, rect.Top, z), direction[0]},
                                             {cVec3(rect.Right, rect.Top, z), direction[1]},
                                             {cVec3(rect.Right, rect.Bottom, z), direction[2]},
                                             {cVec3(rect.Left, rect.Bottom, z), direction[3]}};
    cRenderUI_NoWireframe noWireframe;
    DrawIndexed(cTopology::Triangles, quad, 4, QuadIndices, 6, 4);
}

void cRender::DrawNoPreview(const cRect& rect, const cColor& color) {
    cVec3 corners[12];
    // Twelve corners, and 24 indices make eight triangles.
    cTexturedGeometry::NoPreview(rect, corners);
    uint32_t packed = cVertex::PackColor(color);
    cVertex::PositionColored cross[12];
    for (int i = 0; i < 12; i++) cross[i] = {corners[i], packed};
    // Looked up on first use and again after each renderer start.
    static cRenderUI_ShaderID solid;
    SetBlendState(cRenderUI_AlphaBlend());
    SetDepthState(-1);
    SetCullMode(cCullMode::None);
    SetShader(solid.Get("SolidUI", cVertex::PositionColored::FormatID));
    DrawIndexed(cTopology::Triangles, cross, 12, cTexturedGeometry::NoPreviewIndices, 24, 4);
}

}  // namespace orvex
