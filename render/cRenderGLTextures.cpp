// The OpenGL device's textures and their samplers. Empty so far: no texture
// loads (every id request answers -1) and queries answer "none".
#include "render/cRenderGL.h"
#include "render/cRenderGLDevice.h"

namespace orvex {

void cRenderGL_FreeTextures() {}

bool cRenderGL::SupportsNonPowerOfTwo() { return true; }
bool cRenderGL::ScreenShot(cImage*) { return false; }
int cRenderGL::GetTextureID(const char*) { return -1; }
void cRenderGL::ReloadTextures() {}
bool cRenderGL::ReloadTexture(int) { return false; }
void cRenderGL::ReloadTexture(const char*) {}
void cRenderGL::UnloadTextures() {}
int cRenderGL::AddTexture(const char*) { return -1; }
int cRenderGL::AddTexture(const cImage&) { return -1; }
bool cRenderGL::UpdateTexture(int, const cList<cImage*>&, const cList<cRect>&) { return false; }
void cRenderGL::FreeTexture(int) {}
const cStr* cRenderGL::GetTextureFilePn(int) { return nullptr; }
int cRenderGL::GetTextureWidth(int) { return -1; }
int cRenderGL::GetTextureHeight(int) { return -1; }
int cRenderGL::GetTextureDepth(int) { return -1; }
cFormat::Enum cRenderGL::GetTextureFormat(int) { return cFormat::None; }
int cRenderGL::GetTextureMipMapCount(int) { return -1; }
int cRenderGL::GetTextureRenderTargetUsage(int) { return -1; }
void cRenderGL::SetSamplerState(int, int) {}
void cRenderGL::SetTexture(int, int) {}

}  // namespace orvex
