// What the OpenGL back end's source files share: the GL headers with the
// entry points linked directly, the device's capabilities, the extension
// test, and each resource area's part of the device's Free.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "foundation/cList.h"
#include "foundation/cStr.h"
#include "image/cFormat.h"
#include "render/cRender.h"
#include "render/cVertex.h"

namespace orvex {

// The device's capabilities, read by Init. Free forgets the vendor, the
// anisotropy level and the draw buffers; the rest stays with the process.
struct glExt_Supported {
    static int MaxTexUnits;         // GL_MAX_TEXTURE_IMAGE_UNITS
    static int MaxAnisotropy;       // 0 without anisotropic filtering
    static bool TextureCompressionDXT1, TextureCompressionDXT3, TextureCompressionDXT5;
    static bool TextureCompressionPVR;  // reported only
    static cStr Vendor;             // GL_VENDOR; empty before Init and after Free
    static int FrameBufferMaxSize;  // render-target sizes are clamped to it
    static cList<unsigned int> DrawBuffers;  // GL_COLOR_ATTACHMENT0 + i; its count is the MRT count
    static unsigned int FBO;        // the framebuffer all render targets share; 0 until first used
    static bool BindlessTexture;
    static bool TessellationShader;  // reported only
};

// Whether the GL offers the extension; names are whole and case-sensitive,
// "GL_" prefix included. The list is read once per process.
bool glExt_IsSupported(const char* name);

extern unsigned int cRenderGL_VertexArray;            // the one vertex array object, bound while the device lives
extern bool cRenderGL_DrawingIntoFrameBuffer;         // render targets bound: viewport and scissor unscaled

// A sampler-state object; textures apply it when they are bound.
struct cRenderGL_SAMPLER_STATE {
    int MinFilter, MagFilter;  // GL values
    int WrapS, WrapT, WrapR;   // GL values
    bool Anisotropic;
    bool MipMapped;
};
// Null for an id that is not a sampler state.
const cRenderGL_SAMPLER_STATE* cRenderGL_GetSamplerState(int id);

// A texture or render target: one record per id, both areas share the ids.
struct cRenderGL_TEXTURE {
    cStr FileName;                 // absolute path; empty for images, render targets and freed ids
    int SamplerState = -1;         // attached sampler state, -1 none
    int AppliedSamplerState = -1;  // last set up on the GL object; -1: at the next binding
    cFormat::Enum Format = cFormat::None;
    int Width = 0, Height = 0;
    int Depth = 0;  // 0 for a cube map (and depth buffers), 1 for 1D and 2D, more for 3D
    int MipMapCount = 1;
    bool CubeRenderTarget = false;
    bool RenderTarget = false;
    GLuint Name = 0;    // texture or renderbuffer; 0 when unloaded
    GLenum Target = 0;  // GL_TEXTURE_1D...GL_TEXTURE_CUBE_MAP, GL_RENDERBUFFER for depth; 0 when unloaded
    bool Live = false;  // the id is in use

    // Deletes the texture or renderbuffer; name and target become 0.
    void DeleteObject();
};
cRenderGL_TEXTURE* cRenderGL_GetTexture(int id);  // null for an id not in use
// Stores a record under the most recently freed id, else a new one.
int cRenderGL_AddTextureRecord(const cRenderGL_TEXTURE& record);

// What the resource areas ask of each other.
const cVertex::Format* cRenderGL_GetVertexFormat(int id);  // null for an unknown id
int cRenderGL_GetCurrentShaderFormat();                    // -1 without a current shader
int cRenderGL_GetSamplerUnit(int sampler);                 // of the current shader; -1 for none

// Each resource area forgets its objects; the device's Free calls them in this order.
void cRenderGL_FreeVertexFormats();
void cRenderGL_FreeBuffers();  // vertex and index buffers
void cRenderGL_FreeShaders();
void cRenderGL_FreeStates();   // depth, blend and sampler state objects
void cRenderGL_FreeTextures();

// GL formats by cFormat value (cRenderGLFormats.cpp); the source format by
// channel count (cFormat::ChannelCount).
extern const unsigned int cRenderGL_INTERNAL_FORMAT[cFormat::Count];
extern const unsigned int cRenderGL_SRC_FORMAT[5];
extern const unsigned int cRenderGL_SRC_TYPE[cFormat::Count];

// Read-back from the bound read framebuffer of an area of a width x height
// surface in format (cRenderGLTargets.cpp). Prepare sets the request's
// format, whole-surface size when none is given and need, and refuses (false)
// formats without a pixel size, negative corners, areas reaching outside and
// too little room; ReadPixels then reads rows bottom first, tightly packed.
bool cRenderGL_PrepareReadBack(cRender::SaveRenderTargetArgs* args, int width, int height, cFormat::Enum format);
void cRenderGL_ReadPixels(const cRender::SaveRenderTargetArgs& args);

}  // namespace orvex
