// cRenderGL: the OpenGL back end of the renderer, on the GLX context the
// platform layer made current. The object holds no data: the device's state
// lives in file statics of its source files (cRenderGLDevice.h lists what the
// files share), so there is one device per process.
//
// Sources by area: cRenderGLDevice.cpp (start, capability report, end),
// cRenderGLStates.cpp (state objects, viewport, scissor, clear, frame),
// cRenderGLShaders.cpp, cRenderGLTextures.cpp, cRenderGLBuffers.cpp and
// cRenderGLTargets.cpp (resources).
#pragma once

#include "render/cRender.h"

namespace orvex {

/*
================================================================================
cRenderGL
================================================================================
*/
class cRenderGL : public cRender::Stub {
public:
    // --- device ---
    int GetType() override;  // 1: OpenGL
    bool Init(int arg) override;
    void Free() override;  // deletes every object of the device
    void SetViewport(const cRect& rect) override;
    void SetClipRect(const cRect& rect) override;  // empty: no scissoring
    const cStr* GetVendor() const override;
    int GetMRTCount() override;
    bool SupportsFormat(cFormat::Enum format) override;
    bool SupportsNonPowerOfTwo() override;
    bool ScreenShot(cImage* image) override;
    bool GetDeviceRecentReset() override;

    // --- textures ---
    int GetTextureID(const char* fileName) override;
    void ReloadTextures() override;
    bool ReloadTexture(int id) override;
    void ReloadTexture(const char* fileName) override;
    void UnloadTextures() override;
    int AddTexture(const char* fileName) override;
    int AddTexture(const cImage& image) override;
    bool UpdateTexture(int id, const cList<cImage*>& images, const cList<cRect>& rects) override;
    void FreeTexture(int id) override;
    const cStr* GetTextureFilePn(int id) override;
    int GetTextureWidth(int id) override;
    int GetTextureHeight(int id) override;
    int GetTextureDepth(int id) override;
    cFormat::Enum GetTextureFormat(int id) override;
    int GetTextureMipMapCount(int id) override;
    int GetTextureRenderTargetUsage(int id) override;

    // --- shaders ---
    int GetShaderID(const char* name, int vertexFormat, const char* defines, cStr* errors) override;
    int AddShader(const char* name, int vertexFormat, const char* defines, cStr* errors) override;
    int GetShaderConstID(int shader, const char* name) override;
    void SetShader(int id) override;
    void FreeShader(int id) override;
    void ReloadShaders() override;

    // --- vertex formats, buffers and draws ---
    int AddVertexFormat(const cVertex::Format& format) override;
    int GetVertexSize(int format) override;
    int AddVertexBuffer(const void* data, unsigned long bytes) override;
    int AddIndexBuffer(const void* data, int count, int indexSize) override;
    void FreeVertexBuffer(int id) override;
    void FreeIndexBuffer(int id) override;
    void SetVertexBuffer(int id) override;
    void SetIndexBuffer(int id) override;
    void DrawArrays(cTopology::Enum topology) override;
    void DrawArrays(cTopology::Enum topology, const void* vertices, int count) override;
    void DrawIndexed(cTopology::Enum topology) override;
    void DrawIndexed(cTopology::Enum topology, const void* vertices, int vertexCount,
                 const void* indices, int indexCount, int indexSize) override;
    // The immediate draws' upload steps. The first call makes the dynamic
    // buffer from the data, later calls respecify its store at the new size;
    // either way it becomes the current buffer. Index sizes other than 2
    // and 4 and negative counts are ignored.
    void SetDynVertexBuffer(const void* vertices, unsigned long bytes);
    void SetDynIndexBuffer(const void* indices, int count, int indexSize);

    void SetWireframe(bool on) override;

    // --- samplers ---
    int GetSamplerStateID(cFilter::Enum filter, cAddressMode::Enum u, cAddressMode::Enum v,
                      cAddressMode::Enum w) override;
    void SetSamplerState(int texture, int samplerState) override;
    int GetSamplerID(int shader, const char* name) const override;
    void SetTexture(int sampler, int texture) override;
    bool IsSupported_BindlessTexture() override;

    // --- shader constants of the current shader ---
    void SetShaderConst(int id, int value) override;
    void SetShaderConst(int id, float value) override;
    void SetShaderConst(int id, const cVec2& value) override;
    void SetShaderConst(int id, const cVec3& value) override;
    void SetShaderConst(int id, const cVec4& value) override;
    void SetShaderConst(int id, const cMat3& value) override;
    void SetShaderConst(int id, const cMat4& value) override;
    void SetShaderConst(int id, const float* values, int count) override;
    void SetShaderConst(int id, const cVec2* values, int count) override;
    void SetShaderConst(int id, const cVec3* values, int count) override;
    void SetShaderConst(int id, const cVec4* values, int count) override;
    // Refreshes the constants the renderer fills itself (matrices, viewer).
    void SetShaderAutoConstants() override;

    // --- depth, blend and cull states ---
    int GetBlendStateID(cBlendFactor::Enum source, cBlendFactor::Enum destination,
                    cBlendMode::Enum mode, unsigned int writeMask) override;
    void SetBlendState(int id) override;
    int GetDepthStateID(bool test, bool write, cDepthFunc::Enum func) override;
    void SetDepthState(int id) override;
    void SetCullMode(cCullMode::Enum mode) override;

    // --- frame ---
    void Clear(bool color, bool depth, const cColor& colorValue, float depthValue) override;
    void BeginFrame() override;
    void EndFrame() override;
    void Finish() override;

    // --- render targets ---
    int AddRenderTarget(int width, int height, cFormat::Enum format, bool cube, int unused) override;
    int AddRenderDepth(int target, cFormat::Enum format) override;
    void SetRenderTargets(const int* targets, int count, int depth, const int* faces) override;
    void SetRenderTargetSize(int id, int width, int height) override;
    bool SaveRenderTargetRaw(int id, cRender::SaveRenderTargetArgs* args) override;
};

}  // namespace orvex
