// cRender: the renderer's front end, a class of static members through which
// everything draws, and cRender::Stub, the interface of the back end under it
// (the OpenGL device, or a test's recording back end). The front end keeps
// what the back end does not: the current states with their stacks, the
// world matrix with its lazily computed inverse and normal matrix, texture
// matrices, wireframe, the viewer, the clip rectangle and the frame bracket.
#pragma once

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

class cImage;
class cViewer;

/*
================================================================================
cRender

Resources and state objects are int ids, -1 for none (for depth and blend
states: the default state). Only GetType, GetFlipRenderTarget, Free and the
Free* operations of resources tolerate a missing back end; every other call
belongs between a successful Init and Free. Main thread only.

Sections of the implementation (cRender.cpp): lifecycle, states, matrices
and viewer, clip rectangle, frame, forwarded queries.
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
    };

    // Framebuffer pixels per window point; viewport, scissor and screenshot
    // sizes drawn into the window are multiplied by it.
    static int PixelsPerPoint;

    // --- lifecycle ---

    // Starts the back end on the GL context that is current. False when a
    // back end exists already or the device lacks a required feature (it has
    // logged why); a failed back end stays until Free.
    static bool Init(int arg);
    static void Free();
    static Stub* GetInstance();
    static int GetType();  // the back end's type, 0 without one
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
};

// Creates the OpenGL back end (cRenderGL).
cRender::Stub* cRender_CreateGL();

}  // namespace orvex
