// The OpenGL device: the extension test, Init with its capability report,
// and Free in the order that keeps no object pointing at a deleted one.
#include "render/cRenderGLDevice.h"

#include "foundation/cLog.h"
#include "render/cRenderGL.h"

namespace orvex {

// Init overwrites each probed value on every run; Free resets only the vendor, the anisotropy
// level, the draw buffers and the framebuffer, so the other flags keep their last values after
// Free.
int glExt_Supported::MaxTexUnits = 0;
int glExt_Supported::MaxAnisotropy = 0;
bool glExt_Supported::TextureCompressionDXT1 = false;
bool glExt_Supported::TextureCompressionDXT3 = false;
bool glExt_Supported::TextureCompressionDXT5 = false;
bool glExt_Supported::TextureCompressionPVR = false;
cStr glExt_Supported::Vendor;
int glExt_Supported::FrameBufferMaxSize = 0;
cList<unsigned int> glExt_Supported::DrawBuffers;
unsigned int glExt_Supported::FBO = 0;
bool glExt_Supported::BindlessTexture = false;
bool glExt_Supported::TessellationShader = false;

// Zero means there is no vertex array object. Init makes and binds one only when this is zero, and
// Free deletes it and sets it back to zero, so an Init after a Free makes a fresh one.
unsigned int cRenderGL_VertexArray = 0;
bool cRenderGL_DrawingIntoFrameBuffer = false;

static cList<cStr> glExt_List;  // the extension names, read on the first test

/* ==== extension test ==== */

static const char* GetGLText(GLenum name) {
    // glGetString can return null, for example without a current context. The empty-string
    // fallback lets callers format and split the result without checking for null.
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

static const cList<cStr>& GetExtensions() {
    // An empty list is what triggers the read, so a driver that reports no extensions is queried
    // again on every test.
    if (glExt_List.IsEmpty()) cStr::Split(GetGLText(GL_EXTENSIONS), &glExt_List, " ");
    return glExt_List;
}

bool glExt_IsSupported(const char* name) {
    const cList<cStr>& list = GetExtensions();
    // This is a linear scan with whole-string equality, so a prefix such as "GL_ARB" never matches
    // "GL_ARB_multitexture".
    for (int i = 0; i < list.Count(); i++)
        if (list[i] == name) return true;
    return false;
}

static int GetGLInt(GLenum name) {
    // The value starts at zero because GL writes nothing on a rejected query, so an unknown name
    // reads as 0 rather than garbage.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

/* ==== capability report ==== */

// The two texts Init composes: one line per feature, found or missing.
struct CapabilityReport {
    cStr Supported;
    cStr Unsupported;

    // Any line added to Unsupported makes Init fail, so only features the device needs go there.
    void Add(bool found, const cStr& line) {
        cStr& text = found ? Supported : Unsupported;
        text.Append(" OpenGL | ");
        text.Append(line);
        text.Append(cStr::EndLn);
    }
};

static void ProbeTextures(CapabilityReport* report) {
    glExt_Supported::MaxTexUnits = 0;
    glExt_Supported::MaxTexUnits = GetGLInt(GL_MAX_TEXTURE_IMAGE_UNITS);
    // The feature counts as present with more than one unit or with the extension. With 16 units,
    // for example, the line reads "Multitexture (fragment shader units: 16)".
    if (glExt_Supported::MaxTexUnits > 1 || glExt_IsSupported("GL_ARB_multitexture"))
        report->Add(true, cStr::Format("Multitexture (fragment shader units: %d)", glExt_Supported::MaxTexUnits));
    else
        report->Add(false, "Multitexture");

    glExt_Supported::MaxAnisotropy = 0;
    // When the extension is missing, nothing is added to the report, so missing anisotropy never
    // fails Init. The level is truncated, so 16.0 becomes 16.
    if (glExt_IsSupported("GL_EXT_texture_filter_anisotropic")) {
        GLfloat level = 0.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &level);
        glExt_Supported::MaxAnisotropy = int(level);
        report->Add(true, cStr::Format("Anisotropic filtering (level: %d)", glExt_Supported::MaxAnisotropy));
    }

    cList<GLint> formats;
    // With a count of zero, the list stays empty and the format read is skipped. IndexOf then
    // finds nothing, and all three S3TC flags become false.
    formats.SetCount(GetGLInt(GL_NUM_COMPRESSED_TEXTURE_FORMATS));
    if (!formats.IsEmpty()) glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats.Ptr());
    glExt_Supported::TextureCompressionDXT1 = formats.IndexOf(GL_COMPRESSED_RGB_S3TC_DXT1_EXT) >= 0;
    glExt_Supported::TextureCompressionDXT3 = formats.IndexOf(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT) >= 0;
    glExt_Supported::TextureCompressionDXT5 = formats.IndexOf(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT) >= 0;
    glExt_Supported::TextureCompressionPVR = glExt_IsSupported("GL_IMG_texture_compression_pvrtc");
    // This line always goes to Supported, even with no compressed format at all, in which case it
    // reads "-/-/-/-".
    report->Add(true, cStr::Format("Texture Compression: %s%s%s%s", glExt_Supported::TextureCompressionDXT1 ? "DXT1" : "-",
                                   glExt_Supported::TextureCompressionDXT3 ? "/DXT3" : "/-",
                                   glExt_Supported::TextureCompressionDXT5 ? "/DXT5" : "/-",
                                   glExt_Supported::TextureCompressionPVR ? "/PVR" : "/-"));
}

static void ProbeGeometry(CapabilityReport* report) {
    report->Add(glExt_IsSupported("GL_ARB_vertex_array_object"), "Vertex Array Object");
    report->Add(glExt_IsSupported("GL_ARB_vertex_buffer_object"), "Vertex Buffer Object");
    int attributes = GetGLInt(GL_MAX_VERTEX_ATTRIBS);
    // Uniform components are turned into four-component vectors by dividing by 4, so 1024
    // components become 256 vectors.
    int uniformVectors = GetGLInt(GL_MAX_VERTEX_UNIFORM_COMPONENTS) / 4;
    if (glExt_IsSupported("GL_ARB_vertex_program") || (attributes > 0 && uniformVectors > 0)) {
        report->Add(true, cStr::Format("Vertex Attributes (count: %d)", attributes));
        report->Add(true, cStr::Format("Vertex Uniform Vectors (count: %d)", uniformVectors));
    } else {
        report->Add(false, "Vertex Attributes");
    }
}

static void ProbeShadersAndTargets(CapabilityReport* report) {
    cList<cStr> names;
    cStr::Split("GL_ARB_shading_language_100, GL_ARB_shader_objects, GL_ARB_vertex_shader, GL_ARB_fragment_shader",
                &names, " ,;\t");
    bool shading = true;
    // All four names must be supported for the line to count as found. A single missing one puts
    // it in Unsupported and fails Init.
    for (int i = 0; i < names.Count(); i++) shading = shading && glExt_IsSupported(names[i].Ptr());
    report->Add(shading, "OpenGL Shading Language");

    glExt_Supported::FrameBufferMaxSize = 0;
    glExt_Supported::FrameBufferMaxSize = GetGLInt(GL_MAX_RENDERBUFFER_SIZE_EXT);
    int size = glExt_Supported::FrameBufferMaxSize;
    // The same value is reported for both dimensions, for example "8192 X 8192".
    if (size > 0 || glExt_IsSupported("GL_EXT_framebuffer_object"))
        report->Add(true, cStr::Format("Frame Buffer Object (max size: %d X %d)", size, size));
    else
        report->Add(false, "Frame Buffer Object");

    // At least one draw buffer entry is always kept, so the MRT count is 1 without MRT. Without
    // MRT, nothing is reported in either list.
    glExt_Supported::DrawBuffers.SetCount(1);
    int targets = GetGLInt(GL_MAX_DRAW_BUFFERS);
    if (targets > 1 || glExt_IsSupported("GL_ARB_draw_buffers")) {
        glExt_Supported::DrawBuffers.SetCount(targets > 1 ? targets : 1);
        report->Add(true, cStr::Format("MRT (targets: %d)", targets));
    }
}

static cStr ComposeLog(const CapabilityReport& report, const char* version, const char* renderer) {
    cStr rule;
    // A rule of 60 dashes opens and closes the log block.
    rule.Append('-', 60);
    rule.Append(cStr::EndLn);
    cStr text(rule);
    text.AppendFormat(" OpenGL | Version: %s%s", version, cStr::EndLn);
    text.AppendFormat(" OpenGL | Vendor: %s%s", glExt_Supported::Vendor.Ptr(), cStr::EndLn);
    text.AppendFormat(" OpenGL | Renderer: %s%s", renderer, cStr::EndLn);
    if (!report.Supported.IsEmpty()) {
        text.AppendFormat(" OpenGL | Supported features:%s", cStr::EndLn);
        text.Append(report.Supported);
    }
    if (!report.Unsupported.IsEmpty()) {
        text.AppendFormat(" OpenGL | Unsupported features:%s", cStr::EndLn);
        text.Append(report.Unsupported);
    }
    const cList<cStr>& extensions = GetExtensions();
    // All extension names go on one line, each preceded by a space.
    text.AppendFormat(" OpenGL | Extensions (%d) :", extensions.Count());
    for (int i = 0; i < extensions.Count(); i++) {
        text.Append(" ");
        text.Append(extensions[i]);
    }
    text.Append(cStr::EndLn);
    text.Append(rule);
    return text;
}

/* ==== cRenderGL: device ==== */

cRender::Stub* cRender_CreateGL() { return new cRenderGL(); }

int cRenderGL::GetType() { return 1; }

// Vendor must be read before ComposeLog, which prints it from the shared capabilities.
bool cRenderGL::Init(int) {
    CapabilityReport report;
    ProbeTextures(&report);
    ProbeGeometry(&report);
    ProbeShadersAndTargets(&report);
    glExt_Supported::Vendor = GetGLText(GL_VENDOR);
    cStr renderer = GetGLText(GL_RENDERER);
    cStr version = GetGLText(GL_VERSION);
    glExt_Supported::BindlessTexture = glExt_IsSupported("GL_ARB_bindless_texture");
    glExt_Supported::TessellationShader = glExt_IsSupported("GL_ARB_tessellation_shader");
    if (glExt_Supported::TessellationShader) report.Add(true, "Tessellation shader");

    // The GL texts come from the driver: arguments, never the format.
    cStr text = ComposeLog(report, version.Ptr(), renderer.Ptr());
    // On any unsupported feature, the whole report is logged as an error, Free undoes what the
    // probes stored, and Init fails.
    if (!report.Unsupported.IsEmpty()) {
        cLog::Error("%s", text.Ptr());
        Free();
        return false;
    }
    cLog::Message("%s", text.Ptr());

    // With alignment 1, rows are tightly packed in both directions. A 5-pixel RGB row, for
    // example, takes 15 bytes and is not padded to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < glExt_Supported::DrawBuffers.Count(); i++)
        glExt_Supported::DrawBuffers[i] = GL_COLOR_ATTACHMENT0_EXT + unsigned(i);
    if (!cRenderGL_VertexArray) {
        glGenVertexArrays(1, &cRenderGL_VertexArray);
        glBindVertexArray(cRenderGL_VertexArray);
    }
    return true;
}

// Free is also Init's failure path, so every step is guarded by a zero check or clears lists that
// may be empty. Buffers go before the vertex array object, and the shared framebuffer goes after
// the textures.
void cRenderGL::Free() {
    cRenderGL_FreeVertexFormats();
    cRenderGL_FreeBuffers();
    if (cRenderGL_VertexArray) {
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &cRenderGL_VertexArray);
        cRenderGL_VertexArray = 0;
    }
    cRenderGL_FreeShaders();
    cRenderGL_FreeStates();
    cRenderGL_FreeTextures();
    // The framebuffer is zero until a render target first uses it, so it is deleted only if one
    // was made.
    if (glExt_Supported::FBO) {
        glDeleteFramebuffers(1, &glExt_Supported::FBO);
        glExt_Supported::FBO = 0;
    }
    glExt_Supported::Vendor.Clear();
    glExt_Supported::MaxAnisotropy = 0;
    glExt_Supported::DrawBuffers.Clear();
}

const cStr* cRenderGL::GetVendor() const { return &glExt_Supported::Vendor; }
// This returns 1 or more after a successful Init and 0 before Init or after Free.
int cRenderGL::GetMRTCount() { return glExt_Supported::DrawBuffers.Count(); }
bool cRenderGL::GetDeviceRecentReset() { return false; }
bool cRenderGL::IsSupported_BindlessTexture() { return glExt_Supported::BindlessTexture; }

}  // namespace orvex
