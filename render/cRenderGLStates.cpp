// The OpenGL device's render states: depth, blend and sampler state objects
// (shared by value, the id is the index), cull mode, wireframe, viewport,
// scissor and clear.
#include "render/cRenderGL.h"
#include "render/cRenderGLDevice.h"

namespace orvex {

// Keeps the depth, blend and sampler state records as lists where a state's id is its index, and
// turns them, along with the cull mode, wireframe, viewport, scissor and clears, into GL calls.
// Each Get…StateID looks for a record with the same key and appends one only when none matches, so
// asking twice for the same settings gives the same id. The Set…State calls read a record back by
// id and apply it; cRenderGL_FreeStates empties all three lists, after which earlier ids refer to
// nothing until they are handed out again.
struct cRenderGL_DEPTH_STATE {
    bool Test;
    bool Write;
    cDepthFunc::Enum Func;
};

struct cRenderGL_BLEND_STATE {
    cBlendFactor::Enum Source;
    cBlendFactor::Enum Destination;
    cBlendMode::Enum Mode;
    unsigned int WriteMask;  // bit 0 red, 1 green, 2 blue, 3 alpha
    // Worked out once in GetBlendStateID; when false, SetBlendState disables blending and leaves
    // the function and equation as they were, but the write mask still applies.
    bool Enabled;            // false exactly for One, Zero: blending would change nothing
};

static cList<cRenderGL_DEPTH_STATE> s_DepthStates;
static cList<cRenderGL_BLEND_STATE> s_BlendStates;
static cList<cRenderGL_SAMPLER_STATE> s_SamplerStates;

void cRenderGL_FreeStates() {
    s_DepthStates.Clear();
    s_BlendStates.Clear();
    s_SamplerStates.Clear();
}

/* ==== GL values of the enumerations ==== */

static const GLenum DepthFuncs[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// Every table here is indexed directly by the engine's enumeration value without a range check, so
// its order must match that enumeration's order.
static const GLenum BlendFactors[] = {GL_ZERO,
                                      GL_ONE,
                                      GL_SRC_COLOR,
                                      GL_ONE_MINUS_SRC_COLOR,
                                      GL_SRC_ALPHA,
                                      GL_ONE_MINUS_SRC_ALPHA,
                                      GL_DST_ALPHA,
                                      GL_ONE_MINUS_DST_ALPHA,
                                      GL_DST_COLOR,
                                      GL_ONE_MINUS_DST_COLOR,
                                      GL_SRC_ALPHA_SATURATE};
static const GLenum BlendModes[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
// The last two entries repeat the two before them: the anisotropic filters use the same
// minification as their plain forms and differ only in the Anisotropic flag.
static const GLenum MinFilters[] = {GL_NEAREST,
                                    GL_LINEAR,
                                    GL_LINEAR_MIPMAP_NEAREST,
                                    GL_LINEAR_MIPMAP_LINEAR,
                                    GL_LINEAR_MIPMAP_NEAREST,
                                    GL_LINEAR_MIPMAP_LINEAR};
static const GLenum AddressModes[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT};

/* ==== state objects ==== */

int cRenderGL::GetDepthStateID(bool test, bool write, cDepthFunc::Enum func) {
    for (int i = 0; i < s_DepthStates.Count(); i++) {
        const cRenderGL_DEPTH_STATE& s = s_DepthStates[i];
        if (s.Test == test && s.Write == write && s.Func == func) return i;
    }
    s_DepthStates.Add({test, write, func});
    return s_DepthStates.Count() - 1;
}

void cRenderGL::SetDepthState(int id) {
    // Ids below -1 or past the end are ignored and leave GL as it was; -1 means no depth state,
    // with testing and writing both off.
    if (id < -1 || id >= s_DepthStates.Count()) return;
    if (id == -1) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_NEVER);
        return;
    }
    const cRenderGL_DEPTH_STATE& s = s_DepthStates[id];
    if (s.Test)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(s.Write ? GL_TRUE : GL_FALSE);
    glDepthFunc(DepthFuncs[s.Func]);
}

int cRenderGL::GetBlendStateID(cBlendFactor::Enum source, cBlendFactor::Enum destination, cBlendMode::Enum mode,
                               unsigned int writeMask) {
    for (int i = 0; i < s_BlendStates.Count(); i++) {
        const cRenderGL_BLEND_STATE& s = s_BlendStates[i];
        if (s.Source == source && s.Destination == destination && s.Mode == mode && s.WriteMask == writeMask)
            return i;
    }
    // For example, source One with destination Zero gives the incoming colour unchanged, so that
    // pair gets Enabled false whatever the mode is.
    bool enabled = !(source == cBlendFactor::One && destination == cBlendFactor::Zero);
    s_BlendStates.Add({source, destination, mode, writeMask, enabled});
    return s_BlendStates.Count() - 1;
}

static void ApplyColorMask(unsigned int mask) {
    glColorMask((mask & 1) ? GL_TRUE : GL_FALSE, (mask & 2) ? GL_TRUE : GL_FALSE, (mask & 4) ? GL_TRUE : GL_FALSE,
                (mask & 8) ? GL_TRUE : GL_FALSE);
}

void cRenderGL::SetBlendState(int id) {
    // -1 means no blend state: blending off and all four channels writable, 15 being bits 0 to 3
    // set.
    if (id < -1 || id >= s_BlendStates.Count()) return;
    if (id == -1) {
        glDisable(GL_BLEND);
        ApplyColorMask(15);
        return;
    }
    const cRenderGL_BLEND_STATE& s = s_BlendStates[id];
    if (s.Enabled) {
        glEnable(GL_BLEND);
        glBlendFunc(BlendFactors[s.Source], BlendFactors[s.Destination]);
        glBlendEquation(BlendModes[s.Mode]);
    } else {
        glDisable(GL_BLEND);
    }
    ApplyColorMask(s.WriteMask);
}

int cRenderGL::GetSamplerStateID(cFilter::Enum filter, cAddressMode::Enum u, cAddressMode::Enum v,
                                 cAddressMode::Enum w) {
    cRenderGL_SAMPLER_STATE state;
    state.MinFilter = int(MinFilters[filter]);
    // Only Nearest keeps nearest magnification; every other filter magnifies linearly.
    state.MagFilter = filter == cFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    state.WrapS = int(AddressModes[u]);
    state.WrapT = int(AddressModes[v]);
    state.WrapR = int(AddressModes[w]);
    state.Anisotropic = filter == cFilter::BilinearAniso || filter == cFilter::TrilinearAniso;
    state.MipMapped = filter >= cFilter::Bilinear;
    // MipMapped is not part of the comparison, so a match returns the stored record as it is.
    for (int i = 0; i < s_SamplerStates.Count(); i++) {
        const cRenderGL_SAMPLER_STATE& s = s_SamplerStates[i];
        if (s.MinFilter == state.MinFilter && s.MagFilter == state.MagFilter && s.WrapS == state.WrapS &&
            s.WrapT == state.WrapT && s.WrapR == state.WrapR && s.Anisotropic == state.Anisotropic)
            return i;
    }
    s_SamplerStates.Add(state);
    return s_SamplerStates.Count() - 1;
}

// Null for an id outside the list, including -1.
const cRenderGL_SAMPLER_STATE* cRenderGL_GetSamplerState(int id) {
    return id >= 0 && id < s_SamplerStates.Count() ? &s_SamplerStates[id] : nullptr;
}

/* ==== cull mode and wireframe ==== */

void cRenderGL::SetCullMode(cCullMode::Enum mode) {
    // Any value other than these three leaves face culling as it was.
    switch (mode) {
        case cCullMode::None:
            glDisable(GL_CULL_FACE);
            break;
        case cCullMode::Back:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        case cCullMode::Front:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
    }
}

void cRenderGL::SetWireframe(bool on) { glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL); }

/* ==== viewport and scissor ==== */

// x, y, width, height in whole pixels: truncated after the differences are
// taken, and scaled to framebuffer pixels unless drawing into a target.
struct PixelBox {
    int X, Y, Width, Height;

    // Truncation comes after the subtraction: Left 0.6 and Right 10.4 give X 0 and Width int(9.8)
    // = 9, and with PixelsPerPoint 2 that becomes Width 18, whereas truncating each edge first
    // would give 10 and then 20.
    explicit PixelBox(const cRect& r)
        : X(int(r.Left)), Y(int(r.Top)), Width(int(r.Right - r.Left)), Height(int(r.Bottom - r.Top)) {
        if (cRenderGL_DrawingIntoFrameBuffer) return;
        int scale = cRender::PixelsPerPoint;
        X *= scale;
        Y *= scale;
        Width *= scale;
        Height *= scale;
    }
};

void cRenderGL::SetViewport(const cRect& rect) {
    PixelBox box(rect);
    glViewport(box.X, box.Y, box.Width, box.Height);
}

void cRenderGL::SetClipRect(const cRect& rect) {
    // An empty rectangle switches clipping off instead of setting a zero-size scissor box.
    if (rect.IsEmpty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    PixelBox box(rect);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.X, box.Y, box.Width, box.Height);
}

/* ==== clear ==== */

// The masks a blend or depth state set are put back after the clear, which
// needs every channel and depth writes on.
void cRenderGL::Clear(bool color, bool depth, const cColor& colorValue, float depthValue) {
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean depthMask = GL_TRUE;
    GLbitfield mask = 0;
    if (color) {
        glClearColor(colorValue.r, colorValue.g, colorValue.b, colorValue.a);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glClearDepth(depthValue);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // With neither color nor depth asked for, nothing is cleared and no mask is touched.
    if (mask) glClear(mask);
    if (color) glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    if (depth) glDepthMask(depthMask);
}

}  // namespace orvex
