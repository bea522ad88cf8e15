// The GL formats of each pixel format, shared by textures and render targets.
#include "render/cRenderGLDevice.h"

namespace orvex {

// Values 23 and 24 (the own container's block formats) have no GL internal
// format: GL refuses them.
const unsigned int cRenderGL_INTERNAL_FORMAT[cFormat::Count] = {
    0,
    GL_INTENSITY8,
    GL_LUMINANCE8_ALPHA8,
    GL_RGB8,
    GL_RGBA8,
    GL_INTENSITY16,
    GL_LUMINANCE16_ALPHA16,
    GL_RGB16,
    GL_RGBA16,
    GL_INTENSITY16F_ARB,
    GL_LUMINANCE_ALPHA16F_ARB,
    GL_RGB16F_ARB,
    GL_RGBA16F_ARB,
    GL_INTENSITY32F_ARB,
    GL_LUMINANCE_ALPHA32F_ARB,
    GL_RGB32F_ARB,
    GL_RGBA32F_ARB,
    GL_DEPTH_COMPONENT16,
    GL_DEPTH_COMPONENT24,
    GL_DEPTH24_STENCIL8_EXT,
    GL_COMPRESSED_RGB_S3TC_DXT1_EXT,
    GL_COMPRESSED_RGBA_S3TC_DXT3_EXT,
    GL_COMPRESSED_RGBA_S3TC_DXT5_EXT,
    0,
    0,
};

const unsigned int cRenderGL_SRC_FORMAT[5] = {0, GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};

const unsigned int cRenderGL_SRC_TYPE[cFormat::Count] = {
    0,
    GL_UNSIGNED_BYTE,
    GL_UNSIGNED_BYTE,
    GL_UNSIGNED_BYTE,
    GL_UNSIGNED_BYTE,
    GL_UNSIGNED_SHORT,
    GL_UNSIGNED_SHORT,
    GL_UNSIGNED_SHORT,
    GL_UNSIGNED_SHORT,
    GL_HALF_FLOAT_ARB,
    GL_HALF_FLOAT_ARB,
    GL_HALF_FLOAT_ARB,
    GL_HALF_FLOAT_ARB,
    GL_FLOAT,
    GL_FLOAT,
    GL_FLOAT,
    GL_FLOAT,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
};

}  // namespace orvex
