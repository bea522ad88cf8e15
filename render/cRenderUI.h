// Shared by the renderer's built-in 2D drawing (text, shapes, icons,
// gradients): the ids each primitive keeps, looked up again once the
// renderer has been started anew, and the state objects they share.
#pragma once

#include "render/cRender.h"

namespace orvex {

/*
================================================================================
cRenderUI

The resource and draw calls of the 2D drawing, with the front end's names:
they go straight to the back end, so that the drawing stands on the device
interface alone. Ids of constants and samplers are not re-registered for
shader reloads here; the shaders keep their ids.
================================================================================
*/
struct cRenderUI {
    static cRender::Stub* Device() { return cRender::GetInstance(); }

    static int GetShaderID(const char* name, int vertexFormat, const char* defines, cStr* errors) {
        return Device()->GetShaderID(name, vertexFormat, defines, errors);
    }
    static int GetShaderConstID(int shader, const char* name, int*) { return Device()->GetShaderConstID(shader, name); }
    static int GetSamplerID(int shader, const char* name, int*) { return Device()->GetSamplerID(shader, name); }
    static void SetShader(int id) { Device()->SetShader(id); }
    static void SetShaderConst(int id, int value) { Device()->SetShaderConst(id, value); }
    static void SetShaderConst(int id, float value) { Device()->SetShaderConst(id, value); }
    static void SetShaderConst(int id, const cVec2& value) { Device()->SetShaderConst(id, value); }
    static void SetShaderConst(int id, const cColor& c) { Device()->SetShaderConst(id, cVec4(c.r, c.g, c.b, c.a)); }
    // Attaches the sampler state to the texture, then binds it to the sampler.
    static void SetTexture(int sampler, int texture, int samplerState) {
        Device()->SetSamplerState(texture, samplerState);
        Device()->SetTexture(sampler, texture);
    }
    static int GetTextureID(const char* fileName) { return Device()->GetTextureID(fileName); }
    static int GetTextureWidth(int id) { return Device()->GetTextureWidth(id); }
    static int GetTextureHeight(int id) { return Device()->GetTextureHeight(id); }
    static int GetTextureDepth(int id) { return Device()->GetTextureDepth(id); }
    static bool GetTextureRenderTargetUsage(int id) { return Device()->GetTextureRenderTargetUsage(id) > 0; }
    static void DrawArrays(cTopology::Enum topology, const void* vertices, int count) {
        Device()->DrawArrays(topology, vertices, count);
    }
    static void DrawIndexed(cTopology::Enum topology, const void* vertices, int vertexCount, const void* indices,
                            int indexCount, int indexSize) {
        Device()->DrawIndexed(topology, vertices, vertexCount, indices, indexCount, indexSize);
    }
};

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
        if (cRenderUI_Stale(&Generation)) ID = cRenderUI::GetShaderID(name, vertexFormat, defines, nullptr);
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
