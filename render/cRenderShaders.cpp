// cRender: shaders and their constants, forwarded to the back end, with the
// names of the automatic constants and the registrations through which
// ReloadShaders updates the sampler and constant ids that callers keep.
#include "render/cRender.h"

namespace orvex {

// The back end. Every call except FreeShader uses it without a test.
static cRender::Stub* Device() { return cRender::GetInstance(); }

/* ==== cRender::AutoConst ==== */

static const char* const AutoConstStrings[cRender::AutoConst::Count] = {
    "g_ViewportWidth",        "g_ViewportHeight",      "g_ViewportInvWidth",
    "g_ViewportInvHeight",    "g_WorldMatrix",         "g_WorldMatrixInverse",
    "g_ViewerPos",            "g_WorldViewMatrix",     "g_ViewProjectionMatrix",
    "g_WorldViewProjectionMatrix", "g_ProjectionMatrix", "g_ScreenMatrix",
    "g_ScreenMatrixInverse",  "g_NormalMatrix",        "g_NormalViewMatrix",
    "g_TimeSec",              "g_FrameTimeSec",        "g_TextureMatrix0",
    "g_TextureMatrix1",       "g_TextureMatrix2",      "g_TextureMatrix3",
};

// Returns nullptr for any index outside 0 to Count-1. For example, ToString(4) gives
// "g_WorldMatrix".
const char* cRender::AutoConst::ToString(int index) {
    return index >= 0 && index < Count ? AutoConstStrings[index] : nullptr;
}

// Linear search for an exact match. A null or unknown name gives -1, and for example "g_TimeSec"
// gives 15.
int cRender::AutoConst::FromString(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < Count; i++)
        if (cStr::Compare(AutoConstStrings[i], name) == 0) return i;
    return -1;
}

/* ==== registrations ==== */

// A caller's int that holds a sampler or constant id of a shader; kept for
// the process, rewritten by every reload.
struct cRender_ShaderRegistration {
    // The shader id as it was when registered. ReloadShaders reuses it as is.
    int Shader;
    cStr Name;
    // Points into the caller's memory. Nothing here removes an entry, so this int must stay valid
    // for as long as ReloadShaders can run.
    int* Out;
};

// Samplers and constants are kept apart because each is looked up again with its own back end
// call.
static cList<cRender_ShaderRegistration> cRender_ShadersSamplers;
static cList<cRender_ShaderRegistration> cRender_ShadersConsts;

// A null out registers nothing, and a null name is stored as an empty string. Registering the same
// out twice adds a second entry, and both entries get the same value on reload.
static void Register(cList<cRender_ShaderRegistration>* list, int shader, const char* name, int* out) {
    if (!out) return;
    cRender_ShaderRegistration entry;
    entry.Shader = shader;
    entry.Name = name ? name : "";
    entry.Out = out;
    list->Add(entry);
}

// Registers before the lookup and returns the back end's id. Callers such as the radial gradient's
// Variant store that id in *out too.
int cRender::GetShaderConstID(int shader, const char* name, int* out) {
    Register(&cRender_ShadersConsts, shader, name, out);
    return Device()->GetShaderConstID(shader, name);
}

int cRender::GetSamplerID(int shader, const char* name, int* out) {
    Register(&cRender_ShadersSamplers, shader, name, out);
    return Device()->GetSamplerID(shader, name);
}

// The back end reloads first, then every registered slot, samplers before constants, is looked up
// again by its stored shader id and name and written through Out.
void cRender::ReloadShaders() {
    Device()->ReloadShaders();
    for (int i = 0; i < cRender_ShadersSamplers.Count(); i++) {
        const cRender_ShaderRegistration& entry = cRender_ShadersSamplers[i];
        *entry.Out = Device()->GetSamplerID(entry.Shader, entry.Name.Ptr());
    }
    for (int i = 0; i < cRender_ShadersConsts.Count(); i++) {
        const cRender_ShaderRegistration& entry = cRender_ShadersConsts[i];
        *entry.Out = Device()->GetShaderConstID(entry.Shader, entry.Name.Ptr());
    }
}

/* ==== shaders ==== */

int cRender::GetShaderID(const char* name, int vertexFormat, const char* defines, cStr* errors) {
    return Device()->GetShaderID(name, vertexFormat, defines, errors);
}

// Unlike GetShaderID, this never asks for an error string.
int cRender::AddShader(const char* name, int vertexFormat, const char* defines) {
    return Device()->AddShader(name, vertexFormat, defines, nullptr);
}

void cRender::SetShader(int id) { Device()->SetShader(id); }

// Does nothing when no back end exists.
void cRender::FreeShader(int id) {
    if (Device()) Device()->FreeShader(id);
}

/* ==== constants ==== */

// A colour is four floats in the order of a vec4.
static_assert(sizeof(cColor) == sizeof(cVec4), "a colour is sent as a vec4");

void cRender::SetShaderConst(int id, int value) { Device()->SetShaderConst(id, value); }
void cRender::SetShaderConst(int id, float value) { Device()->SetShaderConst(id, value); }
void cRender::SetShaderConst(int id, const cVec2& value) { Device()->SetShaderConst(id, value); }
void cRender::SetShaderConst(int id, const cVec3& value) { Device()->SetShaderConst(id, value); }
void cRender::SetShaderConst(int id, const cVec4& value) { Device()->SetShaderConst(id, value); }
// Sent as a vec4 in r, g, b, a order.
void cRender::SetShaderConst(int id, const cColor& value) {
    Device()->SetShaderConst(id, cVec4(value.r, value.g, value.b, value.a));
}
// Packed as Left, Top, Right, Bottom.
void cRender::SetShaderConst(int id, const cRect& value) {
    Device()->SetShaderConst(id, cVec4(value.Left, value.Top, value.Right, value.Bottom));
}
void cRender::SetShaderConst(int id, const cMat3& value) { Device()->SetShaderConst(id, value); }
void cRender::SetShaderConst(int id, const cMat4& value) { Device()->SetShaderConst(id, value); }
void cRender::SetShaderConst(int id, const float* values, int count) { Device()->SetShaderConst(id, values, count); }
void cRender::SetShaderConst(int id, const cVec2* values, int count) { Device()->SetShaderConst(id, values, count); }
void cRender::SetShaderConst(int id, const cVec3* values, int count) { Device()->SetShaderConst(id, values, count); }
void cRender::SetShaderConst(int id, const cVec4* values, int count) { Device()->SetShaderConst(id, values, count); }
// Reinterprets the colour array as vec4s, which the static_assert above backs by requiring equal
// sizes.
void cRender::SetShaderConst(int id, const cColor* values, int count) {
    Device()->SetShaderConst(id, reinterpret_cast<const cVec4*>(values), count);
}

}  // namespace orvex
