// The OpenGL device's frame: the sRGB switch that follows the settings at
// every frame start, presenting on the platform's drawing area, and waiting.
#include "app/cSettings.h"
#include "platform/cLinuxMain.h"
#include "render/cRenderGL.h"
#include "render/cRenderGLDevice.h"

// After the engine's headers: X's headers define plain words as macros.
#include <GL/glx.h>

namespace orvex {

static bool s_GammaCorrection = false;  // the sRGB switch last applied

void cRenderGL::BeginFrame() {
    bool wanted = cSettings::GetInstance()->GammaCorrection;
    if (wanted == s_GammaCorrection) return;
    if (wanted)
        glEnable(GL_FRAMEBUFFER_SRGB);
    else
        glDisable(GL_FRAMEBUFFER_SRGB);
    s_GammaCorrection = wanted;
}

void cRenderGL::EndFrame() {
    // A test's own context has no platform window to present.
    if (cLinuxMain_GetDisplay() && cLinuxMain_GetDrawable())
        glXSwapBuffers(cLinuxMain_GetDisplay(), cLinuxMain_GetDrawable());
    glFinish();
}

void cRenderGL::Finish() { glFinish(); }

}  // namespace orvex
