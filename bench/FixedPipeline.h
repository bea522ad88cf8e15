// The raw-GL side of the drawing benchmarks: while it lives, the fixed
// pipeline draws with the given projection (column-major, as glLoadMatrixf
// takes it, which is the engine's row-vector matrix as stored) and an
// identity model-view; the engine's program and vertex array are unbound,
// and bound again after. Include after the engine's headers (X's headers
// define plain words as macros).
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

struct FixedPipeline {
    GLint Program = 0, VertexArray = 0;

    explicit FixedPipeline(const float* projection) {
        glGetIntegerv(GL_CURRENT_PROGRAM, &Program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &VertexArray);
        glUseProgram(0);
        glBindVertexArray(0);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    ~FixedPipeline() {
        glUseProgram(GLuint(Program));
        glBindVertexArray(GLuint(VertexArray));
    }
    FixedPipeline(const FixedPipeline&) = delete;
    FixedPipeline& operator=(const FixedPipeline&) = delete;
};
