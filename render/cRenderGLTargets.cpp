// The OpenGL device's render targets: texture records drawn into through
// the one framebuffer object they share, depth buffers as renderbuffer
// records, sizing, binding, the format test and read-back.
#include "render/cRenderGL.h"
#include "render/cRenderGLDevice.h"

namespace orvex {

/* ==== the shared framebuffer object ==== */

static void BindFrameBufferObject() {
    if (!glExt_Supported::FBO) glGenFramebuffers(1, &glExt_Supported::FBO);
    glBindFramebuffer(GL_FRAMEBUFFER_EXT, glExt_Supported::FBO);
}

static void DetachColour(int from) {
    for (int i = from; i < glExt_Supported::DrawBuffers.Count(); i++)
        glFramebufferTexture2D(GL_FRAMEBUFFER_EXT, glExt_Supported::DrawBuffers[i], GL_TEXTURE_2D, 0, 0);
}

// The texture alone on colour attachment 0 as a 2D texture, no depth or
// stencil: whether that framebuffer is complete.
static bool AttachAlone(unsigned int texture) {
    BindFrameBufferObject();
    glFramebufferTexture2D(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
    DetachColour(1);
    GLenum drawBuffer = GL_COLOR_ATTACHMENT0_EXT;
    glDrawBuffers(1, &drawBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
}

// Back to the window with nothing left attached.
static void DetachAndBindWindow() {
    DetachColour(0);
    glBindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
}

// Render targets are sampled unfiltered and clamped.
static void SetUpNearestClamp(GLenum target) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
}

/* ==== read-back ==== */

bool cRenderGL_PrepareReadBack(cRender::SaveRenderTargetArgs* args, int width, int height, cFormat::Enum format) {
    args->Format = format;
    if (args->Width <= 0 || args->Height <= 0) {
        args->Width = width;
        args->Height = height;
    }
    int bytesPerPixel = cFormat::BytesPerPixel(format);
    // 64 bits: a large area cannot wrap round to a small need.
    args->Size = bytesPerPixel > 0 ? uint64_t(args->Width) * uint64_t(bytesPerPixel) * uint64_t(args->Height) : 0;
    if (bytesPerPixel <= 0 || args->Size == 0) return false;  // depth, block formats, nothing to read
    if (args->X < 0 || args->Y < 0) return false;
    if (int64_t(args->X) + args->Width > width || int64_t(args->Y) + args->Height > height) return false;
    return args->Data && args->DataSize >= args->Size;
}

void cRenderGL_ReadPixels(const cRender::SaveRenderTargetArgs& args) {
    // Tightly packed whatever the caller's GL code left set.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(args.X, args.Y, args.Width, args.Height, cRenderGL_SRC_FORMAT[cFormat::ChannelCount(args.Format)],
                 cRenderGL_SRC_TYPE[args.Format], args.Data);
}

/* ==== cRenderGL: render targets ==== */

// The float formats are specified with float source data, as GL expects of them.
static GLenum StorageSourceType(cFormat::Enum format) {
    return format >= cFormat::R16f && format <= cFormat::Rgba32f ? GL_FLOAT : cRenderGL_SRC_TYPE[format];
}

bool cRenderGL::SupportsFormat(cFormat::Enum format) {
    if (cFormat::IsDepth(format)) return true;
    if (!cFormat::IsValid(format)) return false;
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; i++) {
    }
    GLuint probe = 0;
    glGenTextures(1, &probe);
    glBindTexture(GL_TEXTURE_2D, probe);
    SetUpNearestClamp(GL_TEXTURE_2D);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(cRenderGL_INTERNAL_FORMAT[format]), 32, 32, 0,
                 cRenderGL_SRC_FORMAT[cFormat::ChannelCount(format)], StorageSourceType(format), nullptr);
    bool supported = glGetError() == GL_NO_ERROR;
    if (supported) {
        supported = AttachAlone(probe);
        DetachAndBindWindow();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &probe);
    return supported;
}

int cRenderGL::AddRenderTarget(int width, int height, cFormat::Enum format, bool cube, int) {
    if (!cFormat::IsValid(format) || cFormat::IsBlock(format)) return -1;
    cRenderGL_TEXTURE record;
    record.Target = cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    glGenTextures(1, &record.Name);
    glBindTexture(record.Target, record.Name);
    SetUpNearestClamp(record.Target);
    record.Format = format;
    record.Depth = cube ? 0 : 1;
    record.MipMapCount = 1;
    record.CubeRenderTarget = cube;
    record.RenderTarget = true;
    int id = cRenderGL_AddTextureRecord(record);
    SetRenderTargetSize(id, width, height);
    return id;
}

int cRenderGL::AddRenderDepth(int target, cFormat::Enum format) {
    if (!cRenderGL_GetTexture(target) || !cFormat::IsDepth(format)) return -1;
    cRenderGL_TEXTURE record;
    record.Target = GL_RENDERBUFFER_EXT;
    glGenRenderbuffers(1, &record.Name);
    record.Format = format;
    record.Depth = 0;
    record.MipMapCount = 1;
    int id = cRenderGL_AddTextureRecord(record);
    const cRenderGL_TEXTURE* of = cRenderGL_GetTexture(target);  // adding may have moved the records
    SetRenderTargetSize(id, of->Width, of->Height);
    return id;
}

static void SpecifyStorage(const cRenderGL_TEXTURE& r) {
    GLint internal = GLint(cRenderGL_INTERNAL_FORMAT[r.Format]);
    GLenum source = cRenderGL_SRC_FORMAT[cFormat::ChannelCount(r.Format)], type = StorageSourceType(r.Format);
    if (r.Target == GL_TEXTURE_CUBE_MAP) {
        for (GLenum face = 0; face < 6; face++)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, internal, r.Width, r.Height, 0, source, type,
                         nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, internal, r.Width, r.Height, 0, source, type, nullptr);
    }
}

static int ClampSize(int size) {
    int limit = glExt_Supported::FrameBufferMaxSize;
    return size < 0 ? 0 : (size > limit ? limit : size);
}

void cRenderGL::SetRenderTargetSize(int id, int width, int height) {
    cRenderGL_TEXTURE* r = cRenderGL_GetTexture(id);
    if (!r) return;
    width = ClampSize(width);
    height = ClampSize(height);
    if (width == r->Width && height == r->Height) return;
    r->Width = width;
    r->Height = height;
    if (r->Target == GL_RENDERBUFFER_EXT) {
        glBindRenderbuffer(GL_RENDERBUFFER_EXT, r->Name);
        glRenderbufferStorage(GL_RENDERBUFFER_EXT, cRenderGL_INTERNAL_FORMAT[r->Format], width, height);
        glBindRenderbuffer(GL_RENDERBUFFER_EXT, 0);
        return;
    }
    glBindTexture(r->Target, r->Name);
    SpecifyStorage(*r);
}

// Attaches target i; false (nothing attached) for an id that is no target
// texture, and for a cube target without a face in 0-5.
static bool AttachTarget(int i, int id, const int* faces) {
    const cRenderGL_TEXTURE* r = cRenderGL_GetTexture(id);
    if (!r || r->Target == GL_RENDERBUFFER_EXT) return false;
    GLenum attachment = GL_COLOR_ATTACHMENT0_EXT + GLenum(i);
    if (r->Target != GL_TEXTURE_CUBE_MAP) {
        glFramebufferTexture2D(GL_FRAMEBUFFER_EXT, attachment, GL_TEXTURE_2D, r->Name, 0);
        return true;
    }
    // Another face number would name another GL enum.
    if (!faces || faces[i] < 0 || faces[i] > 5) return false;
    glFramebufferTexture2D(GL_FRAMEBUFFER_EXT, attachment, GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(faces[i]), r->Name,
                           0);
    return true;
}

void cRenderGL::SetRenderTargets(const int* targets, int count, int depth, const int* faces) {
    if (!targets) {
        DetachAndBindWindow();
        cRenderGL_DrawingIntoFrameBuffer = false;
        return;
    }
    BindFrameBufferObject();
    // Attachment points past the device's count do not exist.
    if (count > glExt_Supported::DrawBuffers.Count()) count = glExt_Supported::DrawBuffers.Count();
    for (int i = 0; i < count; i++)
        if (!AttachTarget(i, targets[i], faces)) return;  // the binding ends here
    DetachColour(count);
    glDrawBuffers(count, glExt_Supported::DrawBuffers.Ptr());
    const cRenderGL_TEXTURE* d = cRenderGL_GetTexture(depth);
    GLuint buffer = d && d->Target == GL_RENDERBUFFER_EXT ? d->Name : 0;
    GLuint stencil = buffer && d->Format == cFormat::Depth24Stencil8 ? buffer : 0;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, buffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, stencil);
    cRenderGL_DrawingIntoFrameBuffer = true;
}

bool cRenderGL::SaveRenderTargetRaw(int id, cRender::SaveRenderTargetArgs* args) {
    const cRenderGL_TEXTURE* r = cRenderGL_GetTexture(id);
    if (!r || !r->RenderTarget || r->Target == GL_RENDERBUFFER_EXT || !r->Name) return false;
    if (!cRenderGL_PrepareReadBack(args, r->Width, r->Height, r->Format)) return false;
    // A cube target attached as a 2D texture leaves the framebuffer incomplete.
    bool complete = AttachAlone(r->Name);
    if (complete) cRenderGL_ReadPixels(*args);
    DetachAndBindWindow();
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; i++) {
    }
    return complete;
}

}  // namespace orvex
