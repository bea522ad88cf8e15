// A renderer back end for tests that records what reaches it instead of
// drawing: every call as a line of text, the state objects asked for, the
// vertex formats, shaders and textures made, and each draw with a copy of
// its vertices and indices. Front-end and drawing tests check what was drawn
// and which states changed without reading pixels.
//
//   orvex_test::RecordingRenderer render;  // cRender::Init with this back end
//   orvex::cRender::SetDepthState(id);
//   orvex::cRender::SetDepthState(id);
//   EXPECT_EQ(render->Count("SetDepthState"), 1);
//   render->Clear();                       // forget what was recorded
#pragma once

#include <string>
#include <vector>

#include "render/cRender.h"

namespace orvex_test {

/*
================================================================================
RecordingRender

Ids are handed out as the OpenGL device does: state objects are shared by
value (the same parameters give the same id), resources count up from 0.
Shaders remember the vertex format they were asked for, so a draw knows the
size of its vertices.
================================================================================
*/
class RecordingRender : public orvex::cRender::Stub {
public:
    struct DepthState {
        bool Test, Write;
        orvex::cDepthFunc::Enum Func;
    };
    struct BlendState {
        orvex::cBlendFactor::Enum Source, Destination;
        orvex::cBlendMode::Enum Mode;
        unsigned WriteMask;
    };
    struct SamplerState {
        orvex::cFilter::Enum Filter;
        orvex::cAddressMode::Enum U, V, W;
    };
    struct Shader {
        std::string Name;
        int VertexFormat;
        std::string Defines;
    };
    struct Draw {
        orvex::cTopology::Enum Topology;
        int Shader;        // current shader id, -1 for none
        int VertexFormat;  // the shader's format, -1 without one
        int VertexCount;
        std::vector<unsigned char> Vertices;  // VertexCount x the format's size (immediate draws)
        std::vector<unsigned char> Indices;   // immediate indexed draws
        int IndexSize = 0;
        orvex::cMat4 World;  // the front end's world matrix and clip rectangle at the draw
        orvex::cRect Clip;
    };

    std::vector<std::string> Calls;  // "SetDepthState(2)", in order
    std::vector<DepthState> DepthStates;
    std::vector<BlendState> BlendStates;
    std::vector<SamplerState> SamplerStates;
    std::vector<orvex::cVertex::Format> VertexFormats;
    std::vector<Shader> Shaders;
    std::vector<std::string> Textures;  // file name, or "<image WxH>"
    // Sizes the texture queries answer, by texture id (a test sets them);
    // -1 for a texture without an entry.
    struct TextureSize {
        int Width = -1, Height = -1, Depth = -1;
        bool RenderTarget = false;
    };
    std::vector<TextureSize> TextureSizes;
    // "<shader>:<name>" of each constant and sampler id handed out, by id.
    mutable std::vector<std::string> Constants;
    std::vector<Draw> Draws;
    int CurrentShader = -1;
    bool InitResult = true;  // what Init answers
    int InitCalls = 0, FreeCalls = 0;

    // The back end the running RecordingRenderer installed; null otherwise.
    static RecordingRender* Current;

    // Forgets the calls and draws (the objects made so far stay).
    void Clear();
    // Calls whose text starts with prefix ("SetDepthState" counts every id).
    int Count(const std::string& prefix) const;
    // The calls starting with prefix, in order.
    std::vector<std::string> Matching(const std::string& prefix) const;
    // The values given to the constant name ("c_Alpha") of a shader, in order:
    // the text after the id of each "SetShaderConst(id, ...)" call.
    std::vector<std::string> ConstValues(int shader, const std::string& name) const;

    // --- cRender::Stub ---
    int GetType() override;
    bool Init(int arg) override;
    void Free() override;
    void SetViewport(const orvex::cRect& rect) override;
    void SetClipRect(const orvex::cRect& rect) override;
    const orvex::cStr* GetVendor() const override;
    int GetMRTCount() override;
    bool SupportsFormat(orvex::cFormat::Enum format) override;
    bool SupportsNonPowerOfTwo() override;
    bool ScreenShot(orvex::cImage* image) override;
    bool GetDeviceRecentReset() override;
    int GetTextureID(const char* fileName) override;
    void ReloadTextures() override;
    bool ReloadTexture(int id) override;
    void ReloadTexture(const char* fileName) override;
    void UnloadTextures() override;
    int AddTexture(const char* fileName) override;
    int AddTexture(const orvex::cImage& image) override;
    bool UpdateTexture(int id, const orvex::cList<orvex::cImage*>& images,
                       const orvex::cList<orvex::cRect>& rects) override;
    void FreeTexture(int id) override;
    const orvex::cStr* GetTextureFilePn(int id) override;
    int GetTextureWidth(int id) override;
    int GetTextureHeight(int id) override;
    int GetTextureDepth(int id) override;
    orvex::cFormat::Enum GetTextureFormat(int id) override;
    int GetTextureMipMapCount(int id) override;
    int GetTextureRenderTargetUsage(int id) override;
    int GetShaderID(const char* name, int vertexFormat, const char* defines, orvex::cStr* errors) override;
    int AddShader(const char* name, int vertexFormat, const char* defines, orvex::cStr* errors) override;
    int GetShaderConstID(int shader, const char* name) override;
    void SetShader(int id) override;
    void FreeShader(int id) override;
    void ReloadShaders() override;
    int AddVertexFormat(const orvex::cVertex::Format& format) override;
    int GetVertexSize(int format) override;
    int AddVertexBuffer(const void* data, unsigned long bytes) override;
    int AddIndexBuffer(const void* data, int count, int indexSize) override;
    void FreeVertexBuffer(int id) override;
    void FreeIndexBuffer(int id) override;
    void SetVertexBuffer(int id) override;
    void SetIndexBuffer(int id) override;
    void DrawArrays(orvex::cTopology::Enum topology) override;
    void DrawArrays(orvex::cTopology::Enum topology, const void* vertices, int count) override;
    void DrawIndexed(orvex::cTopology::Enum topology) override;
    void DrawIndexed(orvex::cTopology::Enum topology, const void* vertices, int vertexCount, const void* indices,
                     int indexCount, int indexSize) override;
    void SetWireframe(bool on) override;
    int GetSamplerStateID(orvex::cFilter::Enum filter, orvex::cAddressMode::Enum u, orvex::cAddressMode::Enum v,
                          orvex::cAddressMode::Enum w) override;
    void SetSamplerState(int texture, int samplerState) override;
    int GetSamplerID(int shader, const char* name) const override;
    void SetTexture(int sampler, int texture) override;
    bool IsSupported_BindlessTexture() override;
    void SetShaderConst(int id, int value) override;
    void SetShaderConst(int id, float value) override;
    void SetShaderConst(int id, const orvex::cVec2& value) override;
    void SetShaderConst(int id, const orvex::cVec3& value) override;
    void SetShaderConst(int id, const orvex::cVec4& value) override;
    void SetShaderConst(int id, const orvex::cMat3& value) override;
    void SetShaderConst(int id, const orvex::cMat4& value) override;
    void SetShaderConst(int id, const float* values, int count) override;
    void SetShaderConst(int id, const orvex::cVec2* values, int count) override;
    void SetShaderConst(int id, const orvex::cVec3* values, int count) override;
    void SetShaderConst(int id, const orvex::cVec4* values, int count) override;
    void SetShaderAutoConstants() override;
    int GetBlendStateID(orvex::cBlendFactor::Enum source, orvex::cBlendFactor::Enum destination,
                        orvex::cBlendMode::Enum mode, unsigned int writeMask) override;
    void SetBlendState(int id) override;
    int GetDepthStateID(bool test, bool write, orvex::cDepthFunc::Enum func) override;
    void SetDepthState(int id) override;
    void SetCullMode(orvex::cCullMode::Enum mode) override;
    void Clear(bool color, bool depth, const orvex::cColor& colorValue, float depthValue) override;
    void BeginFrame() override;
    void EndFrame() override;
    void Finish() override;
    int AddRenderTarget(int width, int height, orvex::cFormat::Enum format, bool cube, int unused) override;
    int AddRenderDepth(int target, orvex::cFormat::Enum format) override;
    void SetRenderTargets(const int* targets, int count, int depth, const int* faces) override;
    void SetRenderTargetSize(int id, int width, int height) override;
    bool SaveRenderTargetRaw(int id, orvex::cRender::SaveRenderTargetArgs* args) override;

private:
    void Record(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void RecordDraw(orvex::cTopology::Enum topology, const void* vertices, int count, const void* indices,
                    int indexCount, int indexSize);
    orvex::cStr m_Vendor = "Recording";
    int m_VertexBuffers = 0, m_IndexBuffers = 0;  // buffer ids count up, never reused
};

/*
================================================================================
RecordingRenderer

While it lives, cRender runs on a RecordingRender: the constructor calls
cRender::Init (which registers the vertex formats and resets the states, all
recorded), the destructor cRender::Free and restores the OpenGL device.
================================================================================
*/
class RecordingRenderer {
public:
    // initResult: what the back end's Init answers.
    explicit RecordingRenderer(bool initResult = true);
    ~RecordingRenderer();
    RecordingRenderer(const RecordingRenderer&) = delete;
    RecordingRenderer& operator=(const RecordingRenderer&) = delete;

    bool InitResult() const { return m_InitResult; }  // what cRender::Init returned
    RecordingRender* operator->() const { return RecordingRender::Current; }
    RecordingRender& operator*() const { return *RecordingRender::Current; }

private:
    bool m_InitResult;
};

}  // namespace orvex_test
