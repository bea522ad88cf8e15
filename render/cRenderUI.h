// Shared by the renderer's built-in 2D drawing (text, shapes, icons,
// gradients): the ids each primitive keeps, looked up again once the
// renderer has been started anew, and the state objects they share.
#pragma once

#include "render/cRender.h"

namespace orvex {

// True when ids kept under *generation are stale (first use, or a renderer
// started since they were looked up); marks them current.
inline bool cRenderUI_Stale(int* generation) {
    int now = cRender::GetInitCount();
    if (*generation == now) return false;
    *generation = now;
    return true;
}

// A shader kept per back end, looked up on its first use.
struct cRenderUI_ShaderID {
    int Generation = -1;
    int ID = -1;

    int Get(const char* name, int vertexFormat, const char* defines = nullptr) {
        if (cRenderUI_Stale(&Generation)) ID = cRender::GetShaderID(name, vertexFormat, defines, nullptr);
        return ID;
    }
};

// Alpha blending: source alpha, inverse source alpha, add, all channels.
int cRenderUI_AlphaBlend();
// Linear filtering, clamped on u, v and w.
int cRenderUI_LinearClamp();

// Wireframe off while a quad is drawn, restored after (text and quads
// would otherwise show their triangles).
class cRenderUI_NoWireframe {
public:
    cRenderUI_NoWireframe() : m_Was(cRender::GetWireframe()) {
        if (m_Was) cRender::SetWireframe(false);
    }
    ~cRenderUI_NoWireframe() {
        if (m_Was) cRender::SetWireframe(true);
    }

private:
    bool m_Was;
};

}  // namespace orvex
