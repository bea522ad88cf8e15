// The OpenGL device's shaders and shader constants. Empty so far: no shader
// is built (every id request answers -1) and constants go nowhere.
#include "render/cRenderGL.h"
#include "render/cRenderGLDevice.h"

namespace orvex {

void cRenderGL_FreeShaders() {}

int cRenderGL::GetShaderID(const char*, int, const char*, cStr*) { return -1; }
int cRenderGL::AddShader(const char*, int, const char*, cStr*) { return -1; }
int cRenderGL::GetShaderConstID(int, const char*) { return -1; }
void cRenderGL::SetShader(int) {}
void cRenderGL::FreeShader(int) {}
void cRenderGL::ReloadShaders() {}
int cRenderGL::GetSamplerID(int, const char*) const { return -1; }

void cRenderGL::SetShaderConst(int, int) {}
void cRenderGL::SetShaderConst(int, float) {}
void cRenderGL::SetShaderConst(int, const cVec2&) {}
void cRenderGL::SetShaderConst(int, const cVec3&) {}
void cRenderGL::SetShaderConst(int, const cVec4&) {}
void cRenderGL::SetShaderConst(int, const cMat3&) {}
void cRenderGL::SetShaderConst(int, const cMat4&) {}
void cRenderGL::SetShaderConst(int, const float*, int) {}
void cRenderGL::SetShaderConst(int, const cVec2*, int) {}
void cRenderGL::SetShaderConst(int, const cVec3*, int) {}
void cRenderGL::SetShaderConst(int, const cVec4*, int) {}
void cRenderGL::SetShaderAutoConstants() {}

}  // namespace orvex
