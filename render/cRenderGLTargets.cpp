// The OpenGL device's render targets: the one framebuffer object they share,
// binding, the format test and read-back. Targets are texture records; so
// far no record exists, so every id request answers -1 and every id is
// unknown to binding and read-back.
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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

int cRenderGL::AddRenderTarget(int, int, cFormat::Enum, bool, int) { return -1; }
int cRenderGL::AddRenderDepth(int, cFormat::Enum) { return -1; }

void cRenderGL::SetRenderTargets(const int* targets, int count, int depth, const int* faces) {
    (void)count;
    (void)depth;
    (void)faces;
    if (!targets) {
        DetachAndBindWindow();
        cRenderGL_DrawingIntoFrameBuffer = false;
        return;
    }
    // An unknown id ends the binding with the framebuffer object bound and
    // nothing else updated.
    BindFrameBufferObject();
}

void cRenderGL::SetRenderTargetSize(int, int, int) {}
bool cRenderGL::SaveRenderTargetRaw(int, cRender::SaveRenderTargetArgs*) { return false; }

}  // namespace orvex
