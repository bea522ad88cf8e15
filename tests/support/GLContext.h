// An OpenGL context of the test's own, current while the object lives: a
// GLX pbuffer on the test's display (Xvfb with Mesa's llvmpipe), so the
// renderer's device is tested without the platform window. Pixels are read
// back with glReadPixels from the pbuffer's back buffer.
//
//   orvex_test::GLContext gl(64, 64);
//   ASSERT_TRUE(gl.IsCurrent());
//   ASSERT_TRUE(orvex::cRender::Init(0));
#pragma once

typedef struct _XDisplay Display;

namespace orvex_test {

/*
================================================================================
GLContext
================================================================================
*/
class GLContext {
public:
    // RGBA 8 bits each, 24-bit depth, 8-bit stencil, double buffered.
    GLContext(int width, int height);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    bool IsCurrent() const { return m_Current; }

private:
    Display* m_Display = nullptr;
    unsigned long m_Pbuffer = 0;
    void* m_Context = nullptr;
    bool m_Current = false;
};

}  // namespace orvex_test
