// The OpenGL device's vertex formats, buffers and draws. So far the formats
// are recorded (the built-in ones register at start); buffers and draws are
// empty: a buffer request answers -1 and a draw draws nothing.
#include "render/cRenderGL.h"
#include "render/cRenderGLDevice.h"

namespace orvex {

struct cRenderGL_VERTEX_FORMAT {
    cVertex::Format Format;
    int Size;  // bytes per vertex
};

static cList<cRenderGL_VERTEX_FORMAT> s_VertexFormats;

static const int MaxVertexAttribs = 16;

void cRenderGL_FreeVertexFormats() { s_VertexFormats.Clear(); }
void cRenderGL_FreeBuffers() {}

int cRenderGL::AddVertexFormat(const cVertex::Format& format) {
    const cList<cVertex::Attrib>& attribs = format.Attribs;
    if (attribs.Count() > MaxVertexAttribs) return -1;
    for (int i = 0; i < attribs.Count(); i++)
        if (!attribs[i].IsValid()) return -1;
    s_VertexFormats.Add({format, format.GetSize()});
    return s_VertexFormats.Count() - 1;
}

int cRenderGL::GetVertexSize(int format) {
    return format >= 0 && format < s_VertexFormats.Count() ? s_VertexFormats[format].Size : 0;
}

int cRenderGL::AddVertexBuffer(const void*, unsigned long) { return -1; }
int cRenderGL::AddIndexBuffer(const void*, int, int) { return -1; }
void cRenderGL::FreeVertexBuffer(int) {}
void cRenderGL::FreeIndexBuffer(int) {}
void cRenderGL::SetVertexBuffer(int) {}
void cRenderGL::SetIndexBuffer(int) {}
void cRenderGL::DrawArrays(cTopology::Enum) {}
void cRenderGL::DrawArrays(cTopology::Enum, const void*, int) {}
void cRenderGL::DrawIndexed(cTopology::Enum) {}
void cRenderGL::DrawIndexed(cTopology::Enum, const void*, int, const void*, int, int) {}

}  // namespace orvex
