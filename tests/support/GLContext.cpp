/*
 * Makes an offscreen GLX pbuffer and a context for it on a display opened once per process, and
 * makes the pair current. Any failed step leaves m_Current false, so a test checks IsCurrent
 * before drawing. The destructor drops the current binding and destroys only what was made,
 * leaving the display open.
 */
#include "tests/support/GLContext.h"

#include <GL/glx.h>

namespace orvex_test {

// One connection for the process: closing it would unload the GL driver,
// whose process-long allocations would then look like leaks.
static Display* OpenDisplay() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

GLContext::GLContext(int width, int height) {
    m_Display = OpenDisplay();
    if (!m_Display) return;
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_RED_SIZE, 8,
                              GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 24,
                              GLX_STENCIL_SIZE, 8, GLX_DOUBLEBUFFER, True, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(m_Display, DefaultScreen(m_Display), attributes, &count);
    if (!configs || count == 0) return;
    const int pbufferAttributes[] = {GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, None};
    // The first matching configuration serves both the pbuffer and the context.
    m_Pbuffer = glXCreatePbuffer(m_Display, configs[0], pbufferAttributes);
    // No context is shared, and direct rendering is asked for.
    GLXContext context = glXCreateNewContext(m_Display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    XFree(configs);
    m_Context = context;
    if (!context || !m_Pbuffer) return;
    m_Current = glXMakeContextCurrent(m_Display, m_Pbuffer, m_Pbuffer, context);
    if (m_Current) {
        // Drawing and reading both use the back buffer, where glReadPixels later finds the pixels.
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
    }
}

GLContext::~GLContext() {
    // Without a display nothing was made.
    if (!m_Display) return;
    glXMakeContextCurrent(m_Display, None, None, nullptr);
    if (m_Context) glXDestroyContext(m_Display, static_cast<GLXContext>(m_Context));
    if (m_Pbuffer) glXDestroyPbuffer(m_Display, m_Pbuffer);
}

}  // namespace orvex_test
