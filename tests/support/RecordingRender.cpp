/*
 * A render back end for tests that records every device call instead of drawing. RecordingRenderer
 * installs CreateRecordingRender as cRender's back-end factory and calls cRender::Init; the
 * factory creates the RecordingRender, hands it the init result chosen in advance and publishes it
 * as Current. Each device call appends a formatted line to Calls, and draw calls also store a Draw
 * holding the shader, vertex format, world matrix, clip rect and copied vertex and index bytes.
 * Lookups for textures, shaders, constants, samplers and states return the index of an equal entry
 * or append a new one, so ids are small positions.
 */
#include "tests/support/RecordingRender.h"

#include <cstdarg>
#include <cstdio>

#include "image/cImage.h"

using namespace orvex;

namespace orvex_test {

// Set by the factory and reset to null when the RecordingRenderer ends; tests reach the back end
// through it.
RecordingRender* RecordingRender::Current = nullptr;

// The factory takes no arguments, so the wanted Init result is passed to it through this static.
static bool s_NextInitResult = true;

static cRender::Stub* CreateRecordingRender() {
    RecordingRender* render = new RecordingRender();
    render->InitResult = s_NextInitResult;
    RecordingRender::Current = render;
    return render;
}

/* ==== RecordingRenderer ==== */

RecordingRenderer::RecordingRenderer(bool initResult) {
    // Set before the factory is installed and Init runs, since the factory copies it into the new
    // back end.
    s_NextInitResult = initResult;
    cRender::SetBackEndFactory(CreateRecordingRender);
    m_InitResult = cRender::Init(0);
}

RecordingRenderer::~RecordingRenderer() {
    // The factory is removed and Current cleared only after cRender::Free, so tests do not reach
    // the back end of an ended renderer through Current.
    cRender::Free();
    cRender::SetBackEndFactory(nullptr);
    RecordingRender::Current = nullptr;
}

/* ==== recording ==== */

void RecordingRender::Record(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // vsnprintf truncates a line to 511 characters.
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Calls.push_back(text);
}

void RecordingRender::Clear() {
    // Only the call log and draws are dropped; textures, shaders, constants and states keep their
    // ids, so ids handed out before stay valid.
    Calls.clear();
    Draws.clear();
}

int RecordingRender::Count(const std::string& prefix) const { return int(Matching(prefix).size()); }

std::vector<std::string> RecordingRender::Matching(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : Calls)
        if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    return found;
}

// A constant's id is its index in Constants, keyed "<shader>:<name>". For shader 2 and name Color,
// with Constants[5] == "2:Color", the call line "SetShaderConst(5, 1 0 0 1)" yields "1 0 0 1", one
// value per recorded call in call order.
std::vector<std::string> RecordingRender::ConstValues(int shader, const std::string& name) const {
    std::vector<std::string> values;
    std::string key = std::to_string(shader) + ":" + name;
    for (size_t id = 0; id < Constants.size(); id++) {
        if (Constants[id] != key) continue;
        std::string prefix = "SetShaderConst(" + std::to_string(id) + ", ";
        for (const std::string& call : Calls)
            if (call.compare(0, prefix.size(), prefix) == 0)
                values.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 1));
    }
    return values;
}

void RecordingRender::RecordDraw(cTopology::Enum topology, const void* vertices, int count, const void* indices,
                                 int indexCount, int indexSize) {
    Draw draw;
    draw.Topology = topology;
    draw.Shader = CurrentShader;
    // Without a shader the format is -1, for which GetVertexSize gives 0, so no vertex bytes are
    // copied.
    draw.VertexFormat = CurrentShader >= 0 ? Shaders[CurrentShader].VertexFormat : -1;
    draw.VertexCount = count;
    // World matrix and clip rect are copied as they stand at the draw, so each Draw keeps its own
    // state.
    draw.World = *cRender::GetWorldMatrix();
    draw.Clip = *cRender::GetClipRect();
    int size = GetVertexSize(draw.VertexFormat);
    if (vertices && size > 0 && count > 0) {
        const unsigned char* bytes = static_cast<const unsigned char*>(vertices);
        // Bytes copied are vertex size times count in size_t: a 20-byte format with 6 vertices
        // copies 120 bytes.
        draw.Vertices.assign(bytes, bytes + size_t(size) * size_t(count));
    }
    if (indices && indexCount > 0 && indexSize > 0) {
        const unsigned char* bytes = static_cast<const unsigned char*>(indices);
        // Indices are kept only with a pointer and positive count and size: 3 indices of 2 bytes
        // copy 6 bytes.
        draw.Indices.assign(bytes, bytes + size_t(indexSize) * size_t(indexCount));
        draw.IndexSize = indexSize;
    }
    Draws.push_back(draw);
}

static std::string RectText(const cRect& r) {
    char text[128];
    // %g prints whole values without decimals, as in "0, 0, 640, 480".
    snprintf(text, sizeof text, "%g, %g, %g, %g", r.Left, r.Top, r.Right, r.Bottom);
    return text;
}

/* ==== device ==== */

int RecordingRender::GetType() { return 1; }

bool RecordingRender::Init(int arg) {
    // Counts each call and answers with the result the factory stored.
    InitCalls++;
    Record("Init(%d)", arg);
    return InitResult;
}

void RecordingRender::Free() {
    FreeCalls++;
    Record("Free()");
    // The tables restart empty, so ids count from 0 again after a new Init; Constants,
    // TextureSizes, the buffer counters and Calls are left as they were.
    DepthStates.clear();
    BlendStates.clear();
    SamplerStates.clear();
    VertexFormats.clear();
    Shaders.clear();
    Textures.clear();
}

void RecordingRender::SetViewport(const cRect& rect) { Record("SetViewport(%s)", RectText(rect).c_str()); }

void RecordingRender::SetClipRect(const cRect& rect) {
    // An empty rect is recorded as "empty" instead of its edges.
    if (rect.IsEmpty())
        Record("SetClipRect(empty)");
    else
        Record("SetClipRect(%s)", RectText(rect).c_str());
}

const cStr* RecordingRender::GetVendor() const { return &m_Vendor; }
int RecordingRender::GetMRTCount() { return 1; }
bool RecordingRender::SupportsFormat(cFormat::Enum) { return true; }
bool RecordingRender::SupportsNonPowerOfTwo() { return true; }

// Records the request and reports failure; the image is untouched.
bool RecordingRender::ScreenShot(cImage*) {
    Record("ScreenShot()");
    return false;
}

bool RecordingRender::GetDeviceRecentReset() { return false; }

/* ==== textures ==== */

int RecordingRender::GetTextureID(const char* fileName) {
    // The first texture with that name wins; a name not seen yet goes through AddTexture, so only
    // the first lookup of a file is recorded.
    for (size_t i = 0; i < Textures.size(); i++)
        if (Textures[i] == fileName) return int(i);
    return AddTexture(fileName);
}

void RecordingRender::ReloadTextures() { Record("ReloadTextures()"); }
bool RecordingRender::ReloadTexture(int id) {
    // Records the request and reports that nothing was reloaded.
    Record("ReloadTexture(%d)", id);
    return false;
}
void RecordingRender::ReloadTexture(const char* fileName) { Record("ReloadTexture(%s)", fileName); }
void RecordingRender::UnloadTextures() { Record("UnloadTextures()"); }

int RecordingRender::AddTexture(const char* fileName) {
    // A null name is stored as "", so a later lookup of "" finds it; the id is the position in
    // Textures.
    Textures.push_back(fileName ? fileName : "");
    Record("AddTexture(%s)", Textures.back().c_str());
    return int(Textures.size()) - 1;
}

int RecordingRender::AddTexture(const cImage& image) {
    char name[64];
    // Image textures get a name made of their size, such as "<image 64x32>", which GetTextureID
    // matches only for that exact text.
    snprintf(name, sizeof name, "<image %dx%d>", image.Width, image.Height);
    Textures.push_back(name);
    Record("AddTexture(%s)", name);
    return int(Textures.size()) - 1;
}

bool RecordingRender::UpdateTexture(int id, const cList<cImage*>& images, const cList<cRect>&) {
    Record("UpdateTexture(%d, %d images)", id, images.Count());
    return true;
}

void RecordingRender::FreeTexture(int id) { Record("FreeTexture(%d)", id); }
const cStr* RecordingRender::GetTextureFilePn(int) { return nullptr; }
// Sizes come from TextureSizes, indexed by texture id; ids outside it give -1.
int RecordingRender::GetTextureWidth(int id) { return id >= 0 && id < int(TextureSizes.size()) ? TextureSizes[id].Width : -1; }
int RecordingRender::GetTextureHeight(int id) {
    return id >= 0 && id < int(TextureSizes.size()) ? TextureSizes[id].Height : -1;
}
int RecordingRender::GetTextureDepth(int id) { return id >= 0 && id < int(TextureSizes.size()) ? TextureSizes[id].Depth : -1; }
cFormat::Enum RecordingRender::GetTextureFormat(int) { return cFormat::None; }
int RecordingRender::GetTextureMipMapCount(int) { return -1; }
int RecordingRender::GetTextureRenderTargetUsage(int id) {
    // Usage is 1 only for an id with an entry marked RenderTarget.
    return id >= 0 && id < int(TextureSizes.size()) && TextureSizes[id].RenderTarget ? 1 : 0;
}

/* ==== shaders ==== */

int RecordingRender::GetShaderID(const char* name, int vertexFormat, const char* defines, cStr* errors) {
    std::string shaderName = name ? name : "", shaderDefines = defines ? defines : "";
    // A shader is the same only when name, vertex format and defines all match; null strings
    // compare as "".
    for (size_t i = 0; i < Shaders.size(); i++)
        if (Shaders[i].Name == shaderName && Shaders[i].VertexFormat == vertexFormat &&
            Shaders[i].Defines == shaderDefines)
            return int(i);
    return AddShader(name, vertexFormat, defines, errors);
}

int RecordingRender::AddShader(const char* name, int vertexFormat, const char* defines, cStr*) {
    // The errors string is ignored and adding never fails.
    Shaders.push_back({name ? name : "", vertexFormat, defines ? defines : ""});
    Record("AddShader(%s, %d)", Shaders.back().Name.c_str(), vertexFormat);
    return int(Shaders.size()) - 1;
}

static int ConstantID(std::vector<std::string>* constants, int shader, const char* name) {
    // Ids for shader constants and samplers share one table, so GetShaderConstID and GetSamplerID
    // give the same id for the same shader and name: shader 3 and "Tex" both become key "3:Tex".
    std::string key = std::to_string(shader) + ":" + (name ? name : "");
    for (size_t i = 0; i < constants->size(); i++)
        if ((*constants)[i] == key) return int(i);
    constants->push_back(key);
    return int(constants->size()) - 1;
}

int RecordingRender::GetShaderConstID(int shader, const char* name) { return ConstantID(&Constants, shader, name); }

void RecordingRender::SetShader(int id) {
    // RecordDraw reads CurrentShader to pick the vertex format of each draw.
    CurrentShader = id;
    Record("SetShader(%d)", id);
}

void RecordingRender::FreeShader(int id) { Record("FreeShader(%d)", id); }
void RecordingRender::ReloadShaders() { Record("ReloadShaders()"); }

/* ==== vertex formats, buffers and draws ==== */

int RecordingRender::AddVertexFormat(const cVertex::Format& format) {
    VertexFormats.push_back(format);
    Record("AddVertexFormat(%d attributes)", format.Attribs.Count());
    return int(VertexFormats.size()) - 1;
}

int RecordingRender::GetVertexSize(int format) {
    // Unknown formats, -1 among them, have size 0.
    return format >= 0 && format < int(VertexFormats.size()) ? VertexFormats[format].GetSize() : 0;
}

int RecordingRender::AddVertexBuffer(const void*, unsigned long bytes) {
    Record("AddVertexBuffer(%lu)", bytes);
    // Vertex and index buffer ids come from counters that only grow; freeing a buffer does not
    // give its id back.
    return m_VertexBuffers++;
}

int RecordingRender::AddIndexBuffer(const void*, int count, int indexSize) {
    Record("AddIndexBuffer(%d, %d)", count, indexSize);
    return m_IndexBuffers++;
}

void RecordingRender::FreeVertexBuffer(int id) { Record("FreeVertexBuffer(%d)", id); }
void RecordingRender::FreeIndexBuffer(int id) { Record("FreeIndexBuffer(%d)", id); }
void RecordingRender::SetVertexBuffer(int id) { Record("SetVertexBuffer(%d)", id); }
void RecordingRender::SetIndexBuffer(int id) { Record("SetIndexBuffer(%d)", id); }

void RecordingRender::DrawArrays(cTopology::Enum topology) {
    Record("DrawArrays(%d)", int(topology));
    // Draws from bound buffers store a Draw with no vertex or index bytes.
    RecordDraw(topology, nullptr, 0, nullptr, 0, 0);
}

void RecordingRender::DrawArrays(cTopology::Enum topology, const void* vertices, int count) {
    Record("DrawArrays(%d, %d)", int(topology), count);
    RecordDraw(topology, vertices, count, nullptr, 0, 0);
}

void RecordingRender::DrawIndexed(cTopology::Enum topology) {
    Record("DrawIndexed(%d)", int(topology));
    RecordDraw(topology, nullptr, 0, nullptr, 0, 0);
}

void RecordingRender::DrawIndexed(cTopology::Enum topology, const void* vertices, int vertexCount,
                                  const void* indices, int indexCount, int indexSize) {
    Record("DrawIndexed(%d, %d, %d)", int(topology), vertexCount, indexCount);
    RecordDraw(topology, vertices, vertexCount, indices, indexCount, indexSize);
}

void RecordingRender::SetWireframe(bool on) { Record("SetWireframe(%d)", on ? 1 : 0); }

/* ==== samplers ==== */

int RecordingRender::GetSamplerStateID(cFilter::Enum filter, cAddressMode::Enum u, cAddressMode::Enum v,
                                       cAddressMode::Enum w) {
    // Sampler, blend and depth states are shared: an equal set of settings returns the id already
    // handed out.
    for (size_t i = 0; i < SamplerStates.size(); i++) {
        const SamplerState& s = SamplerStates[i];
        if (s.Filter == filter && s.U == u && s.V == v && s.W == w) return int(i);
    }
    SamplerStates.push_back({filter, u, v, w});
    return int(SamplerStates.size()) - 1;
}

void RecordingRender::SetSamplerState(int texture, int samplerState) {
    Record("SetSamplerState(%d, %d)", texture, samplerState);
}

int RecordingRender::GetSamplerID(int shader, const char* name) const { return ConstantID(&Constants, shader, name); }
void RecordingRender::SetTexture(int sampler, int texture) { Record("SetTexture(%d, %d)", sampler, texture); }
bool RecordingRender::IsSupported_BindlessTexture() { return false; }

/* ==== shader constants ==== */

void RecordingRender::SetShaderConst(int id, int value) { Record("SetShaderConst(%d, %d)", id, value); }
void RecordingRender::SetShaderConst(int id, float value) { Record("SetShaderConst(%d, %g)", id, value); }
void RecordingRender::SetShaderConst(int id, const cVec2& v) { Record("SetShaderConst(%d, %g %g)", id, v.x, v.y); }
void RecordingRender::SetShaderConst(int id, const cVec3& v) {
    Record("SetShaderConst(%d, %g %g %g)", id, v.x, v.y, v.z);
}
void RecordingRender::SetShaderConst(int id, const cVec4& v) {
    Record("SetShaderConst(%d, %g %g %g %g)", id, v.x, v.y, v.z, v.w);
}
void RecordingRender::SetShaderConst(int id, const cMat3&) { Record("SetShaderConst(%d, mat3)", id); }
// The sixteen elements row by row.
void RecordingRender::SetShaderConst(int id, const cMat4& m) {
    const float* e = m.m;
    Record("SetShaderConst(%d, %g %g %g %g %g %g %g %g %g %g %g %g %g %g %g %g)", id, e[0], e[1], e[2], e[3], e[4],
           e[5], e[6], e[7], e[8], e[9], e[10], e[11], e[12], e[13], e[14], e[15]);
}
void RecordingRender::SetShaderConst(int id, const float*, int count) {
    // Arrays are recorded by count only, never by value.
    Record("SetShaderConst(%d, float[%d])", id, count);
}
void RecordingRender::SetShaderConst(int id, const cVec2*, int count) {
    Record("SetShaderConst(%d, vec2[%d])", id, count);
}
void RecordingRender::SetShaderConst(int id, const cVec3*, int count) {
    Record("SetShaderConst(%d, vec3[%d])", id, count);
}
void RecordingRender::SetShaderConst(int id, const cVec4*, int count) {
    Record("SetShaderConst(%d, vec4[%d])", id, count);
}
void RecordingRender::SetShaderAutoConstants() { Record("SetShaderAutoConstants()"); }

/* ==== states ==== */

int RecordingRender::GetBlendStateID(cBlendFactor::Enum source, cBlendFactor::Enum destination,
                                     cBlendMode::Enum mode, unsigned int writeMask) {
    for (size_t i = 0; i < BlendStates.size(); i++) {
        const BlendState& s = BlendStates[i];
        if (s.Source == source && s.Destination == destination && s.Mode == mode && s.WriteMask == writeMask)
            return int(i);
    }
    BlendStates.push_back({source, destination, mode, writeMask});
    return int(BlendStates.size()) - 1;
}

void RecordingRender::SetBlendState(int id) { Record("SetBlendState(%d)", id); }

int RecordingRender::GetDepthStateID(bool test, bool write, cDepthFunc::Enum func) {
    for (size_t i = 0; i < DepthStates.size(); i++) {
        const DepthState& s = DepthStates[i];
        if (s.Test == test && s.Write == write && s.Func == func) return int(i);
    }
    DepthStates.push_back({test, write, func});
    return int(DepthStates.size()) - 1;
}

void RecordingRender::SetDepthState(int id) { Record("SetDepthState(%d)", id); }
void RecordingRender::SetCullMode(cCullMode::Enum mode) { Record("SetCullMode(%d)", int(mode)); }

/* ==== frame ==== */

void RecordingRender::Clear(bool color, bool depth, const cColor& c, float z) {
    // The color prints as r g b a, then the depth value.
    Record("Clear(%d, %d, %g %g %g %g, %g)", color ? 1 : 0, depth ? 1 : 0, c.r, c.g, c.b, c.a, z);
}
void RecordingRender::BeginFrame() { Record("BeginFrame()"); }
void RecordingRender::EndFrame() { Record("EndFrame()"); }
void RecordingRender::Finish() { Record("Finish()"); }

/* ==== render targets ==== */

int RecordingRender::AddRenderTarget(int width, int height, cFormat::Enum format, bool cube, int) {
    Record("AddRenderTarget(%d, %d, %d, %d)", width, height, int(format), cube ? 1 : 0);
    // Render targets are not made: the call is recorded and -1 returned.
    return -1;
}

int RecordingRender::AddRenderDepth(int target, cFormat::Enum format) {
    Record("AddRenderDepth(%d, %d)", target, int(format));
    return -1;
}

void RecordingRender::SetRenderTargets(const int*, int count, int depth, const int*) {
    // Only the target count and depth id are recorded; the target ids themselves are not.
    Record("SetRenderTargets(%d, %d)", count, depth);
}

void RecordingRender::SetRenderTargetSize(int id, int width, int height) {
    Record("SetRenderTargetSize(%d, %d, %d)", id, width, height);
}

bool RecordingRender::SaveRenderTargetRaw(int id, cRender::SaveRenderTargetArgs*) {
    Record("SaveRenderTargetRaw(%d)", id);
    // Saving is recorded and reported as failed.
    return false;
}

}  // namespace orvex_test
