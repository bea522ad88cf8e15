// The fixture of the OpenGL device's resource tests: a 64x64 pbuffer context
// with the renderer started on it, shader files written into the test's data
// folder, and pixels read back as 0xRRGGBBAA.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "render/cRender.h"
#include "render/cRenderGLDevice.h"
#include "tests/support/GLContext.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

namespace orvex_test {

class GLDevice : public testing::Test {
protected:
    GLContext m_GL{64, 64};

    void SetUp() override {
        ASSERT_TRUE(m_GL.IsCurrent());
        ASSERT_TRUE(orvex::cRender::Init(0));
        glViewport(0, 0, 64, 64);
    }
    void TearDown() override { orvex::cRender::Free(); }

    // "Shaders/<name>.glsl" in the data folder.
    static void WriteShader(const std::string& name, const std::string& text) {
        ASSERT_TRUE(WriteShaderFile(name, text));
    }

public:
    static bool WriteShaderFile(const std::string& name, const std::string& text) {
        return WriteTree(TestDataFolder() + "/Shaders/" + name + ".glsl", text);
    }

protected:
    static int GetInt(GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }
    static unsigned Pixel(int x, int y) {
        unsigned char rgba[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return unsigned(rgba[0]) << 24 | unsigned(rgba[1]) << 16 | unsigned(rgba[2]) << 8 | rgba[3];
    }
    static void ClearTo(unsigned rgba) {
        glClearColor((rgba >> 24) / 255.0f, (rgba >> 16 & 255) / 255.0f, (rgba >> 8 & 255) / 255.0f,
                     (rgba & 255) / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

// Passes the position through and paints each vertex's colour: for the
// PositionColored format.
inline const char* ColoredShader() {
    return "// Vertex shader\n"
           "in vec3 Pos;\n"
           "in vec4 Color;\n"
           "out vec4 v_Color;\n"
           "void main() { gl_Position = vec4(Pos, 1.0); v_Color = Color; }\n"
           "// Fragment shader\n"
           "in vec4 v_Color;\n"
           "void main() { gl_FragColor = v_Color; }\n";
}

// Positions only, painted with one constant colour: for PositionOnly.
inline const char* FlatShader() {
    return "// Vertex shader\n"
           "in vec3 Pos;\n"
           "void main() { gl_Position = vec4(Pos, 1.0); gl_PointSize = 1.0; }\n"
           "// Fragment shader\n"
           "uniform vec4 c_Color;\n"
           "void main() { gl_FragColor = c_Color; }\n";
}

}  // namespace orvex_test
