// The OpenGL device's render targets and read-back. Empty so far: no target
// is made (every id request answers -1) and the window stays the target.
#include "render/cRenderGL.h"
#include "render/cRenderGLDevice.h"

namespace orvex {

bool cRenderGL::SupportsFormat(cFormat::Enum) { return false; }
int cRenderGL::AddRenderTarget(int, int, cFormat::Enum, bool, int) { return -1; }
int cRenderGL::AddRenderDepth(int, cFormat::Enum) { return -1; }
void cRenderGL::SetRenderTargets(const int*, int, int, const int*) {}
void cRenderGL::SetRenderTargetSize(int, int, int) {}
bool cRenderGL::SaveRenderTargetRaw(int, cRender::SaveRenderTargetArgs*) { return false; }

}  // namespace orvex
