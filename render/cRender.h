// cRender: the renderer's front end, a class of static members through which
// everything draws, and cRender::Stub, the interface of the back end under it
// (the OpenGL device, or a test's recording back end). The front end keeps
// what the back end does not: the current states with their stacks, the
// world matrix with its lazily computed inverse and normal matrix, texture
// matrices, wireframe, the viewer, the clip rectangle and the frame bracket.
#pragma once

#include <cstdint>

#include "foundation/cColor.h"
#include "foundation/cList.h"
#include "foundation/cMat3.h"
#include "foundation/cMat4.h"
#include "foundation/cRect.h"
#include "foundation/cStr.h"
#include "foundation/cVec2.h"
#include "foundation/cVec3.h"
#include "foundation/cVec4.h"
#include "image/cFormat.h"
#include "render/cRenderTypes.h"
#include "render/cVertex.h"

namespace orvex {

class cFile;
class cImage;
class cViewer;
class cBounds;
class cFrustum;
class cQuat;
class cFont;
class cFrustum;
struct cRender_FONT;

/*
================================================================================
cRender

Resources and state objects are int ids, -1 for none (for depth and blend
states: the default state). Only GetType, GetFlipRenderTarget, Free and the
Free* operations of resources tolerate a missing back end; every other call
belongs between a successful Init and Free. Main thread only.

Sections of the implementation (cRender.cpp): lifecycle, states, matrices
and viewer, clip rectangle, frame, forwarded queries. Resources forward from
cRenderShaders.cpp (with the registrations that outlive a reload) and
cRenderResources.cpp; cRenderShaderFile.cpp reads shader files.
================================================================================
*/
class cRender {
public:
    struct SaveRenderTargetArgs;  // the read-back request of render targets

    /*
    ============================================================================
    cRender::Stub

    The back-end interface. Operations are grouped as the device offers them:
    device and frame, textures, shaders, vertex formats and buffers, states,
    shader constants, render targets.
    ============================================================================
    */
    class Stub {
    public:
        virtual ~Stub() = default;

        // --- device ---
        virtual int GetType() = 0;  // 1: OpenGL
        virtual bool Init(int arg) = 0;
        virtual void Free() = 0;  // deletes every object of the device
        virtual void SetViewport(const cRect& rect) = 0;
        virtual void SetClipRect(const cRect& rect) = 0;  // empty: no scissoring
        virtual const cStr* GetVendor() const = 0;
        virtual int GetMRTCount() = 0;
        virtual bool SupportsFormat(cFormat::Enum format) = 0;
        virtual bool SupportsNonPowerOfTwo() = 0;
        virtual bool ScreenShot(cImage* image) = 0;
        virtual bool GetDeviceRecentReset() = 0;

        // --- textures ---
        virtual int GetTextureID(const char* fileName) = 0;
        virtual void ReloadTextures() = 0;
        virtual bool ReloadTexture(int id) = 0;
        virtual void ReloadTexture(const char* fileName) = 0;
        virtual void UnloadTextures() = 0;
        virtual int AddTexture(const char* fileName) = 0;
        virtual int AddTexture(const cImage& image) = 0;
        virtual bool UpdateTexture(int id, const cList<cImage*>& images, const cList<cRect>& rects) = 0;
        virtual void FreeTexture(int id) = 0;
        virtual const cStr* GetTextureFilePn(int id) = 0;
        virtual int GetTextureWidth(int id) = 0;
        virtual int GetTextureHeight(int id) = 0;
        virtual int GetTextureDepth(int id) = 0;
        virtual cFormat::Enum GetTextureFormat(int id) = 0;
        virtual int GetTextureMipMapCount(int id) = 0;
        virtual int GetTextureRenderTargetUsage(int id) = 0;

        // --- shaders ---
        virtual int GetShaderID(const char* name, int vertexFormat, const char* defines, cStr* errors) = 0;
        virtual int AddShader(const char* name, int vertexFormat, const char* defines, cStr* errors) = 0;
        virtual int GetShaderConstID(int shader, const char* name) = 0;
        virtual void SetShader(int id) = 0;
        virtual void FreeShader(int id) = 0;
        virtual void ReloadShaders() = 0;

        // --- vertex formats, buffers and draws ---
        virtual int AddVertexFormat(const cVertex::Format& format) = 0;
        virtual int GetVertexSize(int format) = 0;
        virtual int AddVertexBuffer(const void* data, unsigned long bytes) = 0;
        virtual int AddIndexBuffer(const void* data, int count, int indexSize) = 0;
        virtual void FreeVertexBuffer(int id) = 0;
        virtual void FreeIndexBuffer(int id) = 0;
        virtual void SetVertexBuffer(int id) = 0;
        virtual void SetIndexBuffer(int id) = 0;
        virtual void DrawArrays(cTopology::Enum topology) = 0;
        virtual void DrawArrays(cTopology::Enum topology, const void* vertices, int count) = 0;
        virtual void DrawIndexed(cTopology::Enum topology) = 0;
        virtual void DrawIndexed(cTopology::Enum topology, const void* vertices, int vertexCount,
                                 const void* indices, int indexCount, int indexSize) = 0;

        virtual void SetWireframe(bool on) = 0;

        // --- samplers ---
        virtual int GetSamplerStateID(cFilter::Enum filter, cAddressMode::Enum u, cAddressMode::Enum v,
                                      cAddressMode::Enum w) = 0;
        virtual void SetSamplerState(int texture, int samplerState) = 0;
        virtual int GetSamplerID(int shader, const char* name) const = 0;
        virtual void SetTexture(int sampler, int texture) = 0;
        virtual bool IsSupported_BindlessTexture() = 0;

        // --- shader constants of the current shader ---
        virtual void SetShaderConst(int id, int value) = 0;
        virtual void SetShaderConst(int id, float value) = 0;
        virtual void SetShaderConst(int id, const cVec2& value) = 0;
        virtual void SetShaderConst(int id, const cVec3& value) = 0;
        virtual void SetShaderConst(int id, const cVec4& value) = 0;
        virtual void SetShaderConst(int id, const cMat3& value) = 0;
        virtual void SetShaderConst(int id, const cMat4& value) = 0;
        virtual void SetShaderConst(int id, const float* values, int count) = 0;
        virtual void SetShaderConst(int id, const cVec2* values, int count) = 0;
        virtual void SetShaderConst(int id, const cVec3* values, int count) = 0;
        virtual void SetShaderConst(int id, const cVec4* values, int count) = 0;
        // Refreshes the constants the renderer fills itself (matrices, viewer).
        virtual void SetShaderAutoConstants() = 0;

        // --- depth, blend and cull states ---
        virtual int GetBlendStateID(cBlendFactor::Enum source, cBlendFactor::Enum destination,
                                    cBlendMode::Enum mode, unsigned int writeMask) = 0;
        virtual void SetBlendState(int id) = 0;
        virtual int GetDepthStateID(bool test, bool write, cDepthFunc::Enum func) = 0;
        virtual void SetDepthState(int id) = 0;
        virtual void SetCullMode(cCullMode::Enum mode) = 0;

        // --- frame ---
        virtual void Clear(bool color, bool depth, const cColor& colorValue, float depthValue) = 0;
        virtual void BeginFrame() = 0;
        virtual void EndFrame() = 0;
        virtual void Finish() = 0;

        // --- render targets ---
        virtual int AddRenderTarget(int width, int height, cFormat::Enum format, bool cube, int unused) = 0;
        virtual int AddRenderDepth(int target, cFormat::Enum format) = 0;
        virtual void SetRenderTargets(const int* targets, int count, int depth, const int* faces) = 0;
        virtual void SetRenderTargetSize(int id, int width, int height) = 0;
        virtual bool SaveRenderTargetRaw(int id, SaveRenderTargetArgs* args) = 0;

        // --- shader files (cRenderShaderFile.cpp) ---

        // Reads a shader file through the file layer and splits it into its
        // stages, the substitutions applied; each line count is the marker's
        // line, counted from 1. False (warned) without a vertex or fragment
        // stage or when the file cannot be read.
        static bool LoadShader(const char* path, cStr* vertex, cStr* geometry, cStr* fragment, int* vertexLine,
                               int* geometryLine, int* fragmentLine);
        // This platform keeps no precompiled shaders: always false.
        static bool LoadShaderFromCache(const char* name, const char* defines, cFile* vertex, cFile* fragment);
    };

    // The uniforms the renderer fills itself, by exact name ("g_TimeSec").
    struct AutoConst {
        enum Enum {
            ViewportWidth,
            ViewportHeight,
            ViewportInvWidth,
            ViewportInvHeight,
            WorldMatrix,
            WorldMatrixInverse,
            ViewerPos,
            WorldViewMatrix,
            ViewProjectionMatrix,
            WorldViewProjectionMatrix,
            ProjectionMatrix,
            ScreenMatrix,
            ScreenMatrixInverse,
            NormalMatrix,
            NormalViewMatrix,
            TimeSec,
            FrameTimeSec,
            TextureMatrix0,
            TextureMatrix1,
            TextureMatrix2,
            TextureMatrix3,
        };
        static constexpr int Count = 21;
        static const char* ToString(int index);       // null outside 0..20
        static int FromString(const char* name);      // -1 for any other name
    };

    // Framebuffer pixels per window point; viewport, scissor and screenshot
    // sizes drawn into the window are multiplied by it.
    static int PixelsPerPoint;

    // --- fonts and text (cRenderText.cpp) ---

    // A font id: the index of its cache entry, loaded from "Fonts/<name>.cFont"
    // and ".png" on first request (names compared without case); -1 on failure.
    static int GetFontID(const char* name);
    static cFont* GetFont(int id);       // null for an id that is not cached; moves when a font is added
    static int GetFontTextureID(int id);  // the atlas, -1 for an id that is not cached
    static cList<cRender_FONT>* GetRenderFonts();
    // Text at window pixels (y up): the text rectangle after placement, or
    // cRect::Zero when nothing was laid out. Flags are cFontLayout::Flags;
    // a null colour draws black.
    static cRect DrawString(int font, const cList<unsigned short>& codes, float x, float y, int flags,
                            const cColor* color);
    static cRect DrawString(int font, const char* text, float x, float y, int flags, const cColor* color);  // UTF-8
    static cRect DrawString(int font, const char* text, float x, float y);
    static cRect DrawString(int font, const char* text, float x, float y, int flags);
    static cRect DrawString(int font, const char* text, float x, float y, const cColor& color);
    static cRect DrawString(int font, const char* text, float x, float y, int flags, const cColor& color);
    static cRect DrawString(int font, const char* text, const cVec2& p);
    static cRect DrawString(int font, const char* text, const cVec2& p, int flags);
    static cRect DrawString(int font, const char* text, const cVec2& p, const cColor& color);
    static cRect DrawString(int font, const char* text, const cVec2& p, int flags, const cColor& color);
    // At the window position of a 3D point; Zero when the viewer culls it.
    // Only the (p, flags) forms pass p through the world matrix first.
    static cRect DrawString(int font, const char* text, const cVec3& p);
    static cRect DrawString(int font, const char* text, const cVec3& p, int flags);
    static cRect DrawString(int font, const char* text, const cVec3& p, const cColor& color);
    static cRect DrawString(int font, const char* text, const cVec3& p, int flags, const cColor& color);
    // The inked box of the text with its upper left at (0, 0); nothing drawn.
    static cRect MeasureStringTightRect(int font, const char* text);
    // The text cell: x 0 to the total advance, y 0 down to -LineHeight.
    static cRect MeasureStringCells(int font, const char* text);
    // Removes every byte the font has no glyph for (a byte is a signed code).
    static void EnsurePrintable(int font, cStr* text);

    // --- lines, outlines and flat fills (cRenderShapes.cpp); rectangles in window pixels, y up ---

    struct LinearGradient {
        enum Enum {
            Horizontal = 0,    // A on the left edge, B on the right
            Vertical = 1,      // A on the upper edge, B on the lower
            Diagonal = 2,      // A at (Left, Bottom), B at (Right, Top)
            AntiDiagonal = 3,  // A at (Left, Top), B at (Right, Bottom)
        };
    };
    static void DrawLine(const cVec2& a, const cVec2& b, const cColor& color);
    static void DrawLine(int x0, int y0, int x1, int y1, const cColor& color);
    static void DrawLine(float x0, float y0, float x1, float y1, const cColor& color);
    static void DrawLine(const cVec3& a, const cVec3& b, const cColor& color);
    static void DrawBounds(const cBounds& bounds, const cColor& color);
    static void DrawRectangle(const cRect& rect, const cColor& color);
    static void DrawRectangle(int x, int y, int w, int h, const cColor& color);
    static void DrawRectangle(float x, float y, float w, float h, const cColor& color);
    static void DrawRectanglesDot(const cRect* rects, int count, const cColor& color);
    static void DrawRectangleDot(const cRect& rect, const cColor& color);
    // shader -1: "SolidUI". Blends by the current blend state.
    static void FillRectanglesSolid(const cRect* rects, int count, const cColor& color, int shader);
    static void FillRectangleSolid(const cRect& rect, const cColor& color);
    static void FillRectangleSolid(int x, int y, int w, int h, const cColor& color);
    static void FillRectangleSolid(float x, float y, float w, float h, const cColor& color);
    static void FillRectangleDither(const cRect& rect, const cVec2& origin, const cColor& color0, const cColor& color1);
    static void FillRectanglesLinearGradient(const cRect* rects, int count, const cColor& a, const cColor& b,
                                             LinearGradient::Enum direction);
    static void FillRectangleLinearGradient(const cRect& rect, const cColor& a, const cColor& b,
                                            LinearGradient::Enum direction);
    static void FillRectangleLinearGradient(int x, int y, int w, int h, const cColor& a, const cColor& b,
                                            LinearGradient::Enum direction);
    static void FillRectangleLinearGradient(float x, float y, float w, float h, const cColor& a, const cColor& b,
                                            LinearGradient::Enum direction);

    // --- icons and textured rectangles (cRenderTextured.cpp) ---

    struct IconState {
        enum Enum { Normal = 0, Disabled = 1, Hot = 2 };  // any other value draws as Normal
    };
    struct FillRectangleTexturedArgs {
        int DepthState = -1;         // applied before drawing; -1: no depth test
        float Z = 0;                 // of the quad's vertices
        float Alpha = -1;            // -1 keeps the texture's alpha, else overrides it
        bool AlphaAsColor = false;   // shows the alpha channel as colour
        int SamplerState = -1;       // -1: linear, clamped
        bool HomeButtonRotation = false;  // turns the coordinates with the device
        int FaceIndex = -1;          // cube maps: the face 0..5, above 5 all six unfolded
    };
    struct FillRectangleTexturedCurShaderArgs {
        bool FlipV = false;
        bool HomeButtonRotation = false;
        float Z = 0;
        float U0 = 0;
        float U1 = 1;
    };
    // Cell index of an atlas of cellWidth x cellHeight cells, row by row from
    // the top; nothing for a cell that is not there.
    static void DrawIcon(const cRect& rect, int texture, int index, IconState::Enum state, float alpha, int cellWidth,
                         int cellHeight);
    // A whole 1D, 2D, volume or cube texture over the rectangle.
    static void FillRectangleTextured(const cRect& rect, int texture, const FillRectangleTexturedArgs& args);
    // Bare quads with the caller's shader (PositionTextured, PositionNormal layouts).
    static void FillRectangleTexturedCurShader(const cRect& rect, const FillRectangleTexturedCurShaderArgs& args);
    static void FillRectangleCubeCurShader(const cRect& rect, float z, const cFrustum& frustum);
    // The cross drawn where a texture preview is missing.
    static void DrawNoPreview(const cRect& rect, const cColor& color);

    // --- radial gradients and concave corners (cRenderRadial.cpp); flags are cRadialGeometry::Flags ---

    static void FillSegmentRadialGradient(const cVec2& from, const cVec2& to, float segRadius, float gradRadius,
                                          float power, int flags, const cColor& center, const cColor& bound);
    // A bar along the rectangle's longer side; gradRadius 0: the bar's radius.
    static void FillSegmentRadialGradient(const cRect& rect, float gradRadius, float power, int flags,
                                          const cColor& center, const cColor& bound);
    // Filled with center, a border band of width fading to bound; gradRadius 0: width.
    static void FillRectangleRadialGradient(const cRect& rect, float width, float gradRadius, float power,
                                            const cColor& center, const cColor& bound);
    static void FillCircleRadialGradient(const cVec2& center, float segRadius, float gradRadius, float power,
                                         const cColor& centerColor, const cColor& boundColor);
    static void FillCircleRadialGradient(float x, float y, float segRadius, float gradRadius, float power,
                                         const cColor& centerColor, const cColor& boundColor);
    static void FillCircleRadialGradient(int x, int y, int segRadius, int gradRadius, int power,
                                         const cColor& centerColor, const cColor& boundColor);
    // The concave corner at the rectangle's (Left, Bottom).
    static void DrawCaveCaveCorner(const cRect& rect, float gradRadius, float power, const cColor& center,
                                   const cColor& bound);

    // --- 3D debug drawing: shapes (cRenderDebug3D.cpp, cRenderConesSpheres.cpp), circles and discs
    //     (cRenderCircles.cpp), grid, camera and frustum (cRenderGrid.cpp) ---
    //
    // Built at each call in the coordinates of the current world matrix (2D
    // circles: window pixels, y up) and drawn from memory; no depth, blend,
    // cull state or world matrix is set. The coloured forms draw with
    // "Colored" (2D fills "SolidUI"), the CurShader forms bare positions with
    // the caller's shader. A zero direction, axis or normal, a count too small
    // for the shape, or a shape that needs the current viewer without one
    // draws nothing. Main thread only: the working lists are shared.

    // The pie slice from one direction to the other: a fan facing the viewer
    // and its closed outline.
    static void DrawSector(const cVec3& center, float radius, const cVec3& from, const cVec3& to,
                           const cColor& outline, const cColor& fill, float degreesPerSegment);
    static void DrawCubeSolid(const cVec3& center, float edge, const cColor& color, const cQuat& orient);
    static void DrawCubeWire(const cVec3& center, float edge, const cColor& color);
    static void DrawCubesCurShader(const cVec3* centers, const float* edges, int count);
    static void DrawCrossHair(const cVec3& center, float halfLength, const cColor& color);
    // Nothing when the lists differ in count.
    static void DrawNormals(const cList<cVec3>& points, const cList<cVec3>& normals, const cColor& color,
                            float length);
    static void DrawBillboardQuadsSolid(const cVec3* centers, int count, float size, const cColor& color);
    // The apex points along direction; the base lies height behind it.
    static void DrawConeSolid(const cVec3& apex, const cVec3& direction, float radius, float height,
                              const cColor& color, int segments);
    static void DrawConeWire(const cVec3& apex, const cVec3& direction, float radius, float height,
                             const cColor& color, int segments);
    // meridians >= 1, divisions (of a meridian, pole to pole) >= 2; the axis
    // is taken as given and should be of unit length.
    static void DrawSphereWire(const cVec3& center, float radius, const cColor& color, int meridians,
                               int divisions, const cVec3& axis);

    // 2D arc of line segments, counter-clockwise from the start angle.
    static void DrawCircle(const cVec2& center, float radius, float start, float sweep, const cColor& color,
                           int segments);
    static void FillCirclesColoredCurShader(const cVec2* centers, const float* radii, int count,
                                            const cColor& color, float start, float sweep, int segments);
    static void FillCirclesSolid(const cVec2* centers, const float* radii, int count, const cColor& color,
                                 float start, float sweep, int segments);
    static void FillCirclesSolid(const cVec2* centers, float radius, int count, const cColor& color, float start,
                                 float sweep, int segments);
    static void FillCircleSolid(float x, float y, float radius, const cColor& color, float start, float sweep,
                                int segments);
    static void FillCircleSolid(int x, int y, int radius, const cColor& color, int start, int sweep, int segments);
    // 3D outline of 360 one-degree segments; a null normal: facing the viewer,
    // starting at its up direction.
    static void DrawCircle(const cVec3& center, float radius, const cColor& color, const cVec3* normal);
    // A disc facing the viewer.
    static void FillCircleSolid(const cVec3& center, float radius, const cColor& color);
    static void FillCirclesCurShader(const cVec3* centers, const float* radii, int count, const cVec3& normal,
                                     int segments);
    // The segments of the circle on the near half of the sphere of the same
    // radius, as a rotation gizmo shows its ring.
    static void DrawFacingCircle(const cVec3& center, float radius, const cVec3& normal, const cColor& color,
                                 int segments);

    // The ground grid's settings; callers fill it with SetDefaults first.
    struct GridArgs {
        float Size;            // half extent on X and Z
        float AxisYLength;     // of the +Y axis line
        float Step;            // between major lines
        int Subdivisions;      // minor intervals per major step
        bool ShowAxes;
        bool ShowMajorLines;
        bool ShowMinorLines;
        bool UseViewProjection;  // ViewProjection instead of the current viewer's
        cMat4 ViewProjection;

        void SetDefaults();  // 20, 20, 5, 5, all shown, the viewer's projection (identity kept here)
        // Size below 1 becomes 20, AxisYLength or Step below cMath::Epsilon
        // 20 and 5, Subdivisions below 1 becomes 1; values that are not
        // finite count as below.
        void Validate();
    };
    // One draw of lines in the plane y = 0 (and the +Y axis) with "Grid".
    static void DrawGrid(GridArgs args);
    // The camera symbol, lens toward -Z.
    static void DrawCamera(const cColor& color);
    static void DrawFrustumWire(const cFrustum& frustum, const cColor& color);
    static void DrawFrustumWireCurShader(const cFrustum& frustum);
    static void DrawFrustumSolidCurShader(const cFrustum& frustum);

    // --- lifecycle ---

    // Starts the back end on the GL context that is current. False when a
    // back end exists already or the device lacks a required feature (it has
    // logged why); a failed back end stays until Free.
    static bool Init(int arg);
    static void Free();
    // Offline tool: compiles the define sets listed in the "hlsl" shaders for
    // a Direct3D shader platform (0 PC; others have no cache and only warn)
    // into its cache folder with "Cache.txt" (cRenderPrecompile.cpp).
    static void PrecompileShaders(int platform);
    static Stub* GetInstance();
    static int GetType();  // the back end's type, 0 without one
    // How many times a back end has started: ids kept from an earlier one are stale.
    static int GetInitCount();
    static bool GetFlipRenderTarget();
    // Every state to its default, applied straight through the back end.
    static void ResetStates();
    // What Init creates: the OpenGL device unless a test installs its own
    // (null restores the OpenGL device).
    typedef Stub* (*BackEndFactory)();
    static void SetBackEndFactory(BackEndFactory create);

    // --- states: a value equal to the current one never reaches the back end ---

    static void SetDepthState(int id);
    static void PushDepthState();
    static void PopDepthState();
    static void SetBlendState(int id);
    static void PushBlendState();
    static void PopBlendState();
    static void SetCullMode(cCullMode::Enum mode);
    static void PushCullMode();
    static void PopCullMode();
    static void SetWireframe(bool on);
    static bool GetWireframe();

    // --- matrices and viewer ---

    static void SetWorldMatrix(const cMat4& matrix);
    static const cMat4* GetWorldMatrix();
    static void PushWorldMatrix();
    static void PopWorldMatrix();
    // Identity when the world matrix cannot be inverted.
    static const cMat4* GetWorldMatrixInverse();
    static const cMat3* GetNormalMatrix();
    // Indices outside 0..3: Set ignores them, Get answers matrix 0.
    static void SetTextureMatrix(const cMat4& matrix, int index);
    static const cMat4* GetTextureMatrix(int index);
    // The camera: sets the viewport to the viewer's and refreshes the
    // automatic shader constants. Not owned; must not be null.
    static void SetViewer(cViewer* viewer);
    static cViewer* GetViewer();

    // --- clip rectangle: edges within cMath::Epsilon, or both empty, count as the same ---

    static void SetClipRect(const cRect& rect);
    static const cRect* GetClipRect();
    static void PushClipRect();
    static void PopClipRect();

    // --- frame ---

    static void Clear(bool color, bool depth, const cColor& colorValue, float depthValue);
    static void BeginFrame();  // once; a second call before EndFrame does nothing
    static void EndFrame();    // presents the frame; nothing without BeginFrame
    static void Finish();      // waits for the device

    // --- shaders (cRenderShaders.cpp) ---

    // The program built from "Shaders/<name>.glsl" for a vertex format and
    // defines (null same as empty), cached by name without case, format and
    // exact defines; -1 when it cannot be built (failed builds are not
    // remembered). Compiler and linker logs are appended to errors when set.
    static int GetShaderID(const char* name, int vertexFormat, const char* defines, cStr* errors = nullptr);
    // Builds a new program, bypassing the cache.
    static int AddShader(const char* name, int vertexFormat, const char* defines);
    static void SetShader(int id);
    static void FreeShader(int id);  // nothing without a back end
    // Rebuilds every program from its file (a failure keeps the old one) and
    // writes the new ids into every registered caller's int.
    static void ReloadShaders();
    // Index of the user constant or sampler in that shader, -1 when absent.
    // With out set, (shader, name, out) is registered for ReloadShaders; the
    // caller keeps *out alive for the process and stores the result itself.
    static int GetShaderConstID(int shader, const char* name, int* out);
    static int GetSamplerID(int shader, const char* name, int* out);
    // Values of the current shader's user constants; ids are its indices.
    static void SetShaderConst(int id, int value);
    static void SetShaderConst(int id, float value);
    static void SetShaderConst(int id, const cVec2& value);
    static void SetShaderConst(int id, const cVec3& value);
    static void SetShaderConst(int id, const cVec4& value);
    static void SetShaderConst(int id, const cColor& value);  // as a vec4
    static void SetShaderConst(int id, const cRect& value);   // left, top, right, bottom as a vec4
    static void SetShaderConst(int id, const cMat3& value);
    static void SetShaderConst(int id, const cMat4& value);
    static void SetShaderConst(int id, const float* values, int count);
    static void SetShaderConst(int id, const cVec2* values, int count);
    static void SetShaderConst(int id, const cVec3* values, int count);
    static void SetShaderConst(int id, const cVec4* values, int count);
    static void SetShaderConst(int id, const cColor* values, int count);
    // Every later shader load replaces key by value (case-sensitive, all
    // occurrences); a key given again takes the new value.
    static void ReplaceInShaders(const char* key, const char* value);

    // --- textures and samplers (cRenderResources.cpp) ---

    // The texture of a file, loaded on first use and shared by every caller
    // (names compared without case); -1 when it cannot be loaded. A sampler
    // state of 0 or more is attached to it.
    static int GetTextureID(const char* fileName, int samplerState);
    static int AddTexture(const char* fileName, int samplerState);  // always a new texture
    static int AddTexture(const cImage& image, int samplerState);
    // Copies each rectangle of image into the texture at the same place.
    static void UpdateTexture(int id, const cImage& image, const cList<cRect>& rects);
    // Image i fills rectangle i.
    static void UpdateTexture(int id, const cList<cImage*>& images, const cList<cRect>& rects);
    static void ReloadTextures();
    static bool ReloadTexture(int id);
    static void ReloadTexture(const char* fileName);
    // Drops the GL images of file textures; binding one loads it again.
    static void UnloadTextures();
    static void FreeTexture(int id);  // nothing without a back end
    // Queries: null, -1, None, 1 and false for an id that is not a texture.
    static const cStr* GetTextureFilePn(int id);
    static int GetTextureWidth(int id);
    static int GetTextureHeight(int id);
    static int GetTextureDepth(int id);  // 0 for a cube map
    static cFormat::Enum GetTextureFormat(int id);
    static int GetTextureMipMapCount(int id);
    static bool GetTextureRenderTargetUsage(int id);
    static void SetSamplerState(int texture, int samplerState);
    // Attaches the sampler state, then binds the texture to the current
    // shader's sampler. A texture without a sampler state is not bound.
    static void SetTexture(int sampler, int texture, int samplerState);
    // Whether images whose sides are not powers of two are rescaled before
    // upload; on at start.
    static bool GetExpandTexturesToPowerOfTwo();
    static void SetExpandTexturesToPowerOfTwo(bool expand);
    static bool SupportsNonPowerOfTwo();
    // The window's pixels as Rgb8, bottom row first; false without a window.
    static bool ScreenShot(cImage* image);

    // --- buffers and draws (cRenderResources.cpp); layouts follow the current shader's format ---

    static int AddVertexBuffer(const void* data, unsigned long bytes);
    static int AddIndexBuffer(const void* data, int count, int indexSize);  // index size 2 or 4
    static void FreeVertexBuffer(int id);  // nothing without a back end
    static void FreeIndexBuffer(int id);   // nothing without a back end
    static void SetVertexBuffer(int id);   // an id that is no buffer unbinds
    static void SetIndexBuffer(int id);
    static void DrawArrays(cTopology::Enum topology);   // the whole current vertex buffer
    static void DrawIndexed(cTopology::Enum topology);  // the current index buffer
    // Immediate draws: the data is streamed for this draw only.
    static void DrawArrays(cTopology::Enum topology, const void* vertices, int count);
    static void DrawIndexed(cTopology::Enum topology, const void* vertices, int vertexCount, const void* indices,
                            int indexCount, int indexSize);

    // --- forwarded to the back end ---

    static const cStr* GetVendor();
    static int GetMRTCount();
    static bool GetDeviceRecentReset();
    static bool IsSupported_BindlessTexture();
    static int GetDepthStateID(bool test, bool write, cDepthFunc::Enum func);
    static int GetBlendStateID(cBlendFactor::Enum source, cBlendFactor::Enum destination, cBlendMode::Enum mode,
                               unsigned int writeMask);
    static int GetSamplerStateID(cFilter::Enum filter, cAddressMode::Enum u, cAddressMode::Enum v,
                                 cAddressMode::Enum w);
    static int AddVertexFormat(const cVertex::Format& format);
    static int GetVertexSize(int format);

    // --- render targets (cRenderTargets.cpp) ---

    // A texture to draw into; -1 for compressed formats. The sampler state
    // is attached as by SetSamplerState; the last argument is not used.
    static int AddRenderTarget(int width, int height, cFormat::Enum format, int samplerState, bool cube, int unused);
    // A Depth24Stencil8 buffer of the target's size; -1 for a bad target.
    static int AddRenderDepth(int target);
    // Drawing goes into the targets (at least one) until the matching pop;
    // the viewer's viewport becomes the first target's size, its aspect stays
    // when keepAspect is set, and scissoring is off. Nests.
    static void PushRenderTarget(const int* targets, int count, int depth, const int* faces, bool keepAspect);
    static void PopRenderTarget();  // nothing on an empty stack
    static void SetRenderTargetSize(int id, int width, int height);
    // The whole target into a new image of its format; false for what cannot
    // be read back, and for a size of 0 or one beyond cImage::MaxBytes.
    static bool SaveRenderTarget(int id, cImage* image);
    // Outside PushRenderTarget/PopRenderTarget brackets: it leaves the window bound.
    static bool SaveRenderTargetRaw(int id, SaveRenderTargetArgs* args);
    // Whether the format can be rendered to.
    static bool SupportsFormat(cFormat::Enum format);
};

/*
================================================================================
cRender::SaveRenderTargetArgs

A read-back request. Rows arrive bottom first, tightly packed.
================================================================================
*/
struct cRender::SaveRenderTargetArgs {
    void* Data;            // destination of the pixels (caller-owned)
    uint64_t DataSize;     // bytes available at Data
    int X, Y;              // lower-left corner of the area, pixels
    int Width, Height;     // size of the area; 0 or less in either: the whole target
    cFormat::Enum Format;  // out: the target's format
    uint64_t Size;         // out: bytes the area needs
};

// Creates the OpenGL back end (cRenderGL).
cRender::Stub* cRender_CreateGL();

}  // namespace orvex
